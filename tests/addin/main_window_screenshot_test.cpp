// Renders the main window with a project group open to a PNG file in
// build/tests/screenshots for a person to look at. Nothing is compared
// beyond the window being on screen and its panes filled.

#include "MainWindowFixture.h"

#include <QDir>

namespace mainwin_test {
namespace {

class MainWindowScreenshot : public MainWindowTest {};

TEST_F(MainWindowScreenshot, AProjectGroupOpenWithAClassSelected) {
    OpenProjects("samples/Sample.vbg");
    Start();
    ASSERT_EQ(probe.TemplateState(), 1);
    probe.form()->resize(1100, 700);
    QCoreApplication::processEvents();
    probe.NodeClick(Node("CPriceList"));
    probe.ShowErrors();
    probe.errors()->Add("(the errors pane, shown for the picture)");
    QCoreApplication::processEvents();
    QDir().mkpath(QStringLiteral("screenshots"));
    const QImage shot = probe.form()->grab().toImage();
    EXPECT_TRUE(shot.save(QStringLiteral("screenshots/FMain.png")));
    EXPECT_GT(probe.procs()->ItemCount(), 1);
    EXPECT_TRUE(probe.procs()->isVisible());
    EXPECT_TRUE(probe.tree()->isVisible());
}

} // namespace
} // namespace mainwin_test
