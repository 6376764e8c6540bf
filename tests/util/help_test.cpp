#include "forms/QtApp.h"
#include "platform/help/HelpWindow.h"
#include "platform/help/HtmlHelp.h"
#include "runtime/client/ErrorBlock.h"
#include "support/BuildFiles.h"
#include "support/TempDir.h"
#include "util/ApiHandler.h"
#include "util/ui/MXHTMLHelp.h"

#include <QDialog>
#include <QHelpEngine>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

class HelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        goErrorHandler = &handler;
        MXHTMLHelp::HelpFile(testing_support::BuiltHelpFile());
        MXHTMLHelp::ghWndOwner = &owner;
    }
    void TearDown() override {
        MXHTMLHelp::ghWndOwner = nullptr;
        goErrorHandler = nullptr;
    }
    static help::HelpWindow* Window() { return help::CurrentHelpWindow(); }
    static QString Page() { return Window()->CurrentPage().fileName(); }
    static int Pane() { return Window()->findChild<QTabWidget*>("panes")->currentIndex(); }

    QApplication& app = TestApp();
    ApiHandler handler;
    QWidget owner;
};

TEST_F(HelpTest, HelpExistsOnlyForAFile) {
    EXPECT_TRUE(MXHTMLHelp::HelpExists());
    testing_support::TempDir dir;
    for (const vb::String& missing : {vb::String(), dir.path(), dir.file("Corvane.qch")}) {
        MXHTMLHelp::HelpFile(missing);
        EXPECT_FALSE(MXHTMLHelp::HelpExists()) << missing;
    }
}

TEST_F(HelpTest, EveryContextTheWindowsUseHasATopic) {
    MXHTMLHelp::ShowHelpTOC(1000);
    ASSERT_NE(Window(), nullptr);
    const int contexts[] = {1000, 1010, 1020, 1030, 1040, 1050, 1060, 1070, 1800, 2000, 2100,
                            2300, 2400, 2710, 2720, 2730, 2740, 2750, 2800, 8000, 9000, 9010,
                            9120, 9130, 9140, 9150, 9160, 9170, 9180, 9190, 9200, 9210};
    for (int context : contexts)
        EXPECT_EQ(Window()->Engine()->documentsForIdentifier(QString::number(context)).size(), 1)
            << context;
}

TEST_F(HelpTest, ContextOpensItsTopicBesideTheContents) {
    MXHTMLHelp::ShowHelpTOC(2400);
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_EQ(Window()->parentWidget(), &owner);
    EXPECT_EQ(Page(), "print.html");
    EXPECT_EQ(Pane(), 0);
    MXHTMLHelp::ShowHelpIndex();
    EXPECT_EQ(Pane(), 1);
    EXPECT_EQ(Page(), "print.html");
}

TEST_F(HelpTest, UnknownContextShowsTheContentsPage) {
    for (int context : {0, 4242}) {
        MXHTMLHelp::ShowHelpTOC(1010);
        ASSERT_EQ(Page(), "menu-file.html");
        MXHTMLHelp::ShowHelpTOC(context);
        EXPECT_EQ(Pane(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(Page(), QString("index.html"), 10000);
    }
}

TEST_F(HelpTest, SearchPaneFindsAWord) {
    MXHTMLHelp::ShowHelpSearch();
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Pane(), 2);
    QSignalSpy searched(Window(), &help::HelpWindow::Searched);
    auto* query = Window()->findChild<QHelpSearchQueryWidget*>("searchQuery");
    ASSERT_NE(query, nullptr);
    query->setSearchInput("firewall");
    auto* button = query->findChild<QPushButton*>();
    ASSERT_NE(button, nullptr);
    button->click();
    ASSERT_TRUE(searched.wait(20000));
    EXPECT_EQ(searched.takeFirst().at(0).toInt(), 1);
    const auto results = Window()->Engine()->searchEngine()->searchResults(0, 10);
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results.first().url().fileName(), "rules-boundary.html");
}

TEST_F(HelpTest, MissingHelpFileShowsNothing) {
    testing_support::TempDir dir;
    EXPECT_FALSE(help::HtmlHelp(nullptr, dir.file("none.qch"), help::HH_DISPLAY_TOC, 0));
    MXHTMLHelp::HelpFile(dir.file("none.qch"));
    MXHTMLHelp::ShowHelpTOC(1000); // no error either
    EXPECT_TRUE(handler.calls.end() ==
                std::find_if(handler.calls.begin(), handler.calls.end(),
                             [](const std::string& c) { return c.rfind("handle", 0) == 0; }));
}

// A help window opened before a modal dialog takes the mouse and the
// keyboard while the dialog is shown, and a dialog shown from that dialog
// lets it take them in turn. It belongs to each dialog on Qt's side only:
// it stays its owner's window, so the window system never keeps it above
// the dialog, and it is still shown when the dialogs close.
TEST_F(HelpTest, AnOpenHelpWindowTakesInputWhateverModalDialogIsShown) {
    owner.show();
    MXHTMLHelp::ShowHelpTOC(2400);
    ASSERT_NE(Window(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    QPointer<help::HelpWindow> window = Window();

    // What a user does in the help window while `dialog` is shown.
    const auto use = [&](QDialog& dialog) {
        EXPECT_TRUE(
            QTest::qWaitFor(
                [&] { return window->windowHandle()->transientParent() == dialog.windowHandle(); },
                2000) &&
            QTest::qWaitForWindowExposed(window));
        EXPECT_EQ(window->parentWidget(), &owner);
        // Through the window system's input, which a blocked window does
        // not get.
        QTabBar* tabs = window->findChild<QTabWidget*>("panes")->tabBar();
        const int other = tabs->currentIndex() == 1 ? 2 : 1;
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          tabs->mapTo(window.data(), tabs->tabRect(other).center()));
        EXPECT_EQ(tabs->currentIndex(), other);
        tabs->setCurrentIndex(1);
        auto* filter = window->findChild<QLineEdit*>("indexFilter");
        filter->clear();
        filter->setFocus();
        for (const char c : std::string("firewall"))
            QTest::keyClick(window->windowHandle(), c);
        EXPECT_EQ(filter->text(), "firewall");
    };
    QDialog first(&owner);
    QDialog second(&first);
    QTimer::singleShot(0, [&] {
        use(first);
        QTimer::singleShot(0, [&] {
            use(second);
            second.reject();
        });
        second.exec();
        EXPECT_EQ(window->windowHandle()->transientParent(), first.windowHandle());
        first.reject();
    });
    first.exec();
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(window->parentWidget(), &owner);
    EXPECT_EQ(window->windowHandle()->transientParent(), owner.windowHandle());
    EXPECT_TRUE(window->isVisible());
}

} // namespace
