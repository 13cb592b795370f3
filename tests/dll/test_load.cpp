// The plug-in's whole lifecycle, over and over in one process: created,
// three frames made and closed, a command run, closed; and the two cycles in
// which the registry must end frames that the host never closes. Nothing may
// be left behind: after the first cycles the process's private bytes and its
// handle count stay where they were.
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plugin_fixture.h"
#include "plugin_test_support.h"
#include "stand_in/stand_in_editor.h"

using plugin_test::TempFolder;
using standin::Request;
using standin::StandInFrame;

namespace {

constexpr int kCycles = 10000;
// Heaps, the runtime and Wine settle in the first cycles.
constexpr int kWarmUpCycles = 200;
constexpr int kSamples = 5;
// A frame, its map node and a status text are tens of bytes: a leak of one
// of them per cycle adds up to far more than this over the cycles measured.
constexpr SIZE_T kAllowedGrowthBytes = 128 * 1024;
// The frames the registry ends on its own leave no trace but their memory,
// some 24 bytes of heap each (a map node some 40): the cycles below make
// enough of them that a leak grows the process by three times the bound
// (seen: 557 KB and 401 KB with the mend taken out).
constexpr int kMendCycles = 3000;
constexpr int kDuplicatesPerFrame = 2;
// Handle values probed where the system gives no count; handles are small
// numbers, freed ones are used again, so a leak fills this range.
constexpr ULONG_PTR kHandleStep = 4;
constexpr ULONG_PTR kProbedHandleValues = 0x4000;

struct Usage {
    SIZE_T privateBytes = 0;
    DWORD handles = 0;
};

Usage MeasureUsage() {
    Usage usage;
    PROCESS_MEMORY_COUNTERS_EX counters = {};
    counters.cb = sizeof counters;
    if (GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                             sizeof counters)) {
        // Wine leaves PrivateUsage 0; PagefileUsage is the same commit
        // charge on Windows, and Wine fills it in.
        usage.privateBytes = counters.PrivateUsage != 0 ? counters.PrivateUsage : counters.PagefileUsage;
    }
    GetProcessHandleCount(GetCurrentProcess(), &usage.handles);
    if (usage.handles == 0) {
        // Wine answers 0: count the handle values that are open.
        for (ULONG_PTR value = kHandleStep; value < kProbedHandleValues; value += kHandleStep) {
            DWORD flags = 0;
            if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++usage.handles;
        }
    }
    return usage;
}

// On the defaults.
class Load : public plugin_test::PlugInTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PlugInTest::SetUp());
        // Found at directory 4 with extension 2: eight file tests a run.
        folder.AddFile("COPY\\ABC.COB");
        folder.AddFile("SRC\\PROG.CBL");
        for (int i = 0; i < 3; ++i) {
            StandInFrame& editor = host.CreateFrame();
            editor.SetDocument(folder / "SRC\\PROG.CBL", {"       COPY ABC."});
            editors.push_back(&editor);
        }
    }

    // Runs cycles of the given kind and checks that usage stays flat after
    // the warm-up; a cycle that ends wrongly counts as a failure too.
    template <typename CycleFn>
    void ExpectNothingLeftBehind(int cycles, CycleFn cycle) {
        const int sampleEvery = (cycles - kWarmUpCycles) / kSamples;
        int wrongCycles = 0;
        Usage warm;
        Usage peak;
        for (int n = 1; n <= cycles; ++n) {
            host.ClearRecords();  // the host's own records would grow too
            if (!cycle()) ++wrongCycles;
            if (n == kWarmUpCycles) warm = peak = MeasureUsage();
            if (n > kWarmUpCycles && (n - kWarmUpCycles) % sampleEvery == 0) {
                const Usage now = MeasureUsage();
                if (now.privateBytes > peak.privateBytes) peak.privateBytes = now.privateBytes;
                if (now.handles > peak.handles) peak.handles = now.handles;
                std::printf("cycle %5d: private bytes %lu, handles %lu\n", n,
                            static_cast<unsigned long>(now.privateBytes), static_cast<unsigned long>(now.handles));
            }
        }
        EXPECT_EQ(wrongCycles, 0);
        ASSERT_NE(warm.privateBytes, 0u) << "GetProcessMemoryInfo gave no private bytes";
        ASSERT_NE(warm.handles, 0u) << "GetProcessHandleCount gave no count";
        EXPECT_LE(peak.handles, warm.handles) << "handles grew after cycle " << kWarmUpCycles;
        EXPECT_LE(peak.privateBytes, warm.privateBytes + kAllowedGrowthBytes)
            << "private bytes grew by " << (peak.privateBytes - warm.privateBytes) << " after cycle "
            << kWarmUpCycles;
    }

    TempFolder folder{"kardo_load"};
    std::vector<StandInFrame*> editors;
};

TEST_F(Load, TenThousandCyclesLeaveNothingBehind) {
    ExpectNothingLeftBehind(kCycles, [this] {
        host.PlugInCreated(*editors[0]);
        for (StandInFrame* editor : editors) host.FrameCreated(*editor);
        host.RunCommand(*editors[1]);
        for (StandInFrame* editor : editors) host.FrameClosed(*editor);
        host.PlugInClosed(*editors[0]);
        std::size_t opened = 0, texts = 0;
        for (const Request& r : host.records()) {
            if (r.kind == Request::Kind::OpenFile && r.text == "..\\COPY\\ABC.COB") ++opened;
            if (r.kind == Request::Kind::StatusText) ++texts;
        }
        // The search info, 4 progress texts, 7 failures and the success.
        return opened == 1 && texts == 13;
    });
}

// The frames that the registry must end itself, though the host never
// closes them: the ones of a registry that a second PlugInCreatedEvent
// replaces, and a newcomer for a frame window that already has a frame.
TEST_F(Load, SecondPlugInCreationEndsTheFramesOfTheFirst) {
    ExpectNothingLeftBehind(kMendCycles, [this] {
        host.PlugInCreated(*editors[0]);
        for (StandInFrame* editor : editors) host.FrameCreated(*editor);
        host.PlugInCreated(*editors[0]);
        const bool emptied = !HasFrame(editors[0]->view()) && !HasFrame(editors[2]->view());
        host.PlugInClosed(*editors[0]);
        return emptied;
    });
}

TEST_F(Load, DuplicateFrameCreationEndsTheNewcomer) {
    ExpectNothingLeftBehind(kMendCycles, [this] {
        host.PlugInCreated(*editors[0]);
        for (StandInFrame* editor : editors) host.FrameCreated(*editor);
        for (int again = 0; again < kDuplicatesPerFrame; ++again) {
            for (StandInFrame* editor : editors) host.FrameCreated(*editor);
        }
        host.FrameClosed(*editors[1]);
        // One entry per window: a single close unregisters it.
        const bool oneEntry = !HasFrame(editors[1]->view()) && HasFrame(editors[0]->view());
        host.PlugInClosed(*editors[0]);
        return oneEntry;
    });
}

}  // namespace
