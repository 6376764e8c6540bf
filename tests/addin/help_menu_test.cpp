// The Help menu's commands: each reaches the help window at its pane or
// topic, the help items follow the help file's presence, the web command
// opens the project's address through the desktop, and the About box
// shows the add-in's texts and closes every way a user closes it.

#include "DialogFixture.h"
#include "addin/MHelpMenu.h"
#include "engine/Resources.h"
#include "platform/help/HelpWindow.h"
#include "platform/help/HtmlHelp.h"
#include "platform/vb/Ansi.h"
#include "platform/vb/App.h"
#include "support/BuildFiles.h"
#include "support/OpenedUrls.h"
#include "util/Addresses.h"

#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <filesystem>

namespace dialogtest {
namespace {

class HelpMenuTest : public DialogTest {
protected:
    HelpMenuTest() { MXHTMLHelp::HelpFile(testing_support::BuiltHelpFile()); }

    static help::HelpWindow* Window() { return help::CurrentHelpWindow(); }
    static QString Page() { return Window()->CurrentPage().fileName(); }
    static int Pane() { return Window()->findChild<QTabWidget*>("panes")->currentIndex(); }
};

TEST_F(HelpMenuTest, EachCommandReachesTheHelpWindowAtItsPlace) {
    MHelpMenu::ShowSupport();
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->parentWidget(), &mainWindow);
    EXPECT_EQ(Page(), "support.html"); // context 1800
    EXPECT_EQ(Pane(), 0);
    MHelpMenu::ShowIndex();
    EXPECT_EQ(Pane(), 1);
    MHelpMenu::ShowSearch();
    EXPECT_EQ(Pane(), 2);
    MHelpMenu::ShowContents();
    EXPECT_EQ(Pane(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(Page(), QString("index.html"), 10000);
}

TEST_F(HelpMenuTest, HelpItemsFollowTheHelpFile) {
    const std::string copy = dir.file("Corvane.qch");
    std::filesystem::copy_file(testing_support::BuiltHelpFile(), copy);
    MXHTMLHelp::HelpFile(copy);
    EXPECT_TRUE(MHelpMenu::HelpItemsEnabled());
    std::filesystem::rename(copy, copy + ".away");
    EXPECT_FALSE(MHelpMenu::HelpItemsEnabled());
    std::filesystem::create_directory(copy); // a folder of that name is no help file
    EXPECT_FALSE(MHelpMenu::HelpItemsEnabled());
    std::filesystem::remove(copy);
    std::filesystem::rename(copy + ".away", copy); // restored while the window is open
    EXPECT_TRUE(MHelpMenu::HelpItemsEnabled());
}

TEST_F(HelpMenuTest, WebCommandOpensTheProjectsAddressThroughTheDesktop) {
    testing_support::OpenedUrls opened;
    MHelpMenu::OpenWebSite(&mainWindow);
    ASSERT_EQ(opened.urls().size(), 1u);
    EXPECT_EQ(opened.urls()[0], QUrl(addresses::kWebAddress));
    EXPECT_EQ(opened.urls()[0].scheme(), "https");
}

TEST_F(HelpMenuTest, AboutBoxShowsTheAddInsTextsAndClosesEveryWay) {
    vb::App().FileDescription = "Corvane Rizovar 3.1";
    vb::App().LegalCopyright = "Copyright Mirrowen";
    const std::function<void(QWidget&)> closers[] = {
        [](QWidget& box) { Click(box, "cmdOK"); },
        [](QWidget& box) { QTest::keyClick(&box, Qt::Key_Return); },
        [](QWidget& box) { box.close(); },
        [](QWidget& box) { // as the error client ends the add-in
            box.hide();
            box.deleteLater();
        },
        [](QWidget& box) { delete &box; },
    };
    for (const auto& close : closers) {
        WhenShown("FAbout", [&](QWidget& box) {
            EXPECT_EQ(box.windowTitle(), "About Corvane");
            EXPECT_EQ(Child<QLabel>(box, "lblVersion")->text(), "Corvane Rizovar 3.1");
            EXPECT_EQ(Child<QLabel>(box, "lblLegal")->text(), "Copyright Mirrowen");
            EXPECT_EQ(Child<QLabel>(box, "lblWarning")->text(), vb::ToQString(LoadResString(900)));
            EXPECT_FALSE(Child<QLabel>(box, "Image1")->pixmap().isNull());
            close(box);
        });
        MHelpMenu::ShowAbout();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Existing("FAbout"), nullptr);
    }
}

} // namespace
} // namespace dialogtest
