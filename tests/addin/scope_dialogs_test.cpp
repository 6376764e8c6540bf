// The six scope dialogs: their names, captions, help topics and banners,
// the scope each way of closing returns, the flags that enable the scope
// buttons, the one position they share, and a dialog closed from outside
// while it is shown.

#include "DialogFixture.h"
#include "addin/FAction.h"
#include "platform/forms/Geometry.h"
#include "platform/help/HelpWindow.h"
#include "platform/help/HtmlHelp.h"
#include "support/BuildFiles.h"
#include "util/AddInKey.h"
#include "util/MXRegistry.h"

#include <QCloseEvent>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

namespace dialogtest {
namespace {

// Each row describes one scope dialog: the kind Display takes, the object name of its form, its
// title, its help context id and the page its Help button opens.
struct Member {
    FAction::Kind kind;
    const char* name;
    const char* caption;
    std::int32_t helpContext;
    const char* helpPage;
};

// The tests index this table directly: kMembers[2] is FApplyPending and kMembers[3] is
// FInsertLine, the names that Existing is asked about below.
const Member kMembers[] = {
    {FAction::FCopySuggest, "FCopySuggest", "Copy Suggested to Pending", 2000,
     "scope-pending.html"},
    {FAction::FUndoPending, "FUndoPending", "Discard Pending Properties", 2000,
     "scope-pending.html"},
    {FAction::FApplyPending, "FApplyPending", "Apply Pending to VB Code", 2100, "scope-apply.html"},
    {FAction::FInsertLine, "FInsertLine", "Insert Line Numbers", 2100, "scope-apply.html"},
    {FAction::FRemoveLine, "FRemoveLine", "Remove Line Numbers", 2100, "scope-apply.html"},
    {FAction::FRefreshTemplates, "FRefreshTemplates", "Refresh Error Handlers", 2100,
     "scope-apply.html"},
};

class ScopeDialogTest : public DialogTest {
protected:
    // Shows the dialog; `act` runs once it is shown.
    ScopeChoice Run(const Member& m, std::function<void(QWidget&)> act, bool Selection = true,
                    bool bModule = true, bool ProjectGroup = true) {
        // Display is modal, so the handler is registered first and runs inside Display's own loop.
        WhenShown(m.name, std::move(act));
        // Selection, bModule and ProjectGroup enable the Selection, Module and All Projects
        // buttons; the Project button is always enabled.
        return FAction::Display(m.kind, Selection, bModule, ProjectGroup);
    }
    static QPushButton* Scope(QWidget& form, int index) {
        // The four scope buttons are named like a control array, cmdAction(1) to cmdAction(4).
        return Child<QPushButton>(form, QString("cmdAction(%1)").arg(index));
    }
    static QImage Banner(QWidget& form) {
        return Child<QLabel>(form, "Image1")->pixmap().toImage();
    }
};

TEST_F(ScopeDialogTest, EachMemberHasItsNameCaptionHelpTopicAndBanner) {
    std::vector<QImage> banners;
    for (const Member& m : kMembers) {
        const ScopeChoice choice = Run(m, [&](QWidget& form) {
            EXPECT_EQ(form.windowTitle(), m.caption);
            EXPECT_EQ(dynamic_cast<AddInDialog&>(form).HelpContextID(), m.helpContext);
            // In scale units, the width is at least 4080 and the height is exactly 2595.
            EXPECT_GE(forms::ScaleWidth(&form), 4080); // wider where its title needs it
            EXPECT_EQ(forms::ScaleHeight(&form), 2595);
            EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
            // Index 0 is unused, so captions[i] lines up with button i.
            const char* captions[] = {"", "Current &Selection", "Current &Module",
                                      "Current &Project", "&All Projects"};
            for (int i = 1; i <= 4; ++i) {
                EXPECT_EQ(Scope(form, i)->text(), captions[i]);
                // Only the Selection button is the default, which is why Enter returns
                // scSelection.
                EXPECT_EQ(Scope(form, i)->isDefault(), i == 1);
            }
            EXPECT_EQ(Child<QPushButton>(form, "cmdCancel")->text(), "Cancel");
            EXPECT_EQ(Child<QPushButton>(form, "cmdHelp")->text(), "&Help");
            banners.push_back(Banner(form));
            Click(form, "cmdCancel");
        });
        EXPECT_EQ(choice, scCancel) << m.name;
    }
    // Each banner is the 70 x 170 picture of its own command, in grey and
    // blue on white.
    for (std::size_t i = 0; i < banners.size(); ++i) {
        const QImage& b = banners[i];
        ASSERT_EQ(b.size(), QSize(70, 170)) << kMembers[i].name;
        bool grey = false, blue = false;
        for (int y = 0; y < b.height(); ++y) {
            for (int x = 0; x < b.width(); ++x) {
                const QColor c = b.pixelColor(x, y);
                // A grey pixel has three equal channels below 200, which leaves out white. A blue
                // pixel has strong blue with weak red and green. One pixel of each is enough.
                grey |= c.red() < 200 && c.red() == c.green() && c.green() == c.blue();
                blue |= c.blue() > 120 && c.red() < 80 && c.green() < 80;
            }
        }
        EXPECT_TRUE(grey && blue) << kMembers[i].name;
        // Each banner is compared with every earlier one, so any two of the six that match fail
        // the test.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(b, banners[j]) << kMembers[i].name << " looks like " << kMembers[j].name;
    }
}

TEST_F(ScopeDialogTest, EveryWayOfClosingGivesItsScope) {
    const struct {
        const char* how;
        std::function<void(QWidget&)> act;
        ScopeChoice expected;
    } cases[] = {
        {"Current Selection", [](QWidget& f) { Scope(f, 1)->click(); }, scSelection},
        {"Current Module", [](QWidget& f) { Scope(f, 2)->click(); }, scModule},
        {"Current Project", [](QWidget& f) { Scope(f, 3)->click(); }, scProject},
        {"All Projects", [](QWidget& f) { Scope(f, 4)->click(); }, scAllProjects},
        {"Enter", [](QWidget& f) { QTest::keyClick(&f, Qt::Key_Return); }, scSelection},
        {"Cancel", [](QWidget& f) { Click(f, "cmdCancel"); }, scCancel},
        {"Esc", [](QWidget& f) { QTest::keyClick(&f, Qt::Key_Escape); }, scCancel},
        {"close box", [](QWidget& f) { f.close(); }, scCancel},
    };
    for (const auto& c : cases) {
        // The value -1 stays if the handler never ran, so a dialog that was not shown fails the
        // pointer check.
        int pointerWhileShown = -1;
        const ScopeChoice choice = Run(kMembers[2], [&](QWidget& form) {
            pointerWhileShown = forms::ScreenMousePointer();
            c.act(form);
        });
        EXPECT_EQ(choice, c.expected) << c.how;
        // The arrow while the user chooses, the hourglass for the work after.
        EXPECT_EQ(pointerWhileShown, forms::vbDefault) << c.how;
        EXPECT_EQ(forms::ScreenMousePointer(), forms::vbHourglass) << c.how;
        // The form, looked up by kMembers[2]'s name, must be gone once Display returns.
        EXPECT_EQ(Existing("FApplyPending"), nullptr) << c.how << ": the dialog outlived Display";
    }
}

TEST_F(ScopeDialogTest, FlagsEnableTheirButtonsAndProjectIsAlwaysOffered) {
    for (int flags = 0; flags < 8; ++flags) {
        // Bits 0, 1 and 2 of flags give selection, module and group, so the loop covers all eight
        // combinations. For example, 5 enables Selection and All Projects but not Module.
        const bool selection = flags & 1, module = flags & 2, group = flags & 4;
        WhenShown("FInsertLine", [&](QWidget& form) {
            EXPECT_EQ(Scope(form, 1)->isEnabled(), selection) << flags;
            EXPECT_EQ(Scope(form, 2)->isEnabled(), module) << flags;
            EXPECT_TRUE(Scope(form, 3)->isEnabled()) << flags;
            EXPECT_EQ(Scope(form, 4)->isEnabled(), group) << flags;
            EXPECT_TRUE(Child<QPushButton>(form, "cmdCancel")->isEnabled());
            if (!selection) {
                // The default button is disabled: Enter does nothing.
                QTest::keyClick(&form, Qt::Key_Return);
                EXPECT_TRUE(form.isVisible()) << flags;
            }
            // Project is enabled in every combination, so each pass can close with scProject.
            Scope(form, 3)->click();
        });
        EXPECT_EQ(FAction::Display(FAction::FInsertLine, selection, module, group), scProject);
    }
}

TEST_F(ScopeDialogTest, EachDisplayStartsAfresh) {
    // The first display returns scProject, and the later ones must not reuse that answer.
    EXPECT_EQ(Run(kMembers[0], [](QWidget& f) { Scope(f, 3)->click(); }), scProject);
    EXPECT_EQ(Run(kMembers[0], [](QWidget& f) { f.close(); }), scCancel);
    EXPECT_EQ(Run(
                  kMembers[0],
                  [](QWidget& f) {
                      Scope(f, 4)->click(); // disabled: nothing happens
                      EXPECT_TRUE(f.isVisible());
                      f.close();
                  },
                  true, true, false),
              scCancel)
        << "the third display kept the first one's answer";
}

TEST_F(ScopeDialogTest, TheSixShareOnePosition) {
    EXPECT_EQ(Run(kMembers[2],
                  [](QWidget& form) {
                      // Moved in scale units; the place is saved under one FAction key rather than
                      // under the dialog's own name.
                      forms::Move(&form, 1500, 900);
                      Scope(form, 1)->click();
                  }),
              scSelection);
    // The key is opened with full access only to read the saved position back.
    const win::HKEY hKey = MXRegistry::OpenRegKey(win::HKEY_CURRENT_USER,
                                                  vb::String(MXRegistry::kRizovarKey) + "FAction",
                                                  win::KEY_ALL_ACCESS);
    // A default of -1 makes a missing value fail the check.
    EXPECT_EQ(MXRegistry::GetRegLong(hKey, "Left", -1), 1500);
    EXPECT_EQ(MXRegistry::GetRegLong(hKey, "Top", -1), 900);
    // Only Left and Top are written; the size is not stored.
    EXPECT_FALSE(MXRegistry::RegValueExists(hKey, "Width")); // the size is not stored
    MXRegistry::CloseRegKey(hKey);

    // Every member, not only the one that was moved, opens at the saved place.
    for (const Member& m : kMembers) {
        Run(m, [&](QWidget& form) {
            EXPECT_EQ(forms::Left(&form), 1500) << m.name;
            EXPECT_EQ(forms::Top(&form), 900) << m.name;
            form.close();
        });
    }
}

TEST_F(ScopeDialogTest, HelpOpensTheTopicOfItsDialogOnlyWhenTheFileExists) {
    Run(kMembers[0], [](QWidget& form) {
        // Before a help file is set, the Help button is disabled.
        EXPECT_FALSE(Child<QPushButton>(form, "cmdHelp")->isEnabled());
        form.close();
    });
    MXHTMLHelp::HelpFile(testing_support::BuiltHelpFile());
    for (const Member& m : kMembers) {
        Run(m, [&](QWidget& form) {
            auto* help = Child<QPushButton>(form, "cmdHelp");
            EXPECT_TRUE(help->isEnabled());
            // The first two members open the pending page and the other four open the apply page,
            // as the table says.
            help->click();
            help::HelpWindow* window = help::CurrentHelpWindow();
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->CurrentPage().fileName(), m.helpPage) << m.name;
            EXPECT_TRUE(form.isVisible()); // help leaves the dialog open
            Click(form, "cmdCancel");
        });
    }
}

// Help asked for from a modal dialog takes input while the dialog is shown
// and stands above it; when the dialog closes it stays on screen, above the
// window that owns it again.
TEST_F(ScopeDialogTest, HelpFromTheDialogTakesInputAndOutlivesIt) {
    MXHTMLHelp::HelpFile(testing_support::BuiltHelpFile());
    mainWindow.show();
    // QPointer becomes null if the help window is destroyed, so the later check can tell.
    QPointer<help::HelpWindow> window;
    Run(kMembers[2], [&](QWidget& form) {
        Click(form, "cmdHelp");
        window = help::CurrentHelpWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // While the dialog is shown, the help window is transient for the dialog's window, so it
        // stands above it.
        EXPECT_EQ(window->windowHandle()->transientParent(), form.windowHandle());
        // A click on its Index tab reaches it.
        QTabBar* tabs = Child<QTabWidget>(*window, "panes")->tabBar();
        // Tab index 1 is Index, and the click changing the current tab shows that the modal dialog
        // does not block input to the help window.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        EXPECT_EQ(tabs->currentIndex(), 1);
        Click(form, "cmdCancel");
    });
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    // After the dialog closes, the help window is reparented to the main window and made transient
    // for it.
    EXPECT_EQ(window->parentWidget(), &mainWindow);
    EXPECT_EQ(window->windowHandle()->transientParent(), mainWindow.windowHandle());
    // A dialog stays above its owner when the owner is clicked; a plain
    // window would go behind it.
    EXPECT_EQ(window->windowType(), Qt::Dialog);
}

TEST_F(ScopeDialogTest, ClosedFromOutsideWhileShownCountsAsCancelled) {
    // As the error client ends the add-in: hidden at once, deleted later;
    // or destroyed outright by some other owner.
    const std::function<void(QWidget&)> closers[] = {
        [](QWidget& form) {
            form.hide();
            form.deleteLater();
        },
        [](QWidget& form) { delete &form; },
    };
    for (const auto& close : closers) {
        const ScopeChoice choice = Run(kMembers[3], close);
        EXPECT_EQ(choice, scCancel);
        // Pending deferred deletes are flushed here, so the first closer's deleteLater takes
        // effect before the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Existing("FInsertLine"), nullptr);
        // A dialog destroyed from outside still leaves the hourglass set, as a cancel does.
        EXPECT_EQ(forms::ScreenMousePointer(), forms::vbHourglass);
    }
}

} // namespace
} // namespace dialogtest
