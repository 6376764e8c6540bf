// The development-environment host as the run command starts it: the add-in
// registered with the environment by "Enlistor /vb6", the sample group
// open, the add-in listed and loaded through COM at start; its Add-Ins item
// opens the add-in's main window.

#include "forms/QtApp.h"
#include "platform/com/Activation.h"
#include "platform/registry/Registry.h"
#include "platform/vbide/host/HostWindow.h"
#include "platform/vbide/registration/AddInRegistrations.h"
#include "platform/vbide/registration/Installation.h"
#include "support/RegisterServer.h"
#include "support/ScriptedServices.h"
#include "support/TempDir.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

QWidget* TopLevel(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name)) return w;
    return nullptr;
}

QAction* AddInsItem(QMainWindow& window, const QString& caption) {
    for (QAction* menu : window.menuBar()->actions())
        if (menu->menu() && menu->text() == "&Add-Ins")
            for (QAction* item : menu->menu()->actions())
                if (item->text() == caption) return item;
    return nullptr;
}

// Runs the registration utility, a program of its own, in this test's store
// (its environment carries CORVANE_REGISTRY); its exit status, or -1.
int RunEnlistor(const QStringList& arguments) {
    QProcess enlistor;
    enlistor.start(ENLISTOR, arguments);
    if (!enlistor.waitForFinished(60000)) {
        enlistor.kill();
        enlistor.waitForFinished();
        return -1;
    }
    return enlistor.exitStatus() == QProcess::NormalExit ? enlistor.exitCode() : -1;
}

TEST(Host, TheAddInEnlistorRegisteredLoadsAndItsAddInsItemOpensItsMainWindow) {
    TestApp();
    testing_support::TempRegistry registry;
    testing_support::ScriptedServices services;
    ASSERT_EQ(testing_support::RegisterServer(LIBRARY_Corvane), com::S_OK);
    ASSERT_EQ(testing_support::RegisterServer(LIBRARY_CorvaneA), com::S_OK);
    ASSERT_EQ(testing_support::RegisterServer(LIBRARY_Rizovar), com::S_OK);
    ASSERT_EQ(RunEnlistor({"/vb6"}), 0);

    // The host's own set-up records the installed version, as its installer
    // would; the add-in is listed with its friendly name.
    ASSERT_EQ(vbide::RecordInstallation(), 0);
    win::HKEY installed = 0;
    ASSERT_EQ(win::RegOpenKeyEx(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Visual Basic\\6.0",
                                0, win::KEY_QUERY_VALUE, &installed),
              win::ERROR_SUCCESS);
    win::RegCloseKey(installed);
    const auto listed = vbide::ReadAddInRegistrations();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].progId, "CorvaneRizovar.Connect");
    EXPECT_EQ(listed[0].description, "Corvane Rizovar");
    EXPECT_TRUE(listed[0].loadAtStartup);

    {
        vbide::Environment vbe;
        vbe.AddInsList().SetReader([] { return vbide::ReadAddInRegistrations(); });
        vbide::HostWindow window(vbe);
        window.Open(SAMPLES "/Sample.vbg");
        window.show();
        window.StartAddIns();
        QApplication::processEvents(); // the window shows the add-in's command bars

        auto* messages = window.findChild<QPlainTextEdit*>("Messages");
        ASSERT_NE(messages, nullptr);
        EXPECT_EQ(messages->toPlainText(), "");
        EXPECT_TRUE(vbe.Addins().Item("CorvaneRizovar.Connect").Connect());
        auto* toolbar = window.findChild<QToolBar*>("Corvane");
        ASSERT_NE(toolbar, nullptr);
        ASSERT_EQ(toolbar->actions().size(), 1);
        EXPECT_EQ(toolbar->actions()[0]->toolTip(), "Corvane Rizovar...");
        EXPECT_FALSE(toolbar->actions()[0]->icon().isNull());

        QAction* item = AddInsItem(window, "Corvane Rizovar...");
        ASSERT_NE(item, nullptr);
        QString title;
        bool modal = false;
        QTimer::singleShot(0, [&] {
            QWidget* main = TopLevel("FMain");
            ASSERT_NE(main, nullptr);
            title = main->windowTitle();
            modal = main->isVisible() && main->isModal();
            main->hide();
        });
        item->trigger(); // returns once the main window is closed
        EXPECT_EQ(title, "Corvane Rizovar");
        EXPECT_TRUE(modal);
        EXPECT_EQ(messages->toPlainText(), "");
        EXPECT_TRUE(services.boxes().empty());

        window.close(); // the add-in is disconnected and stores its toolbar
    }
    win::HKEY key = 0;
    ASSERT_EQ(win::RegOpenKeyEx(win::HKEY_CURRENT_USER,
                                "Software\\Mirrowen\\Corvane\\Rizovar\\IDEToolBar", 0,
                                win::KEY_READ, &key),
              win::ERROR_SUCCESS);
    win::DWORD type = 0, value = 0, size = sizeof value;
    EXPECT_EQ(win::RegQueryValueEx(key, "Position", nullptr, &type,
                                   reinterpret_cast<win::BYTE*>(&value), &size),
              win::ERROR_SUCCESS);
    EXPECT_EQ(value, 1u); // docked at the top
    win::RegCloseKey(key);
    EXPECT_EQ(TopLevel("FMain"), nullptr);
}

} // namespace
