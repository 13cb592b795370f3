// The usual start and end of a test of KARDO.dll: the settings key cleared,
// so that the plug-in runs on its defaults unless the test stores values;
// the DLL beside this executable loaded into the stand-in editor; and at the
// end, also when an assertion ends the test, the editor stopped (the
// plug-in closed and unloaded) and the key cleared again.
#pragma once
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "plugin_test_support.h"
#include "stand_in/stand_in_editor.h"

namespace plugin_test {

class PlugInTest : public testing::Test {
protected:
    void SetUp() override {
        ClearSettingsKey();
        LoadPlugIn();
    }
    void TearDown() override {
        host.Stop();
        ClearSettingsKey();
    }

    // A suite whose tests lock the key deletes it its own way.
    virtual void ClearSettingsKey() { DeleteSettingsKey(); }

    // Loads the DLL, also again after a Stop.
    void LoadPlugIn() {
        std::string error;
        ASSERT_TRUE(host.LoadPlugIn(standin::PlugInPathBesideExecutable(), &error)) << error;
    }

    bool HasFrame(HWND window) const { return plugin_test::HasFrame(host, window); }

    standin::StandInEditor host;
};

}  // namespace plugin_test
