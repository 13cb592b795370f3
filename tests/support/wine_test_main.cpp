#include <windows.h>

#include <cstdio>

#include <gtest/gtest.h>

// Every byte string in these tests is code page 932; under another code
// page they would test nothing, so refuse to run.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GetACP() != 932) {
        std::fprintf(stderr, "FATAL: the ANSI code page is %u, not 932: run under LC_ALL=ja_JP.UTF-8\n", GetACP());
        return 1;
    }
    return RUN_ALL_TESTS();
}
