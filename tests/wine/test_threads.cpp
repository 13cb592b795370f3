// Four threads in the plug-in at once, as a host may call it: two run the
// command and ask the status of registered frames, one sends routed events,
// one makes and closes other frames. Nothing may crash or deadlock (the run
// has a deadline), and every answer must be the one a lone call would get.
//
// The editor windows belong to the main thread, which pumps their messages
// while the workers run: the plug-in's requests from a worker are answered
// there, so the host's records need no lock.
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plugin_test_support.h"
#include "stand_in_host.h"

using plugin_test::TempFolder;
using standin::HostRecord;
using standin::StandInEditor;
using standin::StandInHost;

namespace {

constexpr DWORD kRunMs = 2000;
constexpr DWORD kDeadlineMs = 60000;
constexpr int kChurnEditors = 4;
constexpr int kWorkers = 4;
constexpr std::uint16_t kCommandId = 0x4B44;

// One run of the command on a document whose reference is found at the
// first candidate: each request, with the text of those that carry one.
struct Request {
    HostRecord::Kind kind;
    std::string text;
    bool operator==(const Request& other) const { return kind == other.kind && text == other.text; }
};

std::vector<Request> CommandRun() {
    return {
        {HostRecord::Kind::DocumentPath, ""},
        {HostRecord::Kind::CaretPosition, ""},
        {HostRecord::Kind::LineText, "       COPY ABC."},
        {HostRecord::Kind::StatusText, plugin_test::SearchInfoText(12, "ABC")},
        {HostRecord::Kind::StatusText, plugin_test::ProgressText(1, ".\\")},
        {HostRecord::Kind::OpenFile, ".\\\\ABC.CBL"},
        {HostRecord::Kind::StatusText, plugin_test::FoundText(".\\\\ABC.CBL")},
    };
}

struct Shared {
    StandInHost* host = nullptr;
    std::vector<StandInEditor*> commandEditors;  // registered for the whole run
    std::vector<StandInEditor*> churnEditors;    // made and closed by one worker
    DWORD deadline = 0;
    std::atomic<int> wrongAnswers{0};
    std::atomic<int> commandRuns[2] = {{0}, {0}};
    std::atomic<int> refreshes[2] = {{0}, {0}};
    std::atomic<int> churnCycles{0};
};

bool Running(const Shared& s) { return static_cast<LONG>(GetTickCount() - s.deadline) < 0; }

void RunCommands(Shared& s, int which) {
    StandInEditor& editor = *s.commandEditors[which];
    while (Running(s)) {
        BOOL checked = FALSE;
        if (s.host->plugin().QueryStatus(editor.view(), &checked) != TRUE) ++s.wrongAnswers;
        s.host->RunCommand(editor);
        ++s.commandRuns[which];
    }
}

void SendRefreshes(Shared& s) {
    for (int i = 0; Running(s); ++i) {
        const int which = i % 2;
        s.host->plugin().OnEvents(s.commandEditors[which]->view(), editor::kCommandRefreshEvent, 0);
        ++s.refreshes[which];
    }
}

void ChurnFrames(Shared& s) {
    for (int i = 0; Running(s); ++i) {
        StandInEditor& editor = *s.churnEditors[i % kChurnEditors];
        BOOL checked = FALSE;
        s.host->FrameCreated(editor);
        if (s.host->plugin().QueryStatus(editor.view(), &checked) != TRUE) ++s.wrongAnswers;
        s.host->FrameClosed(editor);
        if (s.host->plugin().QueryStatus(editor.view(), &checked) != FALSE) ++s.wrongAnswers;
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
        case 1: RunCommands(*w.shared, w.role); break;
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

class Threads : public testing::Test {
protected:
    void SetUp() override {
        plugin_test::DeleteSettingsKey();
        folder.AddFile("ABC.CBL");
        std::string error;
        ASSERT_TRUE(host.LoadPlugin(standin::PluginPathBesideExecutable(), &error)) << error;
        shared.host = &host;
        shared.commandEditors.push_back(&host.Start(kCommandId));
        shared.commandEditors.push_back(&host.CreateEditor());
        host.FrameCreated(*shared.commandEditors[1]);
        for (StandInEditor* editor : shared.commandEditors) {
            editor->SetDocument(folder / "PROG.CBL", {"       COPY ABC."});
        }
        for (int i = 0; i < kChurnEditors; ++i) shared.churnEditors.push_back(&host.CreateEditor());
        host.ClearRecords();
    }
    void TearDown() override {
        host.Stop();
        plugin_test::DeleteSettingsKey();
    }

    TempFolder folder{"kardo_threads"};
    StandInHost host;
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
    for (int which = 0; which < 2; ++which) {
        SCOPED_TRACE(which);
        const HWND view = shared.commandEditors[which]->view();
        // The requests of this editor, in the order they arrived.
        std::vector<Request> requests;
        int updates = 0;
        for (const HostRecord& r : host.records()) {
            if (r.window != view) continue;
            if (r.kind == HostRecord::Kind::CommandUpdate) {
                ++updates;
                EXPECT_EQ(r.value, kCommandId);
                continue;
            }
            requests.push_back({r.kind, r.text});
        }
        const int runs = shared.commandRuns[which].load();
        EXPECT_GT(runs, 0);
        const std::vector<Request> run = CommandRun();
        std::vector<Request> expected;
        for (int i = 0; i < runs; ++i) expected.insert(expected.end(), run.begin(), run.end());
        EXPECT_EQ(requests.size(), expected.size());
        for (std::size_t i = 0; i < requests.size() && i < expected.size(); ++i) {
            if (requests[i] == expected[i]) continue;
            ADD_FAILURE() << "request " << i << " of run " << i / run.size() << ": kind "
                          << static_cast<int>(requests[i].kind) << " \"" << requests[i].text << "\", expected kind "
                          << static_cast<int>(expected[i].kind) << " \"" << expected[i].text << "\"";
            break;
        }
        EXPECT_EQ(updates, shared.refreshes[which].load());
    }
    std::printf("commands %d + %d, refreshes %d + %d, frames made and closed %d\n", shared.commandRuns[0].load(),
                shared.commandRuns[1].load(), shared.refreshes[0].load(), shared.refreshes[1].load(),
                shared.churnCycles.load());
}

}  // namespace
