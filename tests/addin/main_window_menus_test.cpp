// The main window's print, options and help commands: the reports of what
// is selected, the toolbar's Print button once the printers are gone, the
// page setup owned by the window, the chosen fonts on the panes, and every
// Help command reaching the help viewer at its place.

#include "MainWindowFixture.h"
#include "addin/MOptions.h"
#include "platform/forms/WidgetServices.h"
#include "platform/help/HelpWindow.h"
#include "platform/help/HtmlHelp.h"
#include "platform/vb/App.h"
#include "support/BuildFiles.h"
#include "support/OpenedUrls.h"
#include "util/Addresses.h"

#include <QCheckBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFontDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace mainwin_test {
namespace {

class MainWindowMenus : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        MOptions::Initialize();
    }
    void TearDown() override {
        MXRegistry::CloseRegKey(MOptions::ghOptionsKey);
        MXRegistry::CloseRegKey(MOptions::ghPageSetupKey);
        MainWindowTest::TearDown();
    }
    void StartShop() {
        OpenProjects("fixtures/Shop.vbg");
        Start();
        ASSERT_EQ(probe.TemplateState(), 1);
    }
    // Runs `act` on the shown window of that name from its modal loop.
    static void Answer(const char* name, std::function<void(QWidget&)> act) {
        QTimer::singleShot(0, [name, act] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String(name) && w->isVisible()) return act(*w);
            ADD_FAILURE() << name << " is not shown";
        });
    }
    testing_support::RecordingPrinter& Printer() {
        return dynamic_cast<testing_support::RecordingPrinter&>(printing::Printer());
    }
    // The bold titles of each printed document (project and components).
    std::vector<std::vector<std::string>> Titles() {
        std::vector<std::vector<std::string>> documents;
        for (const auto& pages : Printer().documents) {
            std::vector<std::string> titles;
            for (const auto& page : pages)
                for (const printing::PrintedText& t : page)
                    if (t.bold && t.text.find(" - ") != std::string::npos) titles.push_back(t.text);
            documents.push_back(titles);
        }
        return documents;
    }
    static QFont PaneFont(Scroller* pane) { return pane->findChild<QPlainTextEdit*>()->font(); }

    // The page of the help topic that F1 in `control` opens.
    static std::string TopicAfterF1(QWidget* control) {
        if (!control) return "no control";
        if (help::HelpWindow* window = help::CurrentHelpWindow())
            window->ShowContext(8000); // another topic first
        QTest::keyClick(control, Qt::Key_F1);
        help::HelpWindow* window = help::CurrentHelpWindow();
        return window ? window->CurrentPage().fileName().toStdString() : "no help";
    }
    // Makes `window` the active one, as a click on it would.
    static void Activate(QWidget* window) {
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // Presses `key` where the keyboard is.
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::AltModifier) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    // The menu dropped down, closed again; nullptr when none is.
    static QWidget* DroppedDownMenu(QWidget* window) {
        QWidget* popup = QApplication::activePopupWidget();
        if (popup) {
            popup->close();
            QTest::qWait(10); // the platform's activation of the menu and back
            Activate(window);
        }
        return popup;
    }
};

// The module's report is offered only while a module is selected, and
// prints the component selected in the tree.
TEST_F(MainWindowMenus, PrintReportsWhatIsSelected) {
    StartShop();
    probe.NodeClick(Node("CItem"));
    Answer("FPrintOption", [](QWidget& f) {
        EXPECT_EQ(f.parentWidget(), nullptr);
        f.findChild<QCheckBox*>("chkProcSettings")->setChecked(true);
        EXPECT_TRUE(f.findChild<QRadioButton*>("optProcSettingsModule")->isEnabled());
        f.findChild<QPushButton*>("cmdOK")->click();
    });
    Menu("mnuFilePrint");
    EXPECT_EQ(Titles(), (std::vector<std::vector<std::string>>{
                            {"Shop - Standard EXE", "CItem -  Class Module"}}));

    probe.NodeClick(Node("ShopLib"));
    Answer("FPrintOption", [](QWidget& f) {
        f.findChild<QCheckBox*>("chkProcSettings")->setChecked(true);
        EXPECT_FALSE(f.findChild<QRadioButton*>("optProcSettingsModule")->isEnabled());
        EXPECT_TRUE(f.findChild<QRadioButton*>("optProcSettingsProject")->isChecked());
        f.findChild<QCheckBox*>("chkProjectSummary")->setChecked(true);
        f.findChild<QPushButton*>("cmdOK")->click();
    });
    Menu("mnuFilePrint");
    ASSERT_EQ(Printer().documents.size(), 3u); // the summary first, then the project
    EXPECT_EQ(Titles()[2].front(), "ShopLib - ActiveX DLL");
    EXPECT_EQ(Titles()[2].size(), 7u);
    EXPECT_EQ(probe.EventDepth(), 0);
}

// The toolbar's Print button, still enabled from before the printers went:
// nothing shows or prints, and the print commands end up disabled.
TEST_F(MainWindowMenus, PrintWithoutPrintersDisablesThePrintCommands) {
    StartShop();
    ASSERT_TRUE(probe.button(1)->isEnabled());
    printing::InstallPrinters({});
    bool shown = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "FPrintOption" && w->isVisible()) {
                shown = true;
                w->close();
            }
    });
    probe.ButtonDown(1, 10, 10);
    probe.ButtonUp(1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown);
    EXPECT_FALSE(probe.item("mnuFilePrint")->isEnabled());
    EXPECT_FALSE(probe.button(1)->isEnabled());
    EXPECT_EQ(probe.EventDepth(), 0);
}

TEST_F(MainWindowMenus, PageSetupIsTheWindowsAndStoresTheMargins) {
    StartShop();
    QTimer::singleShot(0, [this] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->parentWidget(), probe.form());
        dialog->findChild<QDoubleSpinBox*>("txtLeft")->setValue(1);
        dialog->accept();
    });
    Menu("mnuFilePageSetup");
    EXPECT_EQ(MOptions::glLeftMargin, 1000);
    EXPECT_EQ(MXRegistry::GetRegLong(MOptions::ghPageSetupKey, "Left Margin", 0), 1000);
    EXPECT_EQ(probe.EventDepth(), 0);
}

// The fonts chosen in the Options dialog reach the code box and both log
// panes on OK, in whole points; Cancel leaves the panes as they are.
TEST_F(MainWindowMenus, OptionsApplyTheChosenFontsToThePanes) {
    StartShop();
    const auto choose = [](QWidget& form, int i, const QFont& font) {
        QTimer::singleShot(0, [font] {
            auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->setCurrentFont(font);
            dialog->accept();
        });
        form.findChild<QPushButton*>(forms::ArrayName("cmdFont", i))->click();
    };
    QFont serif("DejaVu Serif");
    serif.setPointSizeF(13.5);
    serif.setBold(true);
    QFont mono("DejaVu Sans Mono");
    mono.setPointSize(11);
    mono.setItalic(true);
    const QFont before = PaneFont(probe.results());

    Answer("FOptions", [&](QWidget& f) {
        choose(f, 1, serif);
        f.findChild<QPushButton*>("cmdCancel")->click();
    });
    Menu("mnuToolsOptions");
    EXPECT_EQ(PaneFont(probe.results()), before);
    EXPECT_EQ(forms::ScreenMousePointer(), forms::vbDefault);

    Answer("FOptions", [&](QWidget& f) {
        choose(f, 0, mono);
        choose(f, 1, serif);
        choose(f, 2, mono);
        f.findChild<QPushButton*>("cmdOK")->click();
    });
    Menu("mnuToolsOptions");
    const QFont results = PaneFont(probe.results());
    EXPECT_EQ(results.family(), "DejaVu Serif");
    EXPECT_EQ(results.pointSize(), 14); // 13.5 stored as a whole number, to the even one
    EXPECT_TRUE(results.bold());
    for (const QFont& font : {probe.code()->font(), PaneFont(probe.errors())}) {
        EXPECT_EQ(font.family(), "DejaVu Sans Mono");
        EXPECT_EQ(font.pointSize(), 11);
        EXPECT_TRUE(font.italic());
        EXPECT_FALSE(font.bold());
    }
    EXPECT_EQ(forms::ScreenMousePointer(), forms::vbDefault);
}

// Each Help command reaches the help window, owned by the main window, at
// its pane or topic; the web command opens the project's address.
TEST_F(MainWindowMenus, HelpCommandsReachTheHelpViewerWithTheirContext) {
    MXHTMLHelp::HelpFile(testing_support::BuiltHelpFile());
    StartShop();
    const auto pane = [] {
        return help::CurrentHelpWindow()->findChild<QTabWidget*>("panes")->currentIndex();
    };
    probe.menu("mnuHelp")->aboutToShow();
    for (const char* item : {"mnuHelpTopics", "mnuHelpIndex", "mnuHelpSearch", "mnuHelpSupport"})
        EXPECT_TRUE(probe.item(item)->isEnabled()) << item;
    Menu("mnuHelpSupport");
    ASSERT_NE(help::CurrentHelpWindow(), nullptr);
    EXPECT_EQ(help::CurrentHelpWindow()->parentWidget(), probe.form());
    EXPECT_EQ(help::CurrentHelpWindow()->CurrentPage().fileName(), "support.html"); // 1800
    EXPECT_EQ(pane(), 0);
    Menu("mnuHelpIndex");
    EXPECT_EQ(pane(), 1);
    Menu("mnuHelpSearch");
    EXPECT_EQ(pane(), 2);

    testing_support::OpenedUrls opened;
    Menu("mnuHelpWeb");
    EXPECT_EQ(opened.urls(), (std::vector<QUrl>{QUrl(addresses::kWebAddress)}));

    bool about = false;
    Answer("FAbout", [&](QWidget& box) {
        about = true;
        box.findChild<QPushButton*>("cmdOK")->click();
    });
    Menu("mnuHelpAbout");
    EXPECT_TRUE(about);

    // The help file gone: the help items are disabled, the other two not.
    MXHTMLHelp::HelpFile(File("missing.qch"));
    probe.menu("mnuHelp")->aboutToShow();
    for (const char* item : {"mnuHelpTopics", "mnuHelpIndex", "mnuHelpSearch", "mnuHelpSupport"})
        EXPECT_FALSE(probe.item(item)->isEnabled()) << item;
    EXPECT_FALSE(probe.button(6)->isEnabled());
    EXPECT_TRUE(probe.item("mnuHelpWeb")->isEnabled());
    EXPECT_TRUE(probe.item("mnuHelpAbout")->isEnabled());
}

// F1 opens the topic of the focused control's help context, else of the
// frame or page around it, else of the window: in the main window, in each
// of its menus while it is open, and in every dialog its commands show.
TEST_F(MainWindowMenus, F1OpensTheTopicOfWhatHasTheKeyboardInEveryWindow) {
    MXHTMLHelp::HelpFile(testing_support::BuiltHelpFile());
    vb::App().HelpFile = testing_support::BuiltHelpFile(); // as the start-up sets it
    StartShop();

    EXPECT_EQ(TopicAfterF1(probe.tree()), "main-window.html");
    const std::pair<const char*, const char*> menus[] = {
        {"mnuFile", "menu-file.html"},        {"mnuView", "menu-view.html"},
        {"mnuSelect", "menu-select.html"},    {"mnuRules", "menu-rules.html"},
        {"mnuProps", "menu-properties.html"}, {"mnuTools", "menu-tools.html"},
        {"mnuHelp", "menu-help.html"}};
    for (const auto& [name, topic] : menus) {
        QMenu* menu = probe.menu(name);
        menu->popup(probe.form()->mapToGlobal(QPoint(10, 10)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu)) << name;
        EXPECT_EQ(TopicAfterF1(menu), topic) << name;
        menu->close();
    }

    // Each dialog, asked from one of its controls; the Rules dialog from a
    // control on its first page and on its fourth, and from its tab strip.
    const struct {
        const char* item;
        const char* form;
        const char* control;
        int tab; // the Rules dialog's page, from 0
        const char* topic;
    } dialogs[] = {
        {"mnuToolsOptions", "FOptions", "cmdOK", -1, "options.html"},
        {"mnuFilePrint", "FPrintOption", "cmdCancel", -1, "print.html"},
        {"mnuPropsCopySuggest", "FCopySuggest", "cmdCancel", -1, "scope-pending.html"},
        {"mnuToolsApplyPending", "FApplyPending", "cmdCancel", -1, "scope-apply.html"},
        {"mnuRulesDefine", "FRules", "cboModTemplate", 0, "rules-defaults.html"},
        {"mnuRulesDefine", "FRules", "optAction(0)", 3, "rules-line-numbering.html"},
        {"mnuRulesDefine", "FRules", "tabOption", 4, "rules-general.html"},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(std::string(d.form) + " " + d.control);
        std::string topic = "not shown";
        Answer(d.form, [&](QWidget& form) {
            if (d.tab >= 0) form.findChild<QTabBar*>("tabOption")->setCurrentIndex(d.tab);
            topic = TopicAfterF1(form.findChild<QWidget*>(d.control));
            form.findChild<QPushButton*>("cmdCancel")->click();
        });
        Menu(d.item);
        EXPECT_EQ(topic, d.topic);
    }
    probe.NodeClick(Node("CItem")); // Custom Select works on the procedure list
    std::string topic = "not shown";
    Answer("FSelectCustom", [&](QWidget& form) {
        topic = TopicAfterF1(form.findChild<QWidget*>("txtPattern"));
        form.findChild<QPushButton*>("cmdCancel")->click();
    });
    probe.menu("mnuSelect")->aboutToShow(); // enabled for the procedure list
    Menu("mnuSelectCustom");
    EXPECT_EQ(topic, "custom-select.html");

    // Page setup has the topic of the window that asked for it.
    const auto pageSetupTopic = [&topic] {
        Answer("PageSetup", [&topic](QWidget& dialog) {
            topic = TopicAfterF1(dialog.findChild<QWidget*>("txtLeft"));
            qobject_cast<QDialog*>(&dialog)->reject();
        });
    };
    topic = "not shown";
    pageSetupTopic();
    Menu("mnuFilePageSetup");
    EXPECT_EQ(topic, "main-window.html");
    topic = "not shown";
    Answer("FPrintOption", [&](QWidget& form) {
        pageSetupTopic();
        form.findChild<QPushButton*>("cmdPrintSetup")->click();
        form.findChild<QPushButton*>("cmdCancel")->click();
    });
    Menu("mnuFilePrint");
    EXPECT_EQ(topic, "print.html");
}

// A message box belongs to the window that raised it: F1 in it opens that
// window's topic, as F1 there does, where help had another topic. The help
// window belongs to the main window, whichever of them F1 was pressed in,
// and outlives the dialog.
TEST_F(MainWindowMenus, F1InAMessageBoxOpensTheTopicOfTheWindowThatRaisedIt) {
    MXHTMLHelp::HelpFile(testing_support::BuiltHelpFile());
    vb::App().HelpFile = testing_support::BuiltHelpFile();
    StartShop();
    forms::WidgetServices widgets; // real message boxes
    vb::Services* scripted = vb::setServices(&widgets);
    QWidget* form = probe.form();
    Activate(form);
    probe.tree()->setFocus();
    const auto f1InBox = [](std::string& topic) {
        Answer("MsgBox", [&topic](QWidget& box) {
            topic = TopicAfterF1(box.focusWidget() ? box.focusWidget() : &box);
            static_cast<QMessageBox&>(box).buttons().first()->click();
        });
    };

    std::string topic = "not shown";
    f1InBox(topic);
    vb::MsgBox("Corvane Rizovar Registered as a Visual Basic Add-In", vb::vbInformation);
    EXPECT_EQ(topic, "main-window.html");
    ASSERT_NE(help::CurrentHelpWindow(), nullptr);
    EXPECT_EQ(help::CurrentHelpWindow()->parentWidget(), form);

    // The Rules dialog's warning as "Property Expert" is unticked, on the
    // Boundary Management page, raised while help has the keyboard too.
    std::string inRules = "not shown";
    topic = "not shown";
    Answer("FRules", [&](QWidget& rules) {
        Activate(&rules);
        rules.findChild<QTabBar*>("tabOption")->setCurrentIndex(2);
        auto* expert = rules.findChild<QCheckBox*>("chkBoundaryExpert");
        if (!expert->isChecked()) expert->setChecked(true);
        expert->setFocus();
        inRules = TopicAfterF1(expert);
        Activate(&rules); // from the help window
        EXPECT_EQ(help::CurrentHelpWindow()->parentWidget(), form);
        f1InBox(topic);
        QTest::mouseClick(expert, Qt::LeftButton); // unticked: the warning
        EXPECT_FALSE(expert->isChecked());
        rules.findChild<QPushButton*>("cmdCancel")->click();
    });
    Menu("mnuRulesDefine");
    EXPECT_EQ(inRules, "rules-boundary.html");
    EXPECT_EQ(topic, "rules-boundary.html");
    ASSERT_NE(help::CurrentHelpWindow(), nullptr);
    EXPECT_EQ(help::CurrentHelpWindow()->parentWidget(), form);
    vb::setServices(scripted);
}

// Keys pressed as a user does, where the keyboard is. In the main window the
// access keys that a menu title and a tab share open the menu at every
// press, and Ctrl+Tab goes round the pages. In the Rules dialog F1 opens the
// topic of the page shown, however it came to be shown, and the key that a
// tab shares with a label always reaches the label's list.
TEST_F(MainWindowMenus, AccessKeysCtrlTabAndF1FollowWhatIsShown) {
    MXHTMLHelp::HelpFile(testing_support::BuiltHelpFile());
    vb::App().HelpFile = testing_support::BuiltHelpFile();
    StartShop();
    QWidget* form = probe.form();
    Activate(form);
    probe.tree()->setFocus();
    forms::TabStrip* tabs = probe.tabs();
    ASSERT_EQ(tabs->SelectedKey(), "Results");
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Press(Qt::Key_R); // "&Rules" and "&Results"
        EXPECT_EQ(DroppedDownMenu(form), probe.menu("mnuRules"));
        Press(Qt::Key_P); // "&Properties" twice
        EXPECT_EQ(DroppedDownMenu(form), probe.menu("mnuProps"));
        EXPECT_EQ(tabs->SelectedKey(), "Results");
    }
    for (const char* page : {"Properties", "Code", "Results"}) {
        Press(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(tabs->SelectedKey(), page);
    }
    Press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(tabs->SelectedKey(), "Code");

    std::vector<std::string> topics;
    Answer("FRules", [&](QWidget& rules) {
        Activate(&rules);
        auto* tabOption = rules.findChild<QTabBar*>("tabOption");
        auto* cancel = rules.findChild<QPushButton*>("cmdCancel");
        const auto f1 = [&] {
            topics.push_back(TopicAfterF1(QApplication::focusWidget()));
            Activate(&rules); // from the help window
        };
        // A control clicked on one page, then another page's tab.
        tabOption->setCurrentIndex(3);
        auto* action = rules.findChild<QRadioButton*>("optAction(1)");
        QTest::mouseClick(action, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), action);
        QTest::mouseClick(tabOption, Qt::LeftButton, {}, tabOption->tabRect(4).center());
        f1();
        Press(Qt::Key_Tab, Qt::ControlModifier); // round to the first page
        f1();
        Press(Qt::Key_Right, Qt::NoModifier);
        f1();
        cancel->setFocus(); // below the pages
        f1();

        // "Pre&cedence" and "Tra&cing".
        tabOption->setCurrentIndex(0);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            cancel->setFocus();
            Press(Qt::Key_C);
            EXPECT_EQ(QApplication::focusWidget(), rules.findChild<QWidget*>("cboTrace"));
            EXPECT_EQ(tabOption->currentIndex(), 0);
        }
        cancel->click();
    });
    Menu("mnuRulesDefine");
    EXPECT_EQ(topics, (std::vector<std::string>{"rules-general.html", "rules-defaults.html",
                                                "rules-precedence.html", "rules-precedence.html"}));
}

} // namespace
} // namespace mainwin_test
