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
    SourceFileChecker(const ReportForm& form, const CheckRules& rules, std::unique_ptr<PlatformExistence> existence)
        : form_(form), rules_(rules), existence_(std::move(existence)) {}

    // A file too large or binary is skipped with a note; one that cannot be
    // read, or is no regular file, is unreadable.
    void Check(const SourceFile& file, FileReport& report) override;
    void DocumentNote(const std::string& note) override;
    void Line(const LineResult& result) override;

private:
    const ReportForm& form_;
    const CheckRules& rules_;
    std::unique_ptr<PlatformExistence> existence_;
    FileBuffer bytes_;
    const std::string* currentPath_ = nullptr;
    FileReport* report_ = nullptr;
};

}  // namespace kardo_check
