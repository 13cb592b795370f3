// kardo-check.exe's command line: --map is Linux's, and without --settings
// the run reads the user's registry.
#include <gtest/gtest.h>

#include <string>

#include "check/options/check_options.h"

using namespace kardo_check;

namespace {

TEST(CheckOptionsWin, MapIsRefusedWithWhy) {
    CheckOptions options;
    std::string error;
    EXPECT_EQ(ParseCheckOptions({"--map", "C:\\COBOL=/srv/cobol", "src"}, options, error), ParseOutcome::kError);
    EXPECT_NE(error.find("--map is for Linux"), std::string::npos) << error;
    EXPECT_EQ(CheckUsage().find("--map"), std::string::npos);
    EXPECT_NE(CheckUsage().find("registry export file, not the user's registry"), std::string::npos);
}

}  // namespace
