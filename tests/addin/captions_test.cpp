// Every window of the add-in in the platform's own font: the main window
// with its menus, each dialog its commands open (each page of it), the
// dialogs those open in turn and the help window, each showing every
// caption whole.

#include "MainWindowFixture.h"
#include "addin/MOptions.h"
#include "platform/help/HelpWindow.h"
#include "platform/help/HtmlHelp.h"
#include "support/BuildFiles.h"
#include "support/CaptionCheck.h"

#include <QAbstractButton>
#include <QDialog>

namespace mainwin_test {
namespace {

using testing_support::ExpectWholeCaptionsOnEveryPage;

class AddInCaptions : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        MOptions::Initialize(); // the fonts the Options dialog names
    }
    void TearDown() override {
        MXRegistry::CloseRegKey(MOptions::ghOptionsKey);
        MXRegistry::CloseRegKey(MOptions::ghPageSetupKey);
        MainWindowTest::TearDown();
    }
    // Runs `act` on the modal window the next command shows.
    static void OnModal(std::function<void(QWidget&)> act) {
        QTimer::singleShot(0, [act] {
            QWidget* window = QApplication::activeModalWidget();
            ASSERT_NE(window, nullptr) << "no modal window";
            act(*window);
        });
    }
    // Closes a dialog the way a user cancels it.
    static void Cancel(QWidget& window) {
        for (const char* name : {"cmdCancel", "cmdOK"}) {
            if (auto* button = window.findChild<QAbstractButton*>(name)) return button->click();
        }
        ASSERT_NE(qobject_cast<QDialog*>(&window), nullptr) << window.objectName().toStdString();
        qobject_cast<QDialog*>(&window)->reject();
    }
};

TEST_F(AddInCaptions, EveryWindowShowsItsWholeCaptions) {
    MXHTMLHelp::HelpFile(testing_support::BuiltHelpFile());
    QWidget environment;
    environment.show();
    QCoreApplication::processEvents();
    OpenProjects("samples/Sample.vbg");
    Start(); // the default template file joins the recent files below the File menu's line
    ASSERT_EQ(probe.TemplateState(), 1);
    probe.NodeClick(Node("CPriceList"));
    Menu("mnuSelectAll");
    QCoreApplication::processEvents();
    ExpectWholeCaptionsOnEveryPage(probe.form());

    // Each command's dialog; `then` opens one dialog more from it.
    const struct {
        const char* command;
        const char* window;
        const char* then;
    } commands[] = {
        {"mnuPropsCopySuggest", "FCopySuggest", nullptr},
        {"mnuPropsUndoPending", "FUndoPending", nullptr},
        {"mnuToolsApplyPending", "FApplyPending", nullptr},
        {"mnuToolsLineAdd", "FInsertLine", nullptr},
        {"mnuToolsLineRemove", "FRemoveLine", nullptr},
        {"mnuToolsRefresh", "FRefreshTemplates", nullptr},
        {"mnuSelectCustom", "FSelectCustom", nullptr},
        {"mnuRulesDefine", "FRules", nullptr},
        {"mnuToolsOptions", "FOptions", "cmdFont(0)"},
        {"mnuFilePrint", "FPrintOption", "cmdPrintSetup"},
        {"mnuFilePageSetup", "PageSetup", nullptr},
        {"mnuFileOpenTemplate", nullptr, nullptr},
        {"mnuHelpAbout", "FAbout", nullptr},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        int checked = 0;
        OnModal([&](QWidget& window) {
            if (c.window) {
                EXPECT_EQ(window.objectName(), c.window);
            }
            ExpectWholeCaptionsOnEveryPage(&window);
            ++checked;
            if (c.then) {
                OnModal([&](QWidget& inner) {
                    ExpectWholeCaptionsOnEveryPage(&inner);
                    ++checked;
                    Cancel(inner);
                });
                window.findChild<QAbstractButton*>(c.then)->click();
            }
            Cancel(window);
        });
        Menu(c.command);
        EXPECT_EQ(checked, c.then ? 2 : 1);
    }

    Menu("mnuHelpTopics");
    ASSERT_NE(help::CurrentHelpWindow(), nullptr);
    ExpectWholeCaptionsOnEveryPage(help::CurrentHelpWindow());
}

} // namespace
} // namespace mainwin_test
