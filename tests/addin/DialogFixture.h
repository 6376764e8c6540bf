#pragma once
// What the tests of the add-in's dialogs share: an application, a registry
// store of their own, a handler that checks system-call results, scripted
// services and a way to act on a dialog once it is shown, as a user would.

#include "forms/QtApp.h"
#include "platform/forms/Screen.h"
#include "runtime/client/ErrorBlock.h"
#include "support/ScriptedServices.h"
#include "support/TempDir.h"
#include "templates/MRules.h"
#include "templates/TemplateHarness.h"
#include "util/ApiHandler.h"
#include "util/ui/MXHTMLHelp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace dialogtest {

class DialogTest : public ::testing::Test {
protected:
    DialogTest() {
        goErrorHandler = &handler;
        // No help file unless a test names the real one.
        MXHTMLHelp::HelpFile(dir.file("missing.qch"));
        MXHTMLHelp::ghWndOwner = &mainWindow;
    }
    ~DialogTest() override {
        MXHTMLHelp::ghWndOwner = nullptr;
        goErrorHandler = nullptr;
    }

    // The value tables and the rules as the dialogs read them, with no
    // template file open: each template list holds "(none)" alone.
    static void UseRulesWithoutTemplates() {
        harness::FillValueTables();
        auto none = std::make_shared<CXLookup>();
        none->Add("(none)", 0);
        MRizovar::goLookupModTemplates = none;
        MRizovar::goLookupProcTemplates = none;
        MRules::Initialize();
    }

    // The shown top-level window of that name, or nullptr.
    static QWidget* Shown(const QString& name) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible()) return w;
        return nullptr;
    }
    // Any window of that name that still exists, shown or not.
    static QWidget* Existing(const QString& name) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name) return w;
        return nullptr;
    }

    // Runs `act` on the window of that name as soon as it is shown, from the
    // event loop of its modal display. The window must be shown.
    static void WhenShown(const QString& name, std::function<void(QWidget&)> act) {
        QTimer::singleShot(0, [name, act] {
            QWidget* w = Shown(name);
            ASSERT_NE(w, nullptr) << name.toStdString() << " is not shown";
            act(*w);
        });
    }

    template <class W> static W* Child(QWidget& form, const QString& name) {
        W* w = form.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    static void Click(QWidget& form, const QString& button) {
        Child<QAbstractButton>(form, button)->click();
    }

    QApplication& app = TestApp();
    // Stands for the main window, which owns the help window: a help window
    // goes with it, its search indexing stopped, at the end of each test.
    QWidget mainWindow;
    testing_support::TempDir dir;
    testing_support::TempRegistry store;
    testing_support::ScriptedServices services;
    ApiHandler handler;
};

} // namespace dialogtest
