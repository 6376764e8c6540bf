// The registration dialog offscreen: its preselection from the installed
// environments, OK, Cancel, Escape and the close box, a failing
// registration and the end of the application, help.

#include "DialogFixture.h"
#include "RegistrarFixture.h"
#include "platform/help/HelpWindow.h"
#include "platform/help/HtmlHelp.h"
#include "registrar/FRegister.h"
#include "registrar/MMain.h"
#include "support/BuildFiles.h"
#include "support/CaptionCheck.h"
#include "util/ui/MXHTMLHelp.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <sys/stat.h>
#include <utility>

namespace registrartest {
namespace {

// Whether these machine keys exist decides which registration method the dialog preselects.
const char* const kVB5Key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\VB5";
const char* const kVB6Key = "SOFTWARE\\Microsoft\\Visual Basic\\6.0";

class EnlistorDialog : public DialogFixture {
protected:
    // Starts the program without a switch; the runtime library's prompts
    // then become message boxes the test answers.
    FRegister* Open() {
        // Main with no arguments shows the dialog and returns 0. The log folder and message-box
        // mode are then set on the handler left in goErrorHandler.
        EXPECT_EQ(MMain::Main({}), 0);
        goErrorHandler->SetLogPath(logs.path());
        goErrorHandler->SetUseMessageBox(true);
        form = FRegister::Instance();
        EXPECT_NE(form, nullptr);
        EXPECT_TRUE(form && form->isVisible());
        return form;
    }
    template <class W> W* Control(const char* name) {
        // findChild looks the control up by its object name. A missing control fails the test and
        // returns null.
        W* control = form->findChild<W*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    bool IniChosen() { return Control<QRadioButton>("optIniFile")->isChecked(); }
    bool RegistryChosen() { return Control<QRadioButton>("optRegistry")->isChecked(); }

    // The dialog is gone, and with it the program.
    void ExpectUnloaded() {
        // Unload clears Instance and hides the form. Deletion is deferred, so the QPointer is null
        // only after ProcessDeletions delivers DeferredDelete.
        EXPECT_EQ(FRegister::Instance(), nullptr);
        EXPECT_TRUE(form && !form->isVisible());
        ProcessDeletions();
        EXPECT_TRUE(form.isNull());
    }

    testing_support::TempDir logs;
    QPointer<FRegister> form;
};

// Registry is preselected only when the VB 6.0 key exists and the VB 5.0 key does not. Every other
// case gets the INI file.
TEST_F(EnlistorDialog, ShowsItsCaptionsAndPreselectsTheMethodThatSuitsTheInstalledVersions) {
    struct Case {
        const char* what;
        bool vb5, vb6;
        bool registry; // the registry method is preselected
    } cases[] = {
        {"neither", false, false, false},
        {"VB 5.0 only", true, false, false},
        {"VB 6.0 only", false, true, true},
        {"both", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case uses a fresh registry store, so the library is registered in it again.
        testing_support::TempRegistry store;
        ASSERT_EQ(testing_support::RegisterServer(testing_support::ServerLibrary("Corvane")),
                  com::S_OK);
        if (c.vb5) CreateKey(win::HKEY_LOCAL_MACHINE, kVB5Key);
        if (c.vb6) CreateKey(win::HKEY_LOCAL_MACHINE, kVB6Key);
        Open();
        EXPECT_EQ(RegistryChosen(), c.registry);
        EXPECT_EQ(IniChosen(), !c.registry);
        FRegister::Unload();
        ProcessDeletions();
    }
    // Preselecting never shows a box.
    EXPECT_TRUE(services.boxes().empty());

    Open();
    EXPECT_EQ(form->windowTitle(), "Register Corvane Rizovar");
    EXPECT_EQ(Control<QLabel>("Label1")->text(),
              "How do you want Corvane Rizovar to be Registered as a Visual Basic Add-In?");
    EXPECT_EQ(Control<QRadioButton>("optIniFile")->text(),
              "Using the VBAddin.INI File (for VB 5.0 and 6.0)");
    EXPECT_EQ(Control<QRadioButton>("optRegistry")->text(), "Using the Registry (for VB 6.0 Only)");
    EXPECT_EQ(Control<QPushButton>("cmdOK")->text(), "OK");
    EXPECT_EQ(Control<QPushButton>("cmdCancel")->text(), "Cancel");
    EXPECT_EQ(Control<QPushButton>("cmdHelp")->text(), "&Help");
}

TEST_F(EnlistorDialog, ShowsEveryCaptionWhole) {
    testing_support::ExpectWholeCaptions(Open());
}

TEST_F(EnlistorDialog, AnInstalledVersionsKeyThatCannotBeReadCountsAsMissing) {
    CreateKey(win::HKEY_LOCAL_MACHINE, kVB5Key);
    CreateKey(win::HKEY_LOCAL_MACHINE, kVB6Key);
    // A key with no access counts as absent. With VB 5.0 unreadable, only VB 6.0 is seen and
    // registry is chosen. Once VB 6.0 is unreadable too, neither is seen and INI is chosen.
    ASSERT_EQ(win::RegSetKeyAccess(win::HKEY_LOCAL_MACHINE, kVB5Key, 0), 0);
    Open();
    EXPECT_TRUE(RegistryChosen());
    FRegister::Unload();
    ProcessDeletions();

    ASSERT_EQ(win::RegSetKeyAccess(win::HKEY_LOCAL_MACHINE, kVB6Key, 0), 0);
    Open();
    EXPECT_TRUE(IniChosen());
    EXPECT_TRUE(services.boxes().empty());
}

TEST_F(EnlistorDialog, OKRegistersByTheChosenMethodAndConfirms) {
    // The registry method by its option and a click on OK.
    Open();
    Control<QRadioButton>("optRegistry")->click();
    Control<QPushButton>("cmdOK")->click();
    EXPECT_TRUE(KeyExists(win::HKEY_CURRENT_USER, kAddInKey));
    EXPECT_FALSE(ReadIni().has_value());
    ASSERT_EQ(services.boxes().size(), 1u);
    EXPECT_EQ(services.boxes()[0].prompt, "Corvane Rizovar Registered as a Visual Basic Add-In");
    EXPECT_EQ(services.boxes()[0].style, vb::vbInformation | vb::vbOKOnly);
    EXPECT_EQ(services.boxes()[0].title, vb::App().Title);
    ExpectUnloaded();

    // The INI method, preselected, by Enter.
    Open();
    ASSERT_TRUE(IniChosen());
    // Enter acts as OK.
    QTest::keyClick(form, Qt::Key_Return);
    EXPECT_FALSE(KeyExists(win::HKEY_CURRENT_USER, kAddInKey));
    // The INI file gets the section and entry with CRLF line endings, and a second confirmation
    // box is shown.
    EXPECT_EQ(ReadIni(), "[Add-Ins32]\r\nCorvaneRizovar.Connect=3\r\n");
    EXPECT_EQ(services.boxes().size(), 2u);
    ExpectUnloaded();
}

TEST_F(EnlistorDialog, CancelEscapeAndTheCloseBoxRegisterNothing) {
    // Each way must unload the dialog without writing the key or the file and without a box.
    const std::function<void()> ways[] = {
        [&] { Control<QPushButton>("cmdCancel")->click(); },
        [&] { QTest::keyClick(form, Qt::Key_Escape); },
        [&] { form->close(); },
    };
    for (const auto& way : ways) {
        Open();
        Control<QRadioButton>("optRegistry")->click();
        way();
        ExpectUnloaded();
    }
    EXPECT_FALSE(KeyExists(win::HKEY_CURRENT_USER, kAddInKey));
    EXPECT_FALSE(ReadIni().has_value());
    EXPECT_TRUE(services.boxes().empty());
}

TEST_F(EnlistorDialog, AFailureKeepsTheDialogOpenAndEndingTheApplicationClosesIt) {
    // The add-in key already exists and the INI file is read-only, so INI registration fails and
    // raises the error box.
    CreateKey(win::HKEY_CURRENT_USER, kAddInKey);
    WriteIni("[Add-Ins32]\r\n");
    chmod((win::WindowsFolder() + "/VBADDIN.INI").c_str(), 0444);
    Open();
    ASSERT_TRUE(IniChosen());

    // Ignore leaves the dialog open with no confirmation. Abort, below, unloads it, and both the
    // key and the file are left as they were.
    services.answer(vb::vbIgnore); // cancel: no confirmation, the dialog stays
    Control<QPushButton>("cmdOK")->click();
    ASSERT_EQ(services.boxes().size(), 1u);
    EXPECT_EQ(services.boxes()[0].title, "Error In " + vb::App().EXEName);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(FRegister::Instance(), form.data());

    services.answer(vb::vbAbort); // end the application
    Control<QPushButton>("cmdOK")->click();
    EXPECT_EQ(services.boxes().size(), 2u);
    ExpectUnloaded();
    EXPECT_TRUE(KeyExists(win::HKEY_CURRENT_USER, kAddInKey));
    EXPECT_EQ(ReadIni(), "[Add-Ins32]\r\n");
}

TEST_F(EnlistorDialog, HelpAndF1OpenTheRegistrationTopic) {
    Open();
    // The program's own folder holds no help file here.
    MXHTMLHelp::HelpFile(testing_support::BuiltHelpFile());
    vb::App().HelpFile = testing_support::BuiltHelpFile();
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"F1", [&] { QTest::keyClick(Control<QRadioButton>("optRegistry"), Qt::Key_F1); }},
        {"Help", [&] { Control<QPushButton>("cmdHelp")->click(); }},
    };
    for (const auto& [what, ask] : ways) {
        SCOPED_TRACE(what);
        // An open help window is first moved to another topic, so the check below proves that this
        // request showed register.html.
        if (help::HelpWindow* window = help::CurrentHelpWindow()) {
            window->ShowContext(9000); // another topic
            ASSERT_NE(window->CurrentPage().fileName(), "register.html");
        }
        // The key click needs the dialog active. F1 goes to an option button, and the dialog stays
        // visible after help.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        ask();
        help::HelpWindow* window = help::CurrentHelpWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->CurrentPage().fileName(), "register.html");
        EXPECT_TRUE(form->isVisible());
    }
}

} // namespace
} // namespace registrartest
