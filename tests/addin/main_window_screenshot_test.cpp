// Renders the main window with the sample group open to PNG files in
// build/tests/screenshots for a person to look at: the property page of a
// selection, and the Results pane after applying it. Each is checked as a
// person would: the window on the screen, its panes shown and not blank,
// the page with its three groups, the Results with the batch's lines.

#include "MainWindowFixture.h"
#include "support/ScreenCheck.h"

#include <QPushButton>

namespace mainwin_test {
namespace {

using testing_support::ExpectShown;

class MainWindowScreenshot : public MainWindowTest {};

TEST_F(MainWindowScreenshot, ThePropertyPageAndTheResultsOfAnApply) {
    // The environment's window is on the screen before the add-in's, which
    // is sized from its frame.
    QWidget environment;
    environment.show();
    QCoreApplication::processEvents();
    OpenProjects("samples/Sample.vbg");
    Start();
    ASSERT_EQ(probe.TemplateState(), 1);
    QCoreApplication::processEvents(); // the window covers the desktop's work area
    probe.NodeClick(Node("CPriceList"));
    Menu("mnuSelectAll");
    Menu("mnuViewProperties");
    QCoreApplication::processEvents();
    testing_support::SaveScreenshot(probe.form(), "FMain");
    ExpectShown(probe.form(), {"tvwProjects", "lvwProcs", "prlProperties", "lblProperties",
                               "lblTree", "lblList", "StatusBar1"});
    EXPECT_EQ(CaptionOf("lblProperties"), "Selection");
    // The page's caption stands whole above the page.
    const QWidget* caption = probe.caption("lblProperties");
    EXPECT_LE(caption->geometry().bottom(), probe.grid()->geometry().top());
    EXPECT_GE(caption->height(), caption->fontMetrics().height());
    std::vector<std::string> groups;
    for (const std::string& group : Page())
        groups.push_back(group.substr(0, group.find(':')));
    EXPECT_EQ(groups, (std::vector<std::string>{"Pending", "Current", "Suggested"}));
    // The last row is inside the grid: nothing a person needs is cut off.
    const int last = probe.grid()->RowCount();
    QWidget* lastName = Label("lblName", last);
    EXPECT_TRUE(probe.grid()->rect().contains(
        QRect(lastName->mapTo(probe.grid(), QPoint(0, 0)), lastName->size())));

    // Copy Suggested, then Apply Pending, both over the module.
    for (const char* command : {"mnuPropsCopySuggest", "mnuToolsApplyPending"}) {
        QTimer::singleShot(0, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->findChild<QPushButton*>("cmdAction(2)"))
                    return w->findChild<QPushButton*>("cmdAction(2)")->click();
        });
        Menu(command);
    }
    QCoreApplication::processEvents();
    testing_support::SaveScreenshot(probe.form(), "FMain-Results");
    ExpectShown(probe.form(), {"tvwProjects", "lvwProcs", "srlResults", "StatusBar1"});
    EXPECT_EQ(probe.tabs()->SelectedKey(), "Results");
    const QString results = probe.results()->findChild<QPlainTextEdit*>()->toPlainText();
    EXPECT_TRUE(results.contains("Processing CPriceList.")) << results.toStdString();
    EXPECT_TRUE(results.contains("Procedures Processed - No Failures")) << results.toStdString();
    EXPECT_FALSE(probe.Model()->GroupIsDirty());
}

} // namespace
} // namespace mainwin_test
