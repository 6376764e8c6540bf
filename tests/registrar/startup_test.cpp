// Enlistor's start-up: the message it gives when error handling cannot be
// set up, the switches that choose between a silent registration and the
// dialog, and the exit status of a silent run.

#include "RegistrarFixture.h"
#include "registrar/FRegister.h"
#include "registrar/MMain.h"
#include "support/BuildFiles.h"
#include "support/BusyStore.h"
#include "support/UnansweredWindows.h"

#include <QCoreApplication>
#include <chrono>
#include <fstream>
#include <sys/stat.h>

namespace registrartest {
namespace {

// What a run left: the INI entry, the registry key, the dialog.
enum class Left { Ini, Registry, Dialog };

Left WhatWasLeft() {
    const bool ini = ReadIni().has_value();
    const bool key = KeyExists(win::HKEY_CURRENT_USER, kAddInKey);
    const bool dialog = FRegister::Instance() != nullptr;
    EXPECT_EQ(int(ini) + int(key) + int(dialog), 1);
    return ini ? Left::Ini : key ? Left::Registry : Left::Dialog;
}

void UnloadDialog() {
    FRegister::Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class EnlistorStartUp : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApp(); }
    void TearDown() override { UnloadDialog(); }

    testing_support::TempRegistry registry;
    testing_support::ScriptedServices services;
    // Error handling that did not start shows the library's own window.
    testing_support::UnansweredWindows unanswered;
};

TEST_F(EnlistorStartUp, WithoutTheRuntimeLibraryItSaysSoAndRegistersNothing) {
    // The store of this test has no runtime library registered.
    EXPECT_NE(MMain::Main({"/vb6"}), 0);
    EXPECT_NE(MMain::Main({}), 0);

    ASSERT_EQ(services.boxes().size(), 2u);
    for (const auto& box : services.boxes()) {
        EXPECT_EQ(box.prompt, "Failed to Initialize Corvane Livefault Handling\r\n\r\n"
                              "Error=429\r\n"
                              "Source=" +
                                  vb::App().EXEName +
                                  "\r\n"
                                  "Description=ActiveX component can't create object: class "
                                  "{442488AC-CAE3-11D2-9937-204C4F4F5020} is not registered");
        EXPECT_EQ(box.style, vb::vbCritical);
        EXPECT_EQ(box.title, vb::App().Title);
    }
    EXPECT_EQ(FRegister::Instance(), nullptr);
    EXPECT_FALSE(ReadIni().has_value());
    EXPECT_FALSE(KeyExists(win::HKEY_CURRENT_USER, kAddInKey));
}

// A store that cannot be used is named with its own error, not taken for a
// runtime library that is not registered.
TEST_F(EnlistorStartUp, ADamagedStoreIsNamedInsteadOfTheRuntimeLibrary) {
    const std::string store = win::RegistryStoreFile();
    std::ofstream(store, std::ios::binary | std::ios::trunc) << "damaged beyond repair";

    EXPECT_NE(MMain::Main({"/vb6"}), 0);
    ASSERT_EQ(services.boxes().size(), 1u);
    EXPECT_EQ(services.boxes()[0].prompt,
              "Failed to Initialize Corvane Livefault Handling\r\n\r\n"
              "Error=429\r\n"
              "Source=" +
                  vb::App().EXEName +
                  "\r\n"
                  "Description=ActiveX component can't create object: The registry store '" +
                  store +
                  "' cannot be used: The registry store is damaged; it has been left as it is. "
                  "(error 1015)");
    EXPECT_FALSE(ReadIni().has_value());
}

class EnlistorSwitches : public EnlistorStartUp {
protected:
    void SetUp() override {
        ASSERT_EQ(testing_support::RegisterServer(testing_support::ServerLibrary("Corvane")),
                  com::S_OK);
    }
};

TEST_F(EnlistorSwitches, OnlyWholeArgumentsInTheirOwnCaseCount) {
    struct Case {
        std::vector<vb::String> arguments;
        Left left;
        bool trace;
    } cases[] = {
        {{"/vb6"}, Left::Registry, false},
        {{"/vb5"}, Left::Ini, false},
        {{"/vb6", "/vb5"}, Left::Ini, false},
        {{"/vb5", "/vb6"}, Left::Ini, false},
        {{"/VB6"}, Left::Dialog, false},
        {{"x/vb6y"}, Left::Dialog, false},
        {{"/home/me/vb5/Enlistor"}, Left::Dialog, false},
        {{"/TRACE", "/vb6"}, Left::Registry, true},
        {{"/vb6", "/trace"}, Left::Registry, false},
        {{"/TRACE"}, Left::Dialog, true},
        {{"/projects/TRACE", "/vb6"}, Left::Registry, false},
    };
    for (const Case& c : cases) {
        std::string what;
        for (const vb::String& argument : c.arguments)
            what += argument + " ";
        SCOPED_TRACE(what);
        WriteIni({});
        win::RegDeleteKey(win::HKEY_CURRENT_USER, kAddInKey);

        EXPECT_EQ(MMain::Main(c.arguments), 0);
        EXPECT_EQ(WhatWasLeft(), c.left);
        EXPECT_EQ(goErrorHandler->Trace(), c.trace);
        if (c.left == Left::Dialog) {
            EXPECT_TRUE(FRegister::Instance()->isVisible());
        }
        UnloadDialog();
    }
    // A silent run that succeeds shows nothing at all.
    EXPECT_TRUE(services.boxes().empty());
}

// With "/TRACE", StartUp's entry and exit are the only trace lines: the
// registry and help procedures it reaches, and the dialog's, write none.
TEST_F(EnlistorSwitches, OnlyStartUpWritesTraceLines) {
    testing_support::TempDir traces;
    const std::vector<vb::String> runs[] = {{"/TRACE", "/vb6"}, {"/TRACE", "/vb5"}, {"/TRACE"}};
    for (const auto& arguments : runs) {
        MMain::InitializeErrorHandling(arguments);
        goErrorHandler->SetTracePath(traces.path());
        goErrorHandler->SetTraceFile("Enlistor.trc");
        EXPECT_EQ(MMain::StartUp(arguments), 0);
        UnloadDialog();
    }
    std::ifstream in(traces.file("Enlistor.trc"), std::ios::binary);
    const std::string trace(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(trace.find("modMain"), std::string::npos) << trace;
    EXPECT_NE(trace.find("StartUp"), std::string::npos) << trace;
    for (const char* quiet : {"MXRegistry", "MXHTMLHelp", "MRegister", "FRegister"})
        EXPECT_EQ(trace.find(quiet), std::string::npos) << quiet << " in\n" << trace;
}

TEST_F(EnlistorSwitches, ASilentRunThatFailsEndsWithAFailureStatusAndRemovesNothing) {
    testing_support::TempDir logs;
    CreateKey(win::HKEY_CURRENT_USER, kAddInKey);
    WriteIni("[Add-Ins32]\r\n");
    chmod((win::WindowsFolder() + "/VBADDIN.INI").c_str(), 0444);
    // Cancel, then end the application.
    for (vb::MsgBoxResult answer : {vb::vbIgnore, vb::vbAbort}) {
        MMain::InitializeErrorHandling({"/vb5"});
        goErrorHandler->SetLogPath(logs.path());
        goErrorHandler->SetUseMessageBox(true);
        services.answer(answer);
        EXPECT_EQ(MMain::StartUp({"/vb5"}), 1);
        EXPECT_EQ(ReadIni(), "[Add-Ins32]\r\n");
        EXPECT_TRUE(KeyExists(win::HKEY_CURRENT_USER, kAddInKey));
        EXPECT_EQ(FRegister::Instance(), nullptr);
    }
    ASSERT_EQ(services.boxes().size(), 2u);
    EXPECT_EQ(services.unusedAnswers(), 0u);
    // The prompt names the file and the reason.
    const std::string reason = "Disk Access Error: The file '" + win::WindowsFolder() +
                               "/VBADDIN.INI' cannot be used: Access was denied. (error 5)\r\n";
    EXPECT_EQ(services.boxes()[0].prompt.rfind(reason, 0), 0u) << services.boxes()[0].prompt;
}

// Another program holds the registry store when the program starts. The
// first start (its settings key does not exist yet) fails as a later start
// does, at the first write of its settings, naming the store; it gives the
// store up once rather than waiting once for each setting.
TEST_F(EnlistorSwitches, AStartOnABusyStoreFailsToInitializeAfterOneGiveUp) {
    for (const bool bStartedBefore : {false, true}) {
        SCOPED_TRACE(bStartedBefore ? "a later start" : "the first start");
        // A store of its own: the store given up before is another store.
        const testing_support::TempRegistry store;
        ASSERT_EQ(testing_support::RegisterServer(testing_support::ServerLibrary("Corvane")),
                  com::S_OK);
        if (bStartedBefore) MMain::InitializeErrorHandling({});
        const testing_support::BusyStore busy;
        ASSERT_TRUE(busy.held());
        const win::DWORD giveUps = win::RegistryStoreGiveUps();
        const auto start = std::chrono::steady_clock::now();

        EXPECT_EQ(MMain::Main({"/vb6"}), 1);

        EXPECT_EQ(win::RegistryStoreGiveUps() - giveUps, 1u);
        // One give-up takes 5 s; one wait per setting took ten times as long.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
        ASSERT_FALSE(services.boxes().empty());
        EXPECT_EQ(services.boxes().back().prompt,
                  "Failed to Initialize Corvane Livefault Handling\r\n\r\n"
                  "Error=170\r\n"
                  "Source=[Corvane][CErrorHandler.Initialize][Line 20]Corvane\r\n"
                  "Description=The registry store '" +
                      win::RegistryStoreFile() +
                      "' cannot be used: It is in use by another program. (error 170)");
        EXPECT_FALSE(ReadIni().has_value());
        EXPECT_FALSE(KeyExists(win::HKEY_CURRENT_USER, kAddInKey));
    }
    EXPECT_EQ(services.boxes().size(), 2u);
}

// A silent run that cannot take the registration lock within a few seconds
// says that another registration is in progress and ends with status 1.
TEST_F(EnlistorSwitches, ASilentRunBehindAnotherRegistrationSaysSoAndFails) {
    AnotherRegistration another;
    ASSERT_TRUE(another.holds());
    MMain::InitializeErrorHandling({"/vb5"});
    goErrorHandler->SetUseMessageBox(true);
    services.answer(vb::vbIgnore);
    EXPECT_EQ(MMain::StartUp({"/vb5"}), 1);
    another.end();

    ASSERT_EQ(services.boxes().size(), 1u);
    EXPECT_NE(services.boxes()[0].prompt.find("Another registration of the add-in is in progress: "
                                              "its lock file '" +
                                              win::RegistryFolder() +
                                              "/CorvaneRizovar.Registration.lock'"),
              std::string::npos)
        << services.boxes()[0].prompt;
    EXPECT_FALSE(ReadIni().has_value());
}

} // namespace
} // namespace registrartest
