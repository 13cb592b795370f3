// kardo-check's command line on Linux: --map, and the defaults as the
// settings without --settings.
#include <gtest/gtest.h>

#include <string>

#include "check/options/check_options.h"

using namespace kardo_check;

namespace {

TEST(CheckOptionsPosix, MapIsAnOption) {
    CheckOptions options;
    std::string error;
    // The two accepted spellings run together, the value as the next argument and the value after
    // '='. One maps a drive path and the other a share, and each must add its own mapping.
    ASSERT_EQ(ParseCheckOptions({"--map", "C:\\COBOL=/srv/cobol", "--map=\\\\host\\share=/mnt/share", "src"},
                                options, error),
              ParseOutcome::kRun)
        << error;
    EXPECT_EQ(options.mappings.size(), 2u);
    // COBOL alone names neither a drive nor a share, so the pair is refused, and the message must
    // repeat the option with its value.
    EXPECT_EQ(ParseCheckOptions({"--map", "COBOL=/srv/cobol", "src"}, options, error), ParseOutcome::kError);
    EXPECT_NE(error.find("--map COBOL=/srv/cobol: "), std::string::npos) << error;
    EXPECT_NE(CheckUsage().find("  --map 'WIN=LINUX'"), std::string::npos);
    EXPECT_NE(CheckUsage().find("registry export file, not the defaults"), std::string::npos);
}

}  // namespace
