// The demo's start-up, its help and the end of the program: the failure
// message names the failing line, the window opens only when error handling
// is ready, the Trace box follows the command line, Help and F1 open the
// one help file beside the program, closing the window ends the program
// and an end-application choice ends it with the library's files closed.

#include "DemoFixture.h"
#include "demo/FError.h"
#include "platform/help/ContextHelp.h"
#include "platform/help/HelpWindow.h"
#include "platform/help/HtmlHelp.h"
#include "platform/registry/Registry.h"
#include "platform/vb/Command.h"
#include "support/BuildFiles.h"
#include "support/BusyStore.h"

#include <QComboBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <unistd.h>

namespace demotest {
namespace {

using Lines = std::vector<std::string>;

TEST(StartUp, WithoutTheRuntimeLibraryItSaysSoAndTheWindowNeverOpens) {
    TestApp();
    testing_support::TempRegistry registry; // Corvane is not registered here
    testing_support::ScriptedServices services;
    const testing_support::UnansweredWindows unanswered;
    MMain::Main();

    ASSERT_EQ(services.boxes().size(), 1u);
    EXPECT_EQ(services.boxes()[0].prompt,
              "Failed to Initialize Error Handling\r\n\r\n"
              "Description = ActiveX component can't create object: class "
              "{442488AC-CAE3-11D2-9937-204C4F4F5020} is not registered\r\n"
              "Source = [Sub Main][Line 3]" +
                  vb::App().EXEName + "\r\nError = 429");
    EXPECT_EQ(services.boxes()[0].style, vb::vbCritical);
    EXPECT_EQ(services.boxes()[0].title, "CorvaneDemo");
    EXPECT_EQ(FDemo::Loaded(), nullptr);
    MMain::ReleaseErrorHandling();
    clientkit::SetExceptionFilter(false);
}

TEST(StartUp, AnInitializeThatFailsIsLineTenWithTheLibrarysSource) {
    TestApp();
    testing_support::TempRegistry registry;
    testing_support::ScriptedServices services;
    const testing_support::UnansweredWindows unanswered;
    ASSERT_EQ(testing_support::RegisterServer(testing_support::ServerLibrary("Corvane")),
              com::S_OK);
    // The program's stored settings name a log folder that cannot exist.
    win::HKEY key = 0;
    const std::string path =
        "Software\\Mirrowen\\Corvane\\Client Applications\\" + vb::App().EXEName;
    ASSERT_EQ(win::RegCreateKeyEx(win::HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0,
                                  win::KEY_ALL_ACCESS, nullptr, &key, nullptr),
              win::ERROR_SUCCESS);
    const std::string folder = "#/proc/self/no-folder";
    ASSERT_EQ(win::RegSetValueEx(key, "LogPath", 0, win::REG_SZ,
                                 reinterpret_cast<const win::BYTE*>(folder.c_str()),
                                 static_cast<win::DWORD>(folder.size() + 1)),
              win::ERROR_SUCCESS);
    win::RegCloseKey(key);

    MMain::Main();
    ASSERT_EQ(services.boxes().size(), 1u);
    const std::string& prompt = services.boxes()[0].prompt;
    EXPECT_TRUE(prompt.starts_with("Failed to Initialize Error Handling\r\n\r\nDescription = "))
        << prompt;
    EXPECT_NE(prompt.find("\r\nSource = [Sub Main][Line 10][Corvane][CErrorHandler.Initialize]"
                          "[Line 20]"),
              std::string::npos)
        << prompt;
    EXPECT_TRUE(prompt.ends_with("\r\nError = 32025")) << prompt;
    EXPECT_EQ(FDemo::Loaded(), nullptr);
    MMain::ReleaseErrorHandling();
    clientkit::SetExceptionFilter(false);
}

// Another program holds the registry store. The first start (the
// program's settings key does not exist yet) does not store its settings
// any more than a later start does, and says so as a later start does, after
// one give-up of the store; the window never opens.
TEST(StartUp, OnABusyStoreTheFirstStartFailsAsALaterOneDoes) {
    TestApp();
    testing_support::ScriptedServices services;
    const testing_support::UnansweredWindows unanswered;
    for (const bool startedBefore : {false, true}) {
        SCOPED_TRACE(startedBefore ? "a later start" : "the first start");
        // A store of its own: the store given up before is another store.
        testing_support::TempRegistry registry;
        ASSERT_EQ(testing_support::RegisterServer(testing_support::ServerLibrary("Corvane")),
                  com::S_OK);
        if (startedBefore) {
            MMain::Main();
            ASSERT_NE(FDemo::Loaded(), nullptr);
            FDemo::Loaded()->Unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        const testing_support::BusyStore busy;
        ASSERT_TRUE(busy.held());
        const win::DWORD giveUps = win::RegistryStoreGiveUps();
        const auto start = std::chrono::steady_clock::now();

        MMain::Main();

        EXPECT_EQ(win::RegistryStoreGiveUps() - giveUps, 1u);
        // One give-up takes 5 s; one wait per setting took ten times as long.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
        ASSERT_FALSE(services.boxes().empty());
        EXPECT_EQ(services.boxes().back().prompt,
                  "Failed to Initialize Error Handling\r\n\r\n"
                  "Description = The registry store '" +
                      win::RegistryStoreFile() +
                      "' cannot be used: It is in use by another program. (error 170)\r\n"
                      "Source = [Sub Main][Line 10][Corvane][CErrorHandler.Initialize][Line 20]"
                      "Corvane\r\n"
                      "Error = 170");
        EXPECT_EQ(FDemo::Loaded(), nullptr);
        MMain::ReleaseErrorHandling();
    }
    EXPECT_EQ(services.boxes().size(), 2u);
    clientkit::SetExceptionFilter(false);
}

class StartUpTest : public DemoTest {};

TEST_F(StartUpTest, ErrorHandlingIsSetUpAsTheProgramNeedsIt) {
    EXPECT_EQ(goErrorHandler->ComponentName(), vb::App().EXEName);
    EXPECT_FALSE(goErrorHandler->DebugMode());
    EXPECT_FALSE(goErrorHandler->Trace()); // this test was not started with "/TRACE"
    EXPECT_EQ(vb::App().Title, "CorvaneDemo");
    // The help file is looked for once, beside the program.
    EXPECT_EQ(vb::App().HelpFile, vb::App().Path + "/Corvane.qch");
    EXPECT_FALSE(MMain::goErrorClient->pbReplacementDialog);
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_TRUE(Window()->isModal() == false);
}

// The check box shows the tracing the command line asked for. The test
// runs itself again with "/TRACE" to see it on.
TEST_F(StartUpTest, TheTraceBoxStartsAsTheCommandLineSetTracing) {
    const bool traced = vb::HasSwitch("/TRACE");
    EXPECT_EQ(goErrorHandler->Trace(), traced);
    EXPECT_EQ(Control<QCheckBox>("chkTrace")->isChecked(), traced);
    EXPECT_EQ(ShownWindow("FDiags") != nullptr, traced);
    if (traced) return;

    QProcess child;
    child.start(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=StartUpTest.TheTraceBoxStartsAsTheCommandLineSetTracing"),
         QStringLiteral("/TRACE")});
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
    EXPECT_NE(child.readAllStandardOutput().indexOf("[  PASSED  ] 1 test"), -1);
}

TEST_F(StartUpTest, HelpAndF1OpenTheOneHelpFileBesideTheProgram) {
    ASSERT_TRUE(std::filesystem::exists(vb::App().HelpFile)) << vb::App().HelpFile;
    Click("cmdHelp");
    help::HelpWindow* help = help::CurrentHelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->File().toStdString(), vb::App().HelpFile);
    EXPECT_EQ(help->parentWidget(), nullptr); // it stands on its own
    EXPECT_EQ(help->CurrentPage().fileName(), "demo-window.html");

    // F1 opens the topic of the focused control, else of its frame, else
    // of the window, in the same file.
    Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    const struct {
        const char* control;
        int tab;
        const char* page;
    } cases[] = {
        {"cmdChangeInline", 0, "demo-inline-errors.html"},
        {"cboDrive", 0, "demo-code-errors.html"},
        {"chkHandleExceptions", 0, "demo-exceptions.html"},
        {"txtRetry", 1, "demo-retry.html"},
        {"txtToolTip(2)", 2, "demo-custom-buttons.html"},
        {"optExplicit", 3, "demo-event-layer.html"},
        {"cmdAsync", 4, "demo-window.html"},
        {"cmdClose", 0, "demo-window.html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        Control<QTabWidget>("tabDemo")->setCurrentIndex(c.tab);
        QWidget* control = Control(c.control);
        control->setEnabled(true);
        control->setFocus();
        QTest::keyClick(control, Qt::Key_F1);
        ASSERT_EQ(help::CurrentHelpWindow(), help); // the same window and file
        EXPECT_EQ(help->CurrentPage().fileName().toStdString(), c.page);
    }
}

// ---- The end of the program -------------------------------------------------

// The program run as its main() runs it, with `drive` let loose once the
// window is up; the watchdog ends a run the window failed to end, and a
// window that nobody answers is closed with a failure.
void RunProgram(const testing_support::TempDir& logs, std::function<void()> drive) {
    const testing_support::UnansweredWindows unanswered;
    QTimer::singleShot(0, [&logs, drive = std::move(drive)] {
        goErrorHandler->SetLogPath(logs.path());
        drive();
    });
    bool watchdog = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        watchdog = true;
        if (FDemo* window = FDemo::Loaded()) window->Unload();
    });
    guard.start(20000);
    EXPECT_EQ(MMain::Run(), 0);
    EXPECT_FALSE(watchdog) << "the program did not end";
}

TEST(Program, ClosingTheWindowEndsTheProgramWhateverElseIsOpen) {
    TestApp();
    const struct {
        const char* way;
        std::function<void(FDemo*)> close;
    } ways[] = {
        {"Close", [](FDemo* w) { w->findChild<QPushButton*>("cmdClose")->click(); }},
        {"close box", [](FDemo* w) { w->close(); }},
        {"Escape", [](FDemo* w) { QTest::keyClick(w, Qt::Key_Escape); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        testing_support::TempRegistry registry;
        testing_support::TempDir logs;
        testing_support::ScriptedServices services;
        ASSERT_EQ(testing_support::RegisterServer(testing_support::ServerLibrary("Corvane")),
                  com::S_OK);
        bool replaced = false;
        RunProgram(logs, [&] {
            FDemo* window = FDemo::Loaded();
            // The replacement dialog, once used, stays loaded and hidden;
            // the library's trace window and the help window are shown.
            window->findChild<QPushButton*>("cmdHelp")->click();
            window->findChild<QCheckBox*>("chkReplacement")->setChecked(true);
            window->findChild<QCheckBox*>("chkTrace")->setChecked(true);
            window->findChild<QComboBox*>("cboDrive")->setCurrentIndex(16); // Q
            WhenShown([&] {
                QWidget* dialog = ShownWindow("FError", "Replacement Error Dialogue");
                ASSERT_NE(dialog, nullptr);
                replaced = true;
                dialog->findChild<QPushButton*>("cmdCancel")->click();
            });
            window->findChild<QPushButton*>("cmdChange")->click();
            ASSERT_NE(MMain::goErrorClient->ReplacementDialog(), nullptr);
            ASSERT_NE(ShownWindow("FDiags"), nullptr);
            ASSERT_NE(help::CurrentHelpWindow(), nullptr);
            way.close(window);
        });
        EXPECT_TRUE(replaced);
        EXPECT_EQ(FDemo::Loaded(), nullptr);
        EXPECT_EQ(goErrorHandler, nullptr);
        EXPECT_EQ(MMain::goErrorClient, nullptr);
        EXPECT_EQ(ShownWindow("FDiags"), nullptr);
        EXPECT_EQ(help::CurrentHelpWindow(), nullptr); // its threads stopped with it
        clientkit::SetExceptionFilter(false);
    }
}

// ---- The end of the application ---------------------------------------------

// Seen by the ending process just before it goes.
std::string gLogFolder;

int OpenFilesIn(const std::string& folder) {
    int open = 0;
    DIR* fds = opendir("/proc/self/fd");
    while (dirent* entry = readdir(fds)) {
        char target[4096];
        const std::string link = std::string("/proc/self/fd/") + entry->d_name;
        const ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
        if (n > 0 && std::string(target, n).rfind(folder + "/", 0) == 0) ++open;
    }
    closedir(fds);
    return open;
}

void ReportTheEnd() {
    const std::string log = ReadFile(gLogFolder + "/" + vb::App().EXEName + ".log");
    std::fprintf(stderr, "ended: handler %s, %d files open, %s\n",
                 goErrorHandler ? "kept" : "released", OpenFilesIn(gLogFolder),
                 log.find("Corvane Application End") != std::string::npos ? "logged"
                                                                          : "not logged");
}

using EndApplicationDeathTest = DemoTest;

TEST_F(EndApplicationDeathTest, TheProgramEndsWithTheLibrarysFilesClosed) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A trace file, which the library keeps open while tracing.
    goErrorHandler->SetTracePath(logs.path());
    goErrorHandler->SetTraceFile("CorvaneDemo.trc");
    SetCheck("chkTrace", true);
    SetCheck("chkReplacement", true);
    ASSERT_EQ(OpenFilesIn(logs.path()), 1);
    gLogFolder = logs.path();
    std::at_quick_exit(ReportTheEnd);

    auto* drives = Control<QComboBox>("cboDrive");
    drives->setCurrentIndex(drives->findText("Q"));
    // "I Give Up! Lets Close Down"
    auto giveUp = [this] {
        WhenShown([] {
            ShownWindow("FError", "Replacement Error Dialogue")
                ->findChild<QPushButton*>("cmdAbort")
                ->click();
        });
        Click("cmdChange");
    };
    EXPECT_EXIT(giveUp(), ::testing::ExitedWithCode(0),
                "ended: handler released, 0 files open, logged");
}

} // namespace
} // namespace demotest
