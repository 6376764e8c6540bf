// The add-in's start-up: a runtime library that cannot be created leaves
// the add-in inert after one message box; a failing step of StartUp is
// handled like an error of any procedure; the log goes where it can be
// written; the diagnostics the error client logs.

#include "AddInFixture.h"
#include "addin/MOptions.h"
#include "addin/kit/ClientStartUp.h"
#include "engine/MRizovar.h"
#include "platform/registry/Registry.h"
#include "platform/vb/App.h"
#include "util/ui/MXHTMLHelp.h"

#include <cstdlib>
#include <optional>

namespace addintest {
namespace {

TEST(StartUp, WithoutTheRuntimeLibraryItSaysSoOnceAndStaysInert) {
    TestApp();
    testing_support::TempRegistry registry; // CorvaneA is not registered here
    testing_support::ScriptedServices services;
    const testing_support::UnansweredWindows unanswered;
    MStartUp::Main();

    ASSERT_EQ(services.boxes().size(), 1u);
    EXPECT_EQ(services.boxes()[0].prompt,
              "Failed to Initialize Error Handling\r\n\r\n"
              "Description = ActiveX component can't create object: class "
              "{172E66DC-AC31-11D3-A812-0090273E728F} is not registered\r\n"
              "Source = [Sub Main][Line 3]" +
                  vb::App().EXEName + // the object model's errors name the caller
                  "\r\nError = 429");
    EXPECT_EQ(services.boxes()[0].style, vb::vbCritical);
    EXPECT_EQ(services.boxes()[0].title, vb::App().Title);
    EXPECT_FALSE(MStartUp::gbErrorHandlingReady);
    EXPECT_EQ(goErrorHandler, nullptr);

    vbide::Environment vbe;
    auto addin = com::Make<Connect>();
    com::Array custom;
    EXPECT_EQ(addin->OnConnection(static_cast<vbide::VBE*>(&vbe), vbide::ext_cm_Startup, nullptr,
                                  &custom),
              com::S_OK);
    EXPECT_EQ(vbe.Bars().AddInsMenu()->Count(), 0);
    EXPECT_EQ(vbe.Bars().Live().size(), 2u); // the menu bar and its Add-Ins menu only
    EXPECT_EQ(addin->OnDisconnection(vbide::ext_dm_HostShutdown, &custom), com::S_OK);
    EXPECT_EQ(services.boxes().size(), 1u);
}

class StartUpTest : public AddInTest {};

TEST_F(StartUpTest, EveryStepRunsAndErrorHandlingIsReady) {
    EXPECT_EQ(goErrorHandler->ComponentName(), "CorvaneRizovar");
    EXPECT_FALSE(goErrorHandler->DebugMode());
    EXPECT_FALSE(goErrorHandler->Trace()); // the test was not started with "/TRACE"
    EXPECT_EQ(MOptions::glLeftMargin, 500);
    EXPECT_EQ(MRizovar::gasFolderNames[1], "Forms");
    // The help file is the one in the add-in's own folder.
    EXPECT_EQ(MXHTMLHelp::HelpFile(), vb::App().Path + "/Corvane.qch");
    EXPECT_EQ(vb::App().HelpFile, MXHTMLHelp::HelpFile());
}

// Message boxes answered from a script; the registry works again from the
// first one on.
class RegistryBackAtTheFirstBox : public testing_support::ScriptedServices {
public:
    vb::MsgBoxResult messageBox(const vb::String& prompt, int style,
                                const vb::String& title) override {
        win::SetRegistryFolder("");
        return ScriptedServices::messageBox(prompt, style, title);
    }
};

TEST_F(StartUpTest, AFailingStepIsReportedAndTheLaterStepsStillRun) {
    MOptions::glLeftMargin = -7;
    MXHTMLHelp::HelpFile("");
    vb::App().HelpFile = "";
    RegistryBackAtTheFirstBox boxes;
    boxes.answer(vb::vbIgnore);                    // the user cancels the current action
    win::SetRegistryFolder("/proc/self/no-store"); // the rules cannot be read
    EXPECT_NO_THROW(MStartUp::StartUp());
    win::SetRegistryFolder("");

    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, "Error In CorvaneRizovar");
    EXPECT_TRUE(MStartUp::gbErrorHandlingReady);
    const std::string log = Log();
    EXPECT_NE(log.find("Procedure        = OpenRegKey\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Procedure        = StartUp\r\n"), std::string::npos) << log;
    // The options, the help file and the run time's help file were still set up.
    EXPECT_EQ(MOptions::glLeftMargin, 500);
    EXPECT_EQ(MXHTMLHelp::HelpFile(), vb::App().Path + "/Corvane.qch");
    EXPECT_EQ(vb::App().HelpFile, MXHTMLHelp::HelpFile());
}

TEST_F(StartUpTest, TheDiagnosticsGoStraightIntoTheLog) {
    vb::String diagnostics = "kept";
    MStartUp::goErrorClient->GetDiagnostics(diagnostics);
    EXPECT_EQ(diagnostics, "kept");
    // This system is of neither of the platform's families: the block has
    // its heading only.
    EXPECT_EQ(Log(), "Operating System\r\n\r\n"
                     "Application Version\r\n\r\n"
                     "  Major          = 3\r\n"
                     "  Minor          = 1\r\n"
                     "  Revision       = 0\r\n\r\n");
}

// Sets an environment variable for the length of a test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(LogFolder, TheProgramsFolderWhenWritableElseTheUsersStateFolder) {
    testing_support::TempDir dir;
    const std::string notAFolder = dir.file("Rizovar.so");
    std::ofstream(notAFolder) << "x";
    {
        ScopedEnv state("XDG_STATE_HOME", (dir.path() + "/state").c_str());
        EXPECT_EQ(clientkit::LogFolder(dir.path()), dir.path());
        EXPECT_EQ(clientkit::LogFolder(notAFolder), dir.path() + "/state/corvane");
        EXPECT_EQ(clientkit::LogFolder("/proc/self"), dir.path() + "/state/corvane");
    }
    ScopedEnv home("HOME", dir.path().c_str());
    for (const char* state : {static_cast<const char*>(nullptr), "relative/state"}) {
        ScopedEnv xdg("XDG_STATE_HOME", state);
        EXPECT_EQ(clientkit::LogFolder(notAFolder), dir.path() + "/.local/state/corvane");
    }
}

} // namespace
} // namespace addintest
