#pragma once
// The add-in in a test of its own: a registry store and a log folder of the
// test's own, the runtime library (CorvaneA) registered there and reached
// through COM, the add-in started as the object model starts it, and the
// development environment's model to connect to. Message boxes, including
// the runtime library's error prompts, are scripted.

#include "addin/CErrorClient.h"
#include "addin/Connect.h"
#include "addin/MStartUp.h"
#include "forms/QtApp.h"
#include "platform/com/Activation.h"
#include "platform/com/Server.h"
#include "platform/forms/Form.h"
#include "platform/vbide/model/Environment.h"
#include "runtime/client/ErrorBlock.h"
#include "support/BuildFiles.h"
#include "support/RegisterServer.h"
#include "support/ScriptedServices.h"
#include "support/TempDir.h"
#include "support/UnansweredWindows.h"
#include "util/AddInKey.h"
#include "util/MXRegistry.h"

#include <QTimer>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace addintest {

using testing_support::RegisterServer;

inline std::string ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The add-in's windows that exist now, by name.
inline forms::Form* FindForm(const char* name) {
    for (forms::Form* form : forms::LoadedForms())
        if (form->objectName() == QLatin1String(name)) return form;
    return nullptr;
}

// Runs `f` once the next modal window's event loop has started.
inline void WhenShown(std::function<void()> f) {
    QTimer::singleShot(0, std::move(f));
}

class AddInTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApp(); }

    void SetUp() override {
        ASSERT_EQ(RegisterServer(testing_support::ServerLibrary("CorvaneA")), com::S_OK);
        {
            // A start that fails shows the library's own window.
            const testing_support::UnansweredWindows unanswered;
            MStartUp::Main();
        }
        ASSERT_TRUE(MStartUp::gbErrorHandlingReady);
        ASSERT_TRUE(services.boxes().empty()) << services.boxes()[0].prompt;
        // The runtime library's prompts become message boxes the test answers.
        goErrorHandler->SetLogPath(dir.path());
        goErrorHandler->SetUseMessageBox(true);
    }
    void TearDown() override { addin.reset(); }

    com::HRESULT ConnectIn(vbide::ext_ConnectMode mode) {
        com::Array custom;
        return addin->OnConnection(static_cast<vbide::VBE*>(&vbe), mode, nullptr, &custom);
    }
    com::HRESULT Disconnect() {
        com::Array custom;
        return addin->OnDisconnection(vbide::ext_dm_UserClosed, &custom);
    }

    vbide::ModelBar& AddInsMenu() { return *vbe.Bars().AddInsMenu(); }
    // The controls of the Add-Ins menu captioned `caption`.
    std::vector<vbide::ModelControl*> MenuItems(const char* caption) {
        std::vector<vbide::ModelControl*> found;
        for (vbide::ModelControl* c : AddInsMenu().Live())
            if (c->Caption() == caption) found.push_back(c);
        return found;
    }
    std::vector<vbide::ModelBar*> Toolbars(const char* name) {
        std::vector<vbide::ModelBar*> found;
        for (vbide::ModelBar* bar : vbe.Bars().Live())
            if (bar->Name() == name) found.push_back(bar);
        return found;
    }

    // The values stored under the toolbar's placement key.
    std::int32_t StoredPlacement(const char* value, std::int32_t missing = -99) {
        const win::HKEY key = MXRegistry::OpenRegKey(
            win::HKEY_CURRENT_USER, vb::String(MXRegistry::kRizovarKey) + "IDEToolBar",
            win::KEY_ALL_ACCESS);
        const std::int32_t stored = MXRegistry::GetRegLong(key, value, missing);
        MXRegistry::CloseRegKey(key);
        return stored;
    }
    void StorePlacement(const char* value, std::int32_t stored) {
        const win::HKEY key = MXRegistry::OpenRegKey(
            win::HKEY_CURRENT_USER, vb::String(MXRegistry::kRizovarKey) + "IDEToolBar",
            win::KEY_ALL_ACCESS);
        MXRegistry::SetRegLong(key, value, stored);
        MXRegistry::CloseRegKey(key);
    }

    std::string Log() const { return ReadFile(dir.file("CorvaneRizovar.log")); }

    testing_support::TempRegistry registry;
    testing_support::TempDir dir;
    testing_support::ScriptedServices services;
    vbide::Environment vbe; // outlives the add-in object, as the host's does
    com::Ptr<Connect> addin = com::Make<Connect>();
};

} // namespace addintest
