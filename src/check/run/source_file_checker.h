// One thread's checker: each file read into its own buffer and put through
// the command's rule with its own existence test.
#pragma once

#include <memory>
#include <string>

#include "check/io/read_file.h"
#include "check/report/report.h"
#include "check/rule/document_check.h"
#include "check/run/ordered_run.h"
#include "check/windows/platform_existence.h"

namespace kardo_check {

class SourceFileChecker final : public FileChecker, public LineResultSink {
public:
    // recordUses: --used-by, --unused: what each line opens is kept for the
    // graph, and only the missing references are listed.
    SourceFileChecker(const ReportForm& form, const CheckRules& rules, std::unique_ptr<PlatformExistence> existence,
                      bool recordUses = false)
        : form_(form), rules_(rules), existence_(std::move(existence)), recordUses_(recordUses) {}

    // A file too large or binary is skipped with a note; one that cannot be
    // read, or is no regular file, is unreadable.
    void Check(const SourceFile& file, FileReport& report) override;
    void DocumentNote(const std::string& note) override;
    void Line(const LineResult& result) override;

private:
    const ReportForm& form_;
    const CheckRules& rules_;
    std::unique_ptr<PlatformExistence> existence_;
    bool recordUses_;
    FileBuffer bytes_;
    WalkMemo walkMemo_;
    const std::string* currentPath_ = nullptr;
    FileReport* report_ = nullptr;
};

}  // namespace kardo_check
