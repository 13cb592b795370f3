// A result's lines in each form, for the names a form must keep apart: a
// name with a byte that is not UTF-8 and one written like its escape.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "check/report/report.h"

using namespace kardo_check;

namespace {

struct NameCase {
    const char* name;
    std::string file;
    std::string resolved;
    OutputFormat format;
    std::string lines;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class ReportNames : public testing::TestWithParam<NameCase> {};

TEST_P(ReportNames, EachNameShownApart) {
    const NameCase& c = GetParam();
    LineResult result;
    result.line = 7;
    result.isReference = true;
    result.kind = ReferenceKind::kCopy;
    result.name = "A";
    result.outcome = Existence::kExists;
    result.candidate = ".\\A.CBL";
    result.resolvedPath = c.resolved;
    result.tried = 1;
    ReportForm form;
    form.format = c.format;
    std::string out;
    AppendResult(form, c.file, result, out);
    EXPECT_EQ(out, c.lines);
}

// N + byte FF + .CBL, and the name N\xFF.CBL written out.
const std::string kRawName = "N\xFF.CBL";
const std::string kEscapeName = "N\\xFF.CBL";

INSTANTIATE_TEST_SUITE_P(
    Report, ReportNames,
    testing::Values(
        NameCase{"MsvcRawByte", kRawName, "/src/A.CBL", OutputFormat::kMsvc,
                 "N\\xFF.CBL(7): copy A: .\\A.CBL -> /src/A.CBL\n"},
        NameCase{"MsvcEscapeWritten", kEscapeName, "/src/A.CBL", OutputFormat::kMsvc,
                 "N\\\\xFF.CBL(7): copy A: .\\A.CBL -> /src/A.CBL\n"},
        NameCase{"GnuResolvedRawByte", "P.CBL", "/s\xFF/A.CBL", OutputFormat::kGnu,
                 "P.CBL:7: copy A: .\\A.CBL -> /s\\xFF/A.CBL\n"},
        NameCase{"TsvEscapeWritten", kEscapeName, "/src/A.CBL", OutputFormat::kTsv,
                 "N\\\\xFF.CBL\t7\tcopy\tA\t.\\A.CBL\n"},
        // JSON's fields stay as they were for a name that shows as written;
        // one that does not has its bytes beside it.
        NameCase{"JsonValidName", "C:\\src\\x.CBL", "C:\\src\\A.CBL", OutputFormat::kJson,
                 "{\"file\":\"C:\\\\src\\\\x.CBL\",\"line\":7,\"keyword\":\"copy\",\"name\":\"A\",\"candidate\":"
                 "\".\\\\A.CBL\",\"resolved\":\"C:\\\\src\\\\A.CBL\",\"status\":\"found\",\"tried\":1,\"warnings\":[]}\n"},
        NameCase{"JsonRawByte", kRawName, "/src/A.CBL", OutputFormat::kJson,
                 "{\"file\":\"N\\\\xFF.CBL\",\"file_bytes\":\"4EFF2E43424C\",\"line\":7,\"keyword\":\"copy\",\"name\":"
                 "\"A\",\"candidate\":\".\\\\A.CBL\",\"resolved\":\"/src/A.CBL\",\"status\":\"found\",\"tried\":1,"
                 "\"warnings\":[]}\n"},
        NameCase{"JsonEscapeWritten", kEscapeName, "/src/A.CBL", OutputFormat::kJson,
                 "{\"file\":\"N\\\\xFF.CBL\",\"line\":7,\"keyword\":\"copy\",\"name\":\"A\",\"candidate\":"
                 "\".\\\\A.CBL\",\"resolved\":\"/src/A.CBL\",\"status\":\"found\",\"tried\":1,\"warnings\":[]}\n"},
        NameCase{"JsonResolvedRawByte", "P.CBL", "/s\xFF/A.CBL", OutputFormat::kJson,
                 "{\"file\":\"P.CBL\",\"line\":7,\"keyword\":\"copy\",\"name\":\"A\",\"candidate\":\".\\\\A.CBL\","
                 "\"resolved\":\"/s\\\\xFF/A.CBL\",\"resolved_bytes\":\"2F73FF2F412E43424C\",\"status\":\"found\","
                 "\"tried\":1,\"warnings\":[]}\n"}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

}  // namespace
