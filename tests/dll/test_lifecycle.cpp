#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plugin_fixture.h"
#include "stand_in/stand_in_editor.h"

using standin::Request;
using standin::StandInFrame;
using standin::StandInEditor;

namespace {

// Spent in full whenever the lock is held as expected, so it is kept short; the longer wait below
// normally ends early, as soon as the thread does.
constexpr DWORD kBlockedWaitMs = 300;
constexpr DWORD kThreadDoneWaitMs = 5000;

class Lifecycle : public plugin_test::PlugInTest {
protected:
    // Passes the mask on unchanged, so a test can combine several event bits in one call or send
    // bits that mean nothing to the plug-in.
    void Send(StandInFrame& editor, std::uint32_t event, LPARAM parameter = 0) {
        host.plugIn().OnEvents(editor.view(), event, parameter);
    }
    // Comparing the whole list with a one-element vector checks the number of updates and the id
    // together.
    std::vector<std::uint32_t> CommandUpdates() {
        std::vector<std::uint32_t> values;
        for (const Request& r : host.RecordsOf(Request::Kind::CommandUpdate)) values.push_back(r.value);
        return values;
    }
};

TEST_F(Lifecycle, IdQueriesAnswerAtAnyTime) {
    const standin::PlugInExports& plugin = host.plugIn();
    // Stage 0 asks before the plug-in is created, stage 1 while it runs, and stage 2 after it has
    // closed.
    for (int stage = 0; stage < 3; ++stage) {
        SCOPED_TRACE(stage);
        EXPECT_EQ(plugin.GetMenuTextID(), 1u);
        EXPECT_EQ(plugin.GetStatusMessageID(), 2u);
        EXPECT_EQ(plugin.GetBitmapID(), 101u);
        if (stage == 0) host.Start();
        if (stage == 1) host.PlugInClosed(host.frame(0));
    }
}

TEST_F(Lifecycle, OlderHostGetsItsFirstFrameAtPlugInCreation) {
    struct Case {
        std::uint32_t version;
        bool frameAtOnce;
    };
    // 4999 and 5000 sit on either side of the limit. 0xFFFFFFFF shows that the version is compared
    // unsigned: read as signed it would be -1 and count as an older host.
    for (const Case& c : {Case{4999, true}, Case{5000, false}, Case{0, true}, Case{0xFFFFFFFF, false}}) {
        SCOPED_TRACE(c.version);
        host.SetHostVersion(c.version);
        StandInFrame& editor = host.CreateFrame();
        host.PlugInCreated(editor);
        EXPECT_EQ(HasFrame(editor.view()), c.frameAtOnce);
        host.FrameCreated(editor);
        EXPECT_TRUE(HasFrame(editor.view()));
        host.PlugInClosed(editor);
        EXPECT_FALSE(HasFrame(editor.view()));
    }
}

TEST_F(Lifecycle, CommandIdKeepsTheLowSixteenBitsOfTheParameter) {
    StandInFrame& editor = host.CreateFrame();
    // The high half 0xABCD must be dropped, leaving 0xF00D. That value has its own top bit set, so
    // a sign-extended id would show up as 0xFFFFF00D.
    Send(editor, editor::kPlugInCreatedEvent, static_cast<LPARAM>(0xABCDF00Du));
    host.FrameCreated(editor);
    Send(editor, editor::kCommandRefreshEvent);
    EXPECT_EQ(CommandUpdates(), std::vector<std::uint32_t>{0xF00Du});
}

TEST_F(Lifecycle, RoutedEventsReachOnlyTheFrameOfTheirWindow) {
    StandInFrame& a = host.Start(0x0042);
    StandInFrame& b = host.CreateFrame();
    // Creating a frame in the host does not register it: the plug-in hears of it only through a
    // frame-created event, which this one never gets.
    StandInFrame& unregistered = host.CreateFrame();
    host.FrameCreated(b);
    host.ClearRecords();

    Send(b, editor::kCommandRefreshEvent | 0x4);  // other bits do not matter
    Send(unregistered, editor::kCommandRefreshEvent);
    Send(a, 0x4);  // no refresh bit: the frame does nothing
    const std::vector<Request> updates = host.RecordsOf(Request::Kind::CommandUpdate);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].window, b.view());
    // The id was given when a was started, yet b sends it: the id belongs to the plug-in, not to
    // one frame.
    EXPECT_EQ(updates[0].value, 0x0042u);
}

TEST_F(Lifecycle, PlugInAndFrameCreatedTogetherRunOnlyTheCreation) {
    for (std::uint32_t version : {7000u, 4999u}) {
        SCOPED_TRACE(version);
        host.SetHostVersion(version);
        StandInFrame& editor = host.CreateFrame();
        Send(editor, editor::kPlugInCreatedEvent | editor::kFrameCreatedEvent, 7);
        // With 7000 the frame-created bit in the same mask has no effect, so there is no frame.
        // With 4999 the creation itself makes the frame, as for any version below 5000.
        EXPECT_EQ(HasFrame(editor.view()), version < 5000);
        host.PlugInClosed(editor);
    }
}

TEST_F(Lifecycle, SecondFrameCreationKeepsTheFirstFrame) {
    StandInFrame& editor = host.Start(0x0007);
    host.ClearRecords();
    // The newcomer is told its one event (it sends an update), then goes.
    Send(editor, editor::kFrameCreatedEvent | editor::kCommandRefreshEvent);
    EXPECT_EQ(CommandUpdates().size(), 1u);
    Send(editor, editor::kCommandRefreshEvent);
    EXPECT_EQ(CommandUpdates().size(), 2u);
    // One entry only: a single close unregisters the window.
    host.FrameClosed(editor);
    EXPECT_FALSE(HasFrame(editor.view()));
    Send(editor, editor::kCommandRefreshEvent);
    // The counts run on without clearing: 1 from the newcomer, 2 after the refresh that the first
    // frame answers, and still 2 once the window is unregistered.
    EXPECT_EQ(CommandUpdates().size(), 2u);
}

TEST_F(Lifecycle, ClosingAFrameLeavesTheOthers) {
    StandInFrame& a = host.Start();
    StandInFrame& b = host.CreateFrame();
    StandInFrame& never = host.CreateFrame();
    host.FrameCreated(b);
    host.FrameClosed(never);  // no frame: nothing happens
    EXPECT_TRUE(HasFrame(a.view()));
    EXPECT_TRUE(HasFrame(b.view()));
    host.FrameClosed(a);
    EXPECT_FALSE(HasFrame(a.view()));
    EXPECT_TRUE(HasFrame(b.view()));
    host.FrameClosed(a);  // closed twice: still nothing
    EXPECT_TRUE(HasFrame(b.view()));
}

TEST_F(Lifecycle, PlugInClosedEndsEveryFrameAndIgnoresLaterEvents) {
    StandInFrame& a = host.Start(0x0033);
    StandInFrame& b = host.CreateFrame();
    StandInFrame& c = host.CreateFrame();
    host.FrameCreated(b);
    host.FrameCreated(c);
    host.ClearRecords();
    // Sent through b, though the plug-in was started with a: whichever window brings the event,
    // all three frames must end.
    host.PlugInClosed(b);
    // The frames are told with no window, which sends nothing.
    EXPECT_TRUE(host.records().empty());
    for (StandInFrame* e : {&a, &b, &c}) EXPECT_FALSE(HasFrame(e->view()));
    // Without a registry, every event but creation is ignored.
    host.FrameCreated(a);
    Send(a, editor::kCommandRefreshEvent);
    EXPECT_FALSE(HasFrame(a.view()));
    EXPECT_TRUE(host.records().empty());
    // A later creation makes a new registry.
    host.PlugInCreated(a, 0x0044);
    host.FrameCreated(a);
    Send(a, editor::kCommandRefreshEvent);
    EXPECT_EQ(CommandUpdates(), std::vector<std::uint32_t>{0x0044u});
}

TEST_F(Lifecycle, EventsBeforePlugInCreationAreIgnored) {
    StandInFrame& editor = host.CreateFrame();
    // Each mask lacks the plug-in creation bit, so none of them may make a registry or a frame.
    for (std::uint32_t event : {editor::kFrameCreatedEvent, editor::kFrameCreatedEvent | editor::kCommandRefreshEvent, editor::kCommandRefreshEvent,
                                editor::kFrameClosedEvent, editor::kPlugInClosedEvent}) {
        Send(editor, event);
    }
    EXPECT_FALSE(HasFrame(editor.view()));
    host.RunCommand(editor);
    EXPECT_TRUE(host.records().empty());
}

TEST_F(Lifecycle, SecondPlugInCreationStartsAnEmptyRegistry) {
    StandInFrame& a = host.Start();
    StandInFrame& b = host.CreateFrame();
    host.FrameCreated(b);
    host.PlugInCreated(a, 0x0055);
    EXPECT_FALSE(HasFrame(a.view()));
    EXPECT_FALSE(HasFrame(b.view()));
    // The new registry knows no windows, so b must be announced again before a refresh can reach
    // it. The answer then carries the new id 0x0055.
    host.FrameCreated(b);
    host.ClearRecords();
    Send(b, editor::kCommandRefreshEvent);
    EXPECT_EQ(CommandUpdates(), std::vector<std::uint32_t>{0x0055u});
}

TEST_F(Lifecycle, FramesAreFoundFromTheRootOwner) {
    StandInFrame& editor = host.Start();
    // A grandchild of the frame and a popup owned by it both reach the frame.
    HWND inner = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 1, 1, editor.view(), nullptr, nullptr, nullptr);
    HWND owned = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, editor.frame(), nullptr, nullptr, nullptr);
    // With neither parent nor owner it is its own root owner, so the lookup must find no frame for
    // it.
    HWND stranger = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(inner && owned && stranger);
    // Neither TRUE nor FALSE, so a write of either through the pointer would show.
    BOOL checked = 0x5A5A;
    EXPECT_TRUE(host.plugIn().QueryStatus(inner, &checked));
    EXPECT_EQ(checked, 0x5A5A);  // never written through
    EXPECT_TRUE(host.plugIn().QueryStatus(owned, &checked));
    EXPECT_TRUE(host.plugIn().QueryStatus(editor.frame(), &checked));
    EXPECT_FALSE(host.plugIn().QueryStatus(stranger, &checked));
    host.RunCommand(host.CreateFrame());  // no frame: nothing at all
    for (const Request& r : host.records()) EXPECT_EQ(r.window, editor.view());
    DestroyWindow(inner);
    DestroyWindow(owned);
    DestroyWindow(stranger);
}

// Whether the registry's lock is held while the host handles a request:
// another thread's lookup then has to wait for it.
struct LookupThread {
    const standin::PlugInExports* plugin;
    HWND window;
    HANDLE started;
    BOOL found;
    static DWORD WINAPI Run(void* self) {
        LookupThread* t = static_cast<LookupThread*>(self);
        // Signalled before the lookup, so the watcher can tell a thread that has not run yet from
        // one that is stuck in QueryStatus.
        SetEvent(t->started);
        BOOL checked = FALSE;
        t->found = t->plugin->QueryStatus(t->window, &checked);
        return 0;
    }
};

// Starts the lookup from inside the first command update and waits, once the
// thread runs, up to waitMs for it to end: still waiting means the lock is
// held. A wait that expects the lock free must be long enough that a slow
// thread cannot read as blocked.
class LockWatch {
public:
    LockWatch(StandInEditor& host, HWND window, DWORD waitMs) : host_(host), window_(window) {
        started_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        host_.SetRecordObserver([this, waitMs](const Request& record) {
            // Later updates pass by: one lookup per watch, begun by the first command update.
            if (record.kind != Request::Kind::CommandUpdate || thread_) return;
            // Kept in a member because a blocked thread goes on using it after this callback has
            // returned.
            lookup_ = LookupThread{&host_.plugIn(), window_, started_, FALSE};
            thread_ = CreateThread(nullptr, 0, LookupThread::Run, &lookup_, 0, nullptr);
            // If the thread could not be made or never ran, ran_ stays false and the test stops
            // there instead of taking the silence for a free lock.
            if (WaitForSingleObject(started_, kThreadDoneWaitMs) != WAIT_OBJECT_0) return;
            ran_ = true;
            // The plug-in is still inside its request to the host here, so a lock it holds cannot
            // be released before this wait ends.
            heldDuringUpdate_ = WaitForSingleObject(thread_, waitMs) == WAIT_TIMEOUT;
        });
    }
    ~LockWatch() {
        // The observer captures this object, so it is removed first. The thread then gets time to
        // end before the handles are closed, as it uses the event and the lookup data.
        host_.SetRecordObserver(nullptr);
        if (thread_) {
            WaitForSingleObject(thread_, kThreadDoneWaitMs);
            CloseHandle(thread_);
        }
        CloseHandle(started_);
    }
    bool ran() const { return ran_; }
    bool heldDuringUpdate() const { return heldDuringUpdate_; }
    bool lookupFinishedAfterwards() {
        // The order matters: found is written by the other thread and is read only once that
        // thread has ended.
        return thread_ && WaitForSingleObject(thread_, kThreadDoneWaitMs) == WAIT_OBJECT_0 && lookup_.found;
    }

private:
    StandInEditor& host_;
    HWND window_;
    HANDLE started_ = nullptr;
    HANDLE thread_ = nullptr;
    LookupThread lookup_{};
    bool ran_ = false;
    bool heldDuringUpdate_ = false;
};

struct LockCase {
    const char* name;
    bool frameBefore;  // a frame is registered before the event
    std::uint32_t event;
    bool lockHeld;     // while the frame sends its update
};

void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }

class LockDuringUpdate : public Lifecycle, public testing::WithParamInterface<LockCase> {};

TEST_P(LockDuringUpdate, AsTheEventRequires) {
    const LockCase& c = GetParam();
    StandInFrame& editor = host.CreateFrame();
    host.PlugInCreated(editor, 0x0009);
    if (c.frameBefore) host.FrameCreated(editor);
    host.ClearRecords();
    // Set up after the first frame is registered, so the first update it sees comes from the event
    // under test.
    LockWatch watch(host, editor.view(), c.lockHeld ? kBlockedWaitMs : kThreadDoneWaitMs);
    Send(editor, c.event);
    ASSERT_TRUE(watch.ran());
    EXPECT_EQ(watch.heldDuringUpdate(), c.lockHeld);
    EXPECT_TRUE(watch.lookupFinishedAfterwards());
    EXPECT_EQ(CommandUpdates(), std::vector<std::uint32_t>{0x0009u});
}

// Creating a frame keeps the lock while the newcomer is told its event, so a lookup waits; a
// routed refresh reaches the frame with the lock free, so the lookup ends during the update.
INSTANTIATE_TEST_SUITE_P(
    Events, LockDuringUpdate,
    testing::Values(LockCase{"frame_created_with_refresh", false,
                             editor::kFrameCreatedEvent | editor::kCommandRefreshEvent, true},
                    LockCase{"routed_refresh", true, editor::kCommandRefreshEvent, false}),
    [](const testing::TestParamInfo<LockCase>& info) { return std::string(info.param.name); });

}  // namespace
