// The help window beside the add-in's main window under a window manager,
// as a user meets it on a first start: the main window fills the screen and
// is modal, over the host's window and belonging to it, as the host shows
// it, and keys and clicks travel through the X server. Help opened by F1 in the main window stays
// above it after clicks into it and after a dialog over it closes; a dialog still comes up above
// help, and a click brings either to the front. Help opened by F1 in a
// dialog, the file dialog or a message box over a dialog comes up beside
// them, or where it covers least where there is no room, and stays above
// the main window once the dialog is gone; time after time it keeps its
// size.

#include "MainWindowFixture.h"
#include "addin/MOptions.h"
#include "platform/forms/WidgetServices.h"
#include "platform/help/HelpWindow.h"
#include "platform/help/HtmlHelp.h"
#include "platform/vb/App.h"
#include "support/BuildFiles.h"
#include "support/DialogBesideHelp.h"
#include "support/X11Desktop.h"

#include <QCheckBox>
#include <QDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QWindow>
#include <optional>
#include <string>

namespace mainwin_test {
namespace {

using testing_support::X11Desktop;

// ms; each wait ends as soon as its condition holds, so the bound only has
// to hold on a machine whose cores are busy with other work. A window
// manager's answer comes within kTimeout; help reads its file within
// kLoading. A round stops at the first part that fails, well within the
// test's own bound.
constexpr int kTimeout = 8000;
constexpr int kLoading = 20000;

// Notes the first window that grows larger than the screen and hides it at
// once: painted at such a size (X allows 65534 pixels a side) it would hold
// the test for minutes before any check could fail.
class OutgrownWindows : public QObject {
public:
    OutgrownWindows() { qApp->installEventFilter(this); }
    ~OutgrownWindows() override { qApp->removeEventFilter(this); }
    OutgrownWindows(const OutgrownWindows&) = delete;
    OutgrownWindows& operator=(const OutgrownWindows&) = delete;

    // "FMain 43689x43689" for the first, empty while none has.
    const std::string& First() const { return first_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Resize || !watched->isWidgetType()) return false;
        auto* window = static_cast<QWidget*>(watched);
        const QSize screen = window->screen()->geometry().size();
        if (!window->isWindow() || screen.expandedTo(window->size()) == screen) return false;
        if (first_.empty())
            first_ = window->objectName().toStdString() + " " + std::to_string(window->width()) +
                     "x" + std::to_string(window->height());
        window->hide();
        return true;
    }

private:
    std::string first_;
};

class MainWindowHelpUnderAWindowManager : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        MOptions::Initialize();
        MXHTMLHelp::HelpFile(testing_support::BuiltHelpFile());
        vb::App().HelpFile = testing_support::BuiltHelpFile(); // as the start-up sets it
    }
    void TearDown() override {
        MXRegistry::CloseRegKey(MOptions::ghOptionsKey);
        MXRegistry::CloseRegKey(MOptions::ghPageSetupKey);
        MainWindowTest::TearDown();
    }

    // A point of the main window's status bar that help leaves uncovered:
    // a click there does nothing but bring the window forward.
    QPoint BesideHelp(const QWidget& help) const {
        QWidget* bar = probe.status();
        for (int x = bar->width() - 10; x > 0; x -= 20) {
            const QPoint global = bar->mapToGlobal(QPoint(x, bar->height() / 2));
            if (!desktop.FrameGeometry(help).contains(global)) return global;
        }
        ADD_FAILURE() << "help covers the whole status bar";
        return {};
    }

    // Presses F1 as a user does, in the window that has the keyboard.
    void PressF1(QWidget& window) {
        ASSERT_TRUE(testing_support::WaitForKeyboard(desktop, window));
        desktop.Press(X11Desktop::kF1);
    }

    // The help window F1 just opened, once shown at the page `page`;
    // nullptr when none shows.
    static help::HelpWindow* HelpOpened(const char* page) {
        (void)QTest::qWaitFor([] { return help::CurrentHelpWindow() != nullptr; }, kLoading);
        help::HelpWindow* help = help::CurrentHelpWindow();
        if (!help || !QTest::qWaitForWindowExposed(help, kLoading)) {
            ADD_FAILURE() << "F1 opened no help";
            return nullptr;
        }
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return help->CurrentPage().fileName() == page; }, kLoading))
            << help->CurrentPage().fileName().toStdString() << " instead of " << page;
        return help;
    }

    // The shown help window at the page `page`, moved to the top left of
    // the screen, a little smaller than the left half of it (so that the
    // dialogs, centred on the screen, leave part of it uncovered and show
    // part of themselves beside it), on its index pane.
    help::HelpWindow* HelpShowing(const char* page) {
        help::HelpWindow* help = HelpOpened(page);
        if (!help) return nullptr;
        help->ShowIndex();
        const QRect area = help->screen()->availableGeometry();
        const testing::AssertionResult placed = testing_support::MoveToTopLeft(
            desktop, *help, QSize(area.width() * 9 / 20, area.height() * 3 / 5));
        if (!placed) {
            ADD_FAILURE() << "help: " << placed.message();
            return nullptr;
        }
        return help;
    }

    // Runs `act` on the window of that name once its modal loop runs, and
    // then `close` on it, whatever `act` found.
    static void WhenShown(const char* name, std::function<void(QWidget&)> act,
                          std::function<void(QWidget&)> close) {
        QTimer::singleShot(0, [name, act, close] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String(name) && w->isVisible()) {
                    act(*w);
                    if (w->isVisible()) close(*w);
                    return;
                }
            ADD_FAILURE() << name << " is not shown";
        });
    }
    static void Cancel(QWidget& form) { form.findChild<QPushButton*>("cmdCancel")->click(); }
    static void Reject(QWidget& dialog) { static_cast<QDialog&>(dialog).reject(); }
    static void Ok(QWidget& box) { static_cast<QMessageBox&>(box).buttons().first()->click(); }

    // The add-in as the host opens it, over a project group: the main
    // window modal over the host's window and belonging to it.
    void OpenAsTheHostOpensIt() {
        OpenProjects("fixtures/Shop.vbg");
        ASSERT_TRUE(testing_support::ShowHost(desktop, host.emplace()));
        outgrown.emplace();
        Start(Qt::ApplicationModal);
        QWidget& main = *probe.form();
        const auto exposed = [&] {
            return main.windowHandle() && main.windowHandle()->isExposed();
        };
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return exposed() || !outgrown->First().empty(); }, kLoading))
            << "the main window did not show";
        ASSERT_EQ(outgrown->First(), "") << "a window grew larger than the screen";
        testing_support::ExpectShownAsTheHostShowsIt(desktop, *host, main);
    }

    // The whole round, at the screen's resolution.
    void Round() {
        OpenAsTheHostOpensIt();
        if (HasFatalFailure()) return;
        QWidget& main = *probe.form();
        // A first start: the window fills the work area and lies on it,
        // its frame included.
        const QRect area = main.screen()->availableGeometry();
        const auto frame = [&] { return desktop.FrameGeometry(main); };
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return area.contains(frame()) && frame().contains(area.center()); }, kTimeout))
            << "the window's frame at " << frame().x() << "," << frame().y() << " size "
            << frame().width() << "x" << frame().height() << " on a work area of " << area.width()
            << "x" << area.height();
        EXPECT_GE(frame().width(), area.width() * 9 / 10);

        // F1 in the main window, then clicks into it beside help.
        probe.tree()->setFocus();
        PressF1(main);
        help::HelpWindow* help = HelpShowing("main-window.html");
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return desktop.Above(*help, main); }, kTimeout))
            << "help came up under the main window";
        {
            SCOPED_TRACE("clicks into the main window");
            testing_support::ExpectClickLeavesHelpAbove(desktop, *help, main, BesideHelp(*help));
            testing_support::ExpectClickLeavesHelpAbove(desktop, *help, main, BesideHelp(*help));
        }
        if (HasFailure()) return;

        // A dialog over the main window comes up above help, a click brings
        // either to the front; once it closes, help is above the main window
        // again and stays there.
        bool shown = false;
        WhenShown(
            "FOptions",
            [&](QWidget& dialog) {
                SCOPED_TRACE("the Options dialog");
                testing_support::ExpectDialogBesideHelp(desktop, *help, dialog);
                EXPECT_TRUE(desktop.Above(dialog, main)) << "the dialog went under the main window";
                EXPECT_TRUE(desktop.Above(*help, main))
                    << "a click on the dialog put help under the main window";
                shown = true;
            },
            Cancel);
        Menu("mnuToolsOptions");
        EXPECT_TRUE(shown);
        if (HasFailure()) return;
        {
            SCOPED_TRACE("the Options dialog closed");
            testing_support::ExpectHelpAbove(desktop, *help, main);
            testing_support::ExpectClickLeavesHelpAbove(desktop, *help, main, BesideHelp(*help));
        }
        if (HasFailure()) return;

        // F1 in the Rules dialog brings help forward, beside the dialog;
        // F1 in the dialog's warning box brings it forward at the dialog's
        // page, beside the box. Once both are gone, help stays above the
        // main window.
        forms::WidgetServices widgets; // real message boxes
        vb::Services* scripted = vb::setServices(&widgets);
        shown = false;
        WhenShown(
            "FRules",
            [&](QWidget& rules) {
                SCOPED_TRACE("the Rules dialog");
                rules.findChild<QTabBar*>("tabOption")->setCurrentIndex(2); // Boundary Management
                auto* expert = rules.findChild<QCheckBox*>("chkBoundaryExpert");
                if (!expert->isChecked()) expert->setChecked(true);
                expert->setFocus();
                PressF1(rules);
                ASSERT_EQ(HelpShowing("rules-boundary.html"), help);
                EXPECT_TRUE(QTest::qWaitFor([&] { return desktop.Above(*help, rules); }, kTimeout))
                    << "help came up under the dialog";
                EXPECT_TRUE(desktop.Above(rules, main)) << "the dialog went under the main window";
                testing_support::ExpectClicksBringEitherForward(desktop, *help, rules);
                EXPECT_TRUE(desktop.Above(*help, main))
                    << "a click on the dialog put help under the main window";

                WhenShown(
                    "MsgBox",
                    [&](QWidget& box) {
                        SCOPED_TRACE("the Rules dialog's warning box");
                        testing_support::ExpectDialogBesideHelp(desktop, *help, box);
                        help->ShowContext(8000); // another topic first
                        PressF1(box);
                        EXPECT_EQ(HelpShowing("rules-boundary.html"), help);
                        EXPECT_TRUE(
                            QTest::qWaitFor([&] { return desktop.Above(*help, box); }, kTimeout))
                            << "help stayed under the box";
                        EXPECT_TRUE(desktop.Above(box, main) && desktop.Above(rules, main))
                            << "the box or the dialog went under the main window";
                        testing_support::ExpectClickBringsForward(desktop, box, *help);
                        EXPECT_TRUE(testing_support::WaitForKeyboard(desktop, box));
                        EXPECT_TRUE(desktop.Above(*help, main))
                            << "a click on the box put help under the main window";
                        shown = true;
                    },
                    Ok);
                expert->setChecked(false); // "Property Expert" unticked: the warning
                EXPECT_TRUE(testing_support::WaitForKeyboard(desktop, rules))
                    << "the box closed, and the dialog did not get the keyboard back";
            },
            Cancel);
        Menu("mnuRulesDefine");
        vb::setServices(scripted);
        EXPECT_TRUE(shown);
        if (HasFailure()) return;
        {
            SCOPED_TRACE("the Rules dialog closed");
            testing_support::ExpectHelpAbove(desktop, *help, main);
            testing_support::ExpectClickLeavesHelpAbove(desktop, *help, main, BesideHelp(*help));
        }
        EXPECT_EQ(help::CurrentHelpWindow(), help);
        EXPECT_TRUE(help->isVisible());
    }

    X11Desktop desktop;
    std::optional<QMainWindow> host; // the development environment's window
    std::optional<OutgrownWindows> outgrown;
};

TEST_F(MainWindowHelpUnderAWindowManager, At96Dpi) {
    Round();
}

// F1 in a dialog, in the file dialog or in a message box opens help beside
// it (and beside the dialog under the box), where the user still sees it
// whole: help opens there, or moves there from over it.
TEST_F(MainWindowHelpUnderAWindowManager, F1InADialogOrAMessageBoxOpensHelpBesideIt) {
    OpenAsTheHostOpensIt();
    ASSERT_FALSE(HasFatalFailure());
    forms::WidgetServices widgets; // real message boxes
    vb::Services* scripted = vb::setServices(&widgets);
    // F1 in `window`: help comes up at `page` (another than it shows),
    // beside the window and `under`, the dialog the window stands on.
    const auto f1In = [&](QWidget& window, const char* page, QWidget* under = nullptr) {
        PressF1(window);
        help::HelpWindow* help = HelpOpened(page);
        ASSERT_NE(help, nullptr);
        testing_support::ExpectHelpBeside(desktop, *help, window);
        if (under) {
            SCOPED_TRACE("the dialog under it");
            testing_support::ExpectHelpBeside(desktop, *help, *under);
        }
    };
    const struct {
        const char* name;
        const char* dialog;
        const char* command;
        const char* page;
    } dialogs[] = {
        {"the Open Template dialog", "CXChooseFile", "mnuFileOpenTemplate", "menu-file.html"},
        {"the Options dialog", "FOptions", "mnuToolsOptions", "options.html"},
    };
    bool shown = false;
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.name);
        shown = false;
        WhenShown(
            d.dialog,
            [&](QWidget& dialog) {
                f1In(dialog, d.page);
                shown = true;
            },
            Reject);
        Menu(d.command);
        EXPECT_TRUE(shown);
        if (HasFailure()) return;
    }
    shown = false;
    WhenShown(
        "FRules",
        [&](QWidget& rules) {
            rules.findChild<QTabBar*>("tabOption")->setCurrentIndex(2); // Boundary Management
            auto* expert = rules.findChild<QCheckBox*>("chkBoundaryExpert");
            if (!expert->isChecked()) expert->setChecked(true);
            expert->setFocus();
            {
                SCOPED_TRACE("the Rules dialog, help open over it");
                help::HelpWindow* help = help::CurrentHelpWindow();
                help->move(rules.pos());
                ASSERT_TRUE(QTest::qWaitFor(
                    [&] { return desktop.FrameGeometry(*help).intersects(rules.geometry()); },
                    kTimeout))
                    << "help did not get over the dialog";
                f1In(rules, "rules-boundary.html");
            }
            WhenShown(
                "MsgBox",
                [&](QWidget& box) {
                    SCOPED_TRACE("the Rules dialog's warning box, help closed");
                    help::HelpWindow* help = help::CurrentHelpWindow();
                    help->ShowContext(8000); // another topic first
                    // Closed, help opens anew: it stands beside the box and
                    // the dialog, not where it stood beside the dialog.
                    desktop.Close(*help);
                    ASSERT_TRUE(QTest::qWaitFor([&] { return !help->isVisible(); }, kTimeout))
                        << "help did not close";
                    f1In(box, "rules-boundary.html", &rules);
                    shown = true;
                },
                Ok);
            expert->setChecked(false); // "Property Expert" unticked: the warning
        },
        Cancel);
    Menu("mnuRulesDefine");
    EXPECT_TRUE(shown);
    vb::setServices(scripted);
}

// Help asked for from a dialog time after time, and closed each time as a
// user closes it, opens at one size beside it; asked for from the main
// window then, it has the size the user gave it there. The sizes are the
// server's.
TEST_F(MainWindowHelpUnderAWindowManager, HelpKeepsItsSizeBesideDialogsAndAtTheMainWindow) {
    OpenAsTheHostOpensIt();
    ASSERT_FALSE(HasFatalFailure());
    QWidget& main = *probe.form();
    const auto closeHelp = [&](help::HelpWindow& help) {
        desktop.Close(help);
        return QTest::qWaitFor([&] { return !help.isVisible(); }, kTimeout);
    };
    probe.tree()->setFocus();
    PressF1(main);
    help::HelpWindow* help = HelpShowing("main-window.html"); // sized by the user
    ASSERT_NE(help, nullptr);
    const QSize given = desktop.Size(*help);
    ASSERT_TRUE(closeHelp(*help)) << "help did not close";

    std::optional<QSize> beside;
    for (int round = 1; round <= 10; ++round) {
        SCOPED_TRACE("F1 in the Options dialog, time " + std::to_string(round));
        WhenShown(
            "FOptions",
            [&](QWidget& dialog) {
                PressF1(dialog);
                ASSERT_EQ(HelpOpened("options.html"), help);
                testing_support::ExpectHelpBeside(desktop, *help, dialog);
                const QSize size = desktop.Size(*help);
                if (!beside) beside = size;
                EXPECT_TRUE(size == *beside)
                    << "help's size changed: " << size.width() << "x" << size.height()
                    << " instead of " << beside->width() << "x" << beside->height();
                // Closed, help leaves the keyboard to the dialog.
                EXPECT_TRUE(closeHelp(*help)) << "help did not close";
                EXPECT_TRUE(testing_support::WaitForKeyboard(desktop, dialog));
            },
            Cancel);
        Menu("mnuToolsOptions");
        if (HasFailure()) return;
    }

    probe.tree()->setFocus();
    PressF1(main);
    ASSERT_EQ(HelpOpened("main-window.html"), help);
    const QRect area = help->screen()->availableGeometry();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return desktop.Size(*help) == given && area.contains(desktop.FrameGeometry(*help)); },
        kTimeout))
        << "help at " << desktop.Size(*help).width() << "x" << desktop.Size(*help).height()
        << " instead of " << given.width() << "x" << given.height() << ", its frame "
        << (area.contains(desktop.FrameGeometry(*help)) ? "on" : "off") << " the work area";
}

// Help stands above the main window while the window manager takes the
// main window's modal mark for help's sake; the mark is back once help is
// closed or hidden, each time help has been open.
TEST_F(MainWindowHelpUnderAWindowManager, TheMainWindowHasItsModalMarkBackOnceHelpGoes) {
    OpenAsTheHostOpensIt();
    ASSERT_FALSE(HasFatalFailure());
    QWidget& main = *probe.form();
    const char* const modal = "_NET_WM_STATE_MODAL";
    ASSERT_TRUE(QTest::qWaitFor([&] { return desktop.InState(main, modal); }, kTimeout))
        << "the window manager never marked the main window modal";
    const struct {
        const char* name;
        std::function<void(help::HelpWindow&)> end;
    } ways[] = {
        {"help closed by the window manager", [&](help::HelpWindow& help) { desktop.Close(help); }},
        {"help hidden", [](help::HelpWindow& help) { help.hide(); }},
        {"help closed again", [&](help::HelpWindow& help) { desktop.Close(help); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        probe.tree()->setFocus();
        PressF1(main);
        help::HelpWindow* help = HelpShowing("main-window.html");
        ASSERT_NE(help, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return desktop.Above(*help, main); }, kTimeout))
            << "help came up under the main window";
        way.end(*help);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !help->isVisible(); }, kTimeout))
            << "help is still shown";
        EXPECT_TRUE(QTest::qWaitFor([&] { return desktop.InState(main, modal); }, kTimeout))
            << "the main window did not get its modal mark back";
    }
}

class MainWindowHelpUnderAWindowManagerScaled : public MainWindowHelpUnderAWindowManager {
protected:
    void SetUp() override {
        // The ratio is fixed when the application starts; each test runs alone.
        qputenv("QT_SCALE_FACTOR", "1.5");
        MainWindowHelpUnderAWindowManager::SetUp();
    }
};

TEST_F(MainWindowHelpUnderAWindowManagerScaled, At144Dpi) {
    ASSERT_DOUBLE_EQ(qApp->devicePixelRatio(), 1.5) << "not the test's own process";
    Round();
}

// At 1.5 times scale no strip beside Options holds help's least size: F1
// there opens help at that size where it covers least, leaving the dialog's
// title bar and buttons to the user's clicks. In Open Template too help
// stands wholly on the screen and leaves them uncovered.
TEST_F(MainWindowHelpUnderAWindowManagerScaled, F1WhereNoStripBesideTheDialogHoldsHelp) {
    ASSERT_DOUBLE_EQ(qApp->devicePixelRatio(), 1.5) << "not the test's own process";
    OpenAsTheHostOpensIt();
    ASSERT_FALSE(HasFatalFailure());
    const struct {
        const char* name;
        const char* dialog;
        const char* command;
        const char* page;
        bool least; // no strip beside it holds help's least size
    } cases[] = {
        {"the Options dialog", "FOptions", "mnuToolsOptions", "options.html", true},
        {"the Open Template dialog", "CXChooseFile", "mnuFileOpenTemplate", "menu-file.html",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool shown = false;
        WhenShown(
            c.dialog,
            [&](QWidget& dialog) {
                PressF1(dialog);
                help::HelpWindow* help = HelpOpened(c.page);
                ASSERT_NE(help, nullptr);
                testing_support::ExpectHelpLeavesTheDialogsClicks(desktop, *help, dialog);
                const QSize size = desktop.Size(*help), least = help->LeastSize();
                if (c.least) {
                    EXPECT_TRUE(size == least)
                        << "help at " << size.width() << "x" << size.height() << " instead of "
                        << least.width() << "x" << least.height();
                }
                shown = true;
            },
            Reject);
        Menu(c.command);
        EXPECT_TRUE(shown);
        if (HasFailure()) return;
    }
}

} // namespace
} // namespace mainwin_test
