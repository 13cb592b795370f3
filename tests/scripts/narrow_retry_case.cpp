// One test program of the fake ctest project that test_ctest_narrow_retry.sh
// runs scripts/ctest-narrow-retry on. Its first run goes wrong as MODE says;
// every later run passes. MARK counts the runs, one line each.
//
//   narrow_retry_case MODE MARK
//
// MODE: pass, assert (a check fails), crash-before-summary (aborts inside a
// test), crash-after-summary (aborts after GoogleTest's summary),
// exit-after-summary (exits 5 after it, as a Wine process that faults as it
// exits does: the low byte of 0xC0000005), hang-after-summary.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace {

std::string g_mode;
bool g_firstRun = false;

bool FirstRunOf(const char* mode) { return g_firstRun && g_mode == mode; }

TEST(NarrowRetryCase, Adds) { EXPECT_EQ(4, 2 + 2); }

TEST(NarrowRetryCase, GoesWrongOnceWhenAsked) {
    EXPECT_FALSE(FirstRunOf("assert")) << "the first run fails its check";
    if (FirstRunOf("crash-before-summary")) {
        std::abort();
    }
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: narrow_retry_case MODE MARK\n");
        return 2;
    }
    g_mode = argv[1];
    g_firstRun = !std::ifstream(argv[2]).good();
    std::ofstream(argv[2], std::ios::app) << "run\n";

    const int status = RUN_ALL_TESTS();
    std::fflush(stdout);
    if (FirstRunOf("crash-after-summary")) {
        std::abort();
    }
    if (FirstRunOf("exit-after-summary")) {
        std::_Exit(5);
    }
    if (FirstRunOf("hang-after-summary")) {
        std::this_thread::sleep_for(std::chrono::seconds(60));
    }
    return status;
}
