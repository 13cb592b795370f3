// Four threads in the plug-in at once, on what its registry lock guarantees:
// two look up registered frames (their status, a frame's code and the name
// query of PlugInProc), one sends routed events, one makes and closes other
// frames. Nothing may crash or deadlock (the run has a deadline), and every
// answer must be the one a lone call would get.
//
// Commands are not run here: they share the search settings and the
// process's current directory, which rely on the host never overlapping a
// command with another call (it runs them on its own thread).
//
// The editor windows belong to the main thread, which pumps their messages
// while the workers run: the plug-in's requests from a worker are answered
// there, so the host's records need no lock.
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plugin_fixture.h"
#include "plugin_test_support.h"
#include "stand_in/stand_in_editor.h"

using plugin_test::kMenuText;
using plugin_test::kMenuTextResult;
using standin::Request;
using standin::StandInFrame;
using standin::StandInEditor;

namespace {

constexpr DWORD kRunMs = 2000;
constexpr DWORD kDeadlineMs = 60000;
constexpr int kChurnEditors = 4;
constexpr int kWorkers = 4;
constexpr std::uint16_t kCommandId = 0x4B44;

struct Shared {
    StandInEditor* host = nullptr;
    std::vector<StandInFrame*> lookupEditors;  // registered for the whole run
    std::vector<StandInFrame*> churnEditors;   // made and closed by one worker
    DWORD deadline = 0;
    std::atomic<int> wrongAnswers{0};
    std::atomic<int> lookups[2] = {{0}, {0}};
    std::atomic<int> refreshes[2] = {{0}, {0}};
    std::atomic<int> churnCycles{0};
};

bool Running(const Shared& s) { return static_cast<LONG>(GetTickCount() - s.deadline) < 0; }

void LookUpFrames(Shared& s, int which) {
    const standin::PlugInExports& plugin = s.host->plugIn();
    const HWND view = s.lookupEditors[which]->view();
    while (Running(s)) {
        BOOL checked = FALSE;
        if (plugin.QueryStatus(view, &checked) != TRUE) ++s.wrongAnswers;
        if (plugin.PlugInProc(view, editor::kFirstPlugInCode, 0, 0) != TRUE) ++s.wrongAnswers;
        char name[64] = {};
        if (plugin.PlugInProc(view, editor::kNameTextQueryA, sizeof name, reinterpret_cast<LPARAM>(name)) !=
                kMenuTextResult ||
            std::strcmp(name, kMenuText) != 0) {
            ++s.wrongAnswers;
        }
        ++s.lookups[which];
    }
}

void SendRefreshes(Shared& s) {
    for (int i = 0; Running(s); ++i) {
        const int which = i % 2;
        s.host->plugIn().OnEvents(s.lookupEditors[which]->view(), editor::kCommandRefreshEvent, 0);
        ++s.refreshes[which];
    }
}

void ChurnFrames(Shared& s) {
    const standin::PlugInExports& plugin = s.host->plugIn();
    for (int i = 0; Running(s); ++i) {
        StandInFrame& editor = *s.churnEditors[i % kChurnEditors];
        BOOL checked = FALSE;
        s.host->FrameCreated(editor);
        if (plugin.QueryStatus(editor.view(), &checked) != TRUE) ++s.wrongAnswers;
        s.host->FrameClosed(editor);
        if (plugin.QueryStatus(editor.view(), &checked) != FALSE) ++s.wrongAnswers;
        if (plugin.PlugInProc(editor.view(), editor::kFirstPlugInCode, 0, 0) != 0) ++s.wrongAnswers;
        ++s.churnCycles;
    }
}

struct Worker {
    Shared* shared;
    int role;
};

DWORD WINAPI WorkerMain(LPVOID parameter) {
    Worker& w = *static_cast<Worker*>(parameter);
    switch (w.role) {
        case 0:
        case 1: LookUpFrames(*w.shared, w.role); break;
        case 2: SendRefreshes(*w.shared); break;
        default: ChurnFrames(*w.shared); break;
    }
    return 0;
}

// Dispatches the editors' messages until every thread has ended; false at
// the deadline.
bool PumpUntilDone(const std::vector<HANDLE>& threads, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    std::vector<HANDLE> waiting = threads;
    while (!waiting.empty()) {
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= timeoutMs) return false;
        const DWORD r = MsgWaitForMultipleObjects(static_cast<DWORD>(waiting.size()), waiting.data(), FALSE,
                                                  timeoutMs - elapsed, QS_ALLINPUT);
        if (r < WAIT_OBJECT_0 + waiting.size()) {
            waiting.erase(waiting.begin() + (r - WAIT_OBJECT_0));
            continue;
        }
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    return true;
}

class Threads : public plugin_test::PlugInTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PlugInTest::SetUp());
        shared.host = &host;
        shared.lookupEditors.push_back(&host.Start(kCommandId));
        shared.lookupEditors.push_back(&host.CreateFrame());
        host.FrameCreated(*shared.lookupEditors[1]);
        for (int i = 0; i < kChurnEditors; ++i) shared.churnEditors.push_back(&host.CreateFrame());
        host.ClearRecords();
    }

    Shared shared;
};

TEST_F(Threads, FourThreadsAtOnceGetTheAnswersOfLoneCalls) {
    shared.deadline = GetTickCount() + kRunMs;
    Worker workers[kWorkers];
    std::vector<HANDLE> threads;
    for (int role = 0; role < kWorkers; ++role) {
        workers[role] = Worker{&shared, role};
        HANDLE thread = CreateThread(nullptr, 0, WorkerMain, &workers[role], 0, nullptr);
        ASSERT_NE(thread, nullptr);
        threads.push_back(thread);
    }
    if (!PumpUntilDone(threads, kDeadlineMs)) {
        // A deadlock: the workers cannot be unwound, so end the process
        // rather than hang the run.
        std::fprintf(stderr, "FATAL: the threads did not finish within %lu ms\n", kDeadlineMs);
        std::fflush(stderr);
        TerminateProcess(GetCurrentProcess(), 3);
    }
    for (HANDLE thread : threads) CloseHandle(thread);

    EXPECT_EQ(shared.wrongAnswers.load(), 0);
    EXPECT_GT(shared.churnCycles.load(), 0);
    // The frames told of their closing by the churn get no window with it:
    // every request is a registered frame's update, with the command's id.
    int updates[2] = {0, 0};
    for (const Request& r : host.records()) {
        EXPECT_EQ(r.kind, Request::Kind::CommandUpdate);
        EXPECT_EQ(r.value, kCommandId);
        for (int which = 0; which < 2; ++which) {
            if (r.window == shared.lookupEditors[which]->view()) ++updates[which];
        }
    }
    for (int which = 0; which < 2; ++which) {
        SCOPED_TRACE(which);
        EXPECT_GT(shared.lookups[which].load(), 0);
        EXPECT_EQ(updates[which], shared.refreshes[which].load());
    }
    std::printf("lookups %d + %d, refreshes %d + %d, frames made and closed %d\n", shared.lookups[0].load(),
                shared.lookups[1].load(), shared.refreshes[0].load(), shared.refreshes[1].load(),
                shared.churnCycles.load());
}

}  // namespace
