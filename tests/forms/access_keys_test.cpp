// The keys of a form: an access key two things share does the same each
// time it is pressed, and a tab strip's pages follow Ctrl+Tab, Ctrl+Shift+Tab
// and the arrow keys.

#include "forms/QtApp.h"
#include "platform/forms/Form.h"
#include "platform/forms/TabStrip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A window like the main window and the Rules dialog: a menu bar, a tab
// strip, and controls above and below it.
class SharedKeys : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        form.SetLaysOutItself(true);
        auto* bar = new QMenuBar(&form);
        rules = bar->addMenu(QStringLiteral("&Rules"));
        rules->addAction(QStringLiteral("&Define Rules..."));
        props = bar->addMenu(QStringLiteral("&Properties"));
        props->addAction(QStringLiteral("&Copy Suggested..."));
        props->menuAction()->setEnabled(false); // no template open
        auto* layout = new QVBoxLayout(&form);
        layout->setMenuBar(bar);
        shorter = new QCheckBox(QStringLiteral("Procedures s&horter than"), &form);
        layout->addWidget(shorter);
        tracing = new QLabel(QStringLiteral("Tra&cing"), &form);
        trace = new QComboBox(&form);
        tracing->setBuddy(trace);
        layout->addWidget(tracing);
        layout->addWidget(trace);
        hidden = new QLabel(QStringLiteral("&Results Font"), &form); // on a hidden page
        hiddenBox = new QComboBox(&form);
        hidden->setBuddy(hiddenBox);
        hidden->hide();
        hiddenBox->hide();
        strip = new forms::TabStrip(&form);
        strip->setMinimumHeight(60);
        strip->Add(0, QStringLiteral("Results"), QStringLiteral("&Results"));
        strip->Add(0, QStringLiteral("Properties"), QStringLiteral("&Properties"));
        strip->Add(0, QStringLiteral("Code"), QStringLiteral("&Code"));
        strip->Add(0, QStringLiteral("Other"), QStringLiteral("&Other"));
        layout->addWidget(strip);
        help = new QPushButton(QStringLiteral("&Help"), &form);
        layout->addWidget(help);
        QObject::connect(help, &QPushButton::clicked, [this] { ++helpClicks; });
        form.resize(600, 400); // every tab in view
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        help->setFocus();
    }
    void TearDown() override { CloseMenu(); }

    // Closes a dropped-down menu, and the form is the active window again.
    void CloseMenu() {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup) return;
        popup->close();
        QTest::qWait(10); // the platform's activation of the menu and back
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // Presses Alt and `key` where the keyboard is.
    static void Press(Qt::Key key) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, Qt::AltModifier);
    }
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    // Made once the application is.
    std::unique_ptr<forms::Form> made = (TestApp(), std::make_unique<forms::Form>("FKeys"));
    forms::Form& form = *made;
    QMenu* rules = nullptr;
    QMenu* props = nullptr;
    QCheckBox* shorter = nullptr;
    QLabel* tracing = nullptr;
    QComboBox* trace = nullptr;
    QLabel* hidden = nullptr;
    QComboBox* hiddenBox = nullptr;
    forms::TabStrip* strip = nullptr;
    QPushButton* help = nullptr;
    int helpClicks = 0;
};

TEST_F(SharedKeys, EachPressOfASharedAccessKeyDoesTheSame) {
    const int kPresses = 4;
    strip->Select(QStringLiteral("Code"));
    // A menu title wins over a tab: its menu drops down each time.
    for (int i = 0; i < kPresses; ++i) {
        SCOPED_TRACE(i);
        Press(Qt::Key_R);
        EXPECT_EQ(QApplication::activePopupWidget(), rules);
        EXPECT_EQ(strip->SelectedKey(), "Code");
        CloseMenu();
        help->setFocus();
    }
    // A disabled menu leaves its key to the tab.
    for (int i = 0; i < kPresses; ++i) {
        SCOPED_TRACE(i);
        strip->Select(QStringLiteral("Other"));
        Press(Qt::Key_P);
        EXPECT_EQ(strip->SelectedKey(), "Properties");
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
    // A control wins over a tab: the label hands the focus to its list.
    for (int i = 0; i < kPresses; ++i) {
        SCOPED_TRACE(i);
        help->setFocus();
        Press(Qt::Key_C);
        EXPECT_EQ(QApplication::focusWidget(), trace);
        EXPECT_EQ(strip->SelectedKey(), "Properties");
    }
    // Of two controls, the first in the tab order: the check box is checked
    // and cleared in turn, the button below is never pressed.
    for (int i = 0; i < kPresses; ++i) {
        SCOPED_TRACE(i);
        Press(Qt::Key_H);
        QTest::qWait(200); // the button's animated click
        EXPECT_EQ(shorter->isChecked(), i % 2 == 0);
        EXPECT_EQ(helpClicks, 0);
    }
    // What is hidden has no access key: the tab takes it.
    strip->Select(QStringLiteral("Code"));
    Press(Qt::Key_R);
    CloseMenu();
    rules->menuAction()->setEnabled(false);
    for (int i = 0; i < kPresses; ++i) {
        SCOPED_TRACE(i);
        strip->Select(QStringLiteral("Code"));
        Press(Qt::Key_R);
        EXPECT_EQ(strip->SelectedKey(), "Results");
        EXPECT_NE(QApplication::focusWidget(), hiddenBox);
    }
}

TEST_F(SharedKeys, CtrlTabAndTheArrowKeysSwitchThePages) {
    strip->Select(QStringLiteral("Code"));
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* selected;
    } presses[] = {
        {Qt::Key_Tab, Qt::ControlModifier, "Other"},
        {Qt::Key_Tab, Qt::ControlModifier, "Results"}, // round to the first
        {Qt::Key_Tab, Qt::ControlModifier, "Properties"},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "Results"},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "Other"}, // round to the last
    };
    for (const auto& p : presses) {
        Press(p.key, p.modifiers);
        EXPECT_EQ(strip->SelectedKey(), p.selected);
        EXPECT_EQ(QApplication::focusWidget(), help); // from anywhere in the window
    }

    // A click on a tab gives the strip the focus; the arrows then move along.
    auto* tabs = strip->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_EQ(strip->SelectedKey(), "Properties");
    EXPECT_EQ(QApplication::focusWidget(), tabs);
    Press(Qt::Key_Right, Qt::NoModifier);
    EXPECT_EQ(strip->SelectedKey(), "Code");
    Press(Qt::Key_Left, Qt::NoModifier);
    Press(Qt::Key_Left, Qt::NoModifier);
    EXPECT_EQ(strip->SelectedKey(), "Results");

    // A hidden strip takes none of them.
    strip->hide();
    help->setFocus();
    Press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(strip->SelectedKey(), "Results");
}

} // namespace
