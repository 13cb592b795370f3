#include <windows.h>

#include <gtest/gtest.h>

#include "stand_in_host.h"

using standin::HostRecord;
using standin::StandInEditor;
using standin::StandInHost;

namespace {

class Lifecycle : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A failure here skips the test body, yet TearDown still runs.
        ASSERT_TRUE(host.LoadPlugin(standin::PluginPathBesideExecutable(), &error)) << error;
    }
    void TearDown() override { host.Stop(); }

    StandInHost host;
};

TEST_F(Lifecycle, IdQueriesAnswerBeforeAnyEvent) {
    EXPECT_EQ(host.plugin().GetMenuTextID(), 1u);
    EXPECT_EQ(host.plugin().GetStatusMessageID(), 2u);
    EXPECT_EQ(host.plugin().GetBitmapID(), 101u);
}

TEST_F(Lifecycle, FrameIsFoundFromItsViewAfterFrameCreated) {
    StandInEditor& editor = host.Start();
    // Neither TRUE nor FALSE, so a write of either by QueryStatus would show.
    BOOL checked = 7;
    EXPECT_TRUE(host.plugin().QueryStatus(editor.view(), &checked));
    EXPECT_EQ(checked, 7);
}

}  // namespace
