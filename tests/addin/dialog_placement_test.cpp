// The add-in's dialogs under a window manager: each opens where it was when
// it last closed, however often it is opened, and what it stores is where
// its frame stood; none can be sized or maximised.

#include "DialogFixture.h"
#include "addin/FAction.h"
#include "addin/FOptions.h"
#include "addin/FPrintOption.h"
#include "addin/FSelectCustom.h"
#include "addin/MOptions.h"
#include "platform/forms/ListView.h"
#include "templates/MRules.h"
#include "templates/TemplateHarness.h"
#include "templates/ui/FRules.h"
#include "util/AddInKey.h"
#include "util/MXRegistry.h"

#include <QDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>
#include <vector>

namespace dialogtest {
namespace {

class DialogPlacementTest : public DialogTest {
protected:
    DialogPlacementTest() {
        MOptions::Initialize();
        UseRulesWithoutTemplates();
        procs.AddColumn(QStringLiteral("Name"));
        procs.AddColumn(QStringLiteral("Type"));
    }
    ~DialogPlacementTest() override {
        MXRegistry::CloseRegKey(MOptions::ghOptionsKey);
        MXRegistry::CloseRegKey(MOptions::ghPageSetupKey);
    }

    // What xwininfo tells of an X window.
    static QString XWinInfo(const QStringList& args) {
        QProcess xwininfo;
        xwininfo.start(QStringLiteral("xwininfo"), args);
        EXPECT_TRUE(xwininfo.waitForFinished());
        return QString::fromLocal8Bit(xwininfo.readAllStandardOutput());
    }
    static QString Field(const QString& text, const QString& pattern) {
        const QRegularExpressionMatch m = QRegularExpression(pattern).match(text);
        EXPECT_TRUE(m.hasMatch()) << pattern.toStdString() << " in " << text.toStdString();
        return m.captured(1);
    }

    // Where the window manager's frame of a window stands on the screen, as
    // the X server tells it: the frame is the window's ancestor just below
    // the root.
    static QPoint FrameOnScreen(const QWidget& w) {
        QString id = QString::number(w.winId());
        for (;;) {
            const QString tree = XWinInfo({QStringLiteral("-tree"), QStringLiteral("-id"), id});
            const QString root = Field(tree, QStringLiteral("Root window id: (\\S+)"));
            const QString parent = Field(tree, QStringLiteral("Parent window id: (\\S+)"));
            if (parent.isEmpty() || parent == root) break;
            id = parent;
        }
        const QString info = XWinInfo({QStringLiteral("-id"), id});
        return {Field(info, QStringLiteral("Absolute upper-left X:\\s+(-?\\d+)")).toInt(),
                Field(info, QStringLiteral("Absolute upper-left Y:\\s+(-?\\d+)")).toInt()};
    }

    // What the window manager lets the user do with a window.
    static QString AllowedActions(const QWidget& w) {
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(w.winId()),
                                              QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
        EXPECT_TRUE(xprop.waitForFinished());
        return QString::fromLocal8Bit(xprop.readAllStandardOutput());
    }

    // Runs `act` on the window of that name once the window manager has
    // framed it, then closes it by Esc.
    static void WhenFramed(const QString& name, std::function<void(QWidget&)> act) {
        WhenShown(name, [act](QWidget& w) {
            const bool framed = QTest::qWaitForWindowExposed(&w) && QTest::qWaitFor([&] {
                                    return !w.windowHandle()->frameMargins().isNull();
                                });
            EXPECT_TRUE(framed) << "no window manager framed the window";
            QTest::qWait(50); // it may still be moving it into place
            act(w);
            static_cast<QDialog&>(w).reject();
        });
    }

    struct Dialog {
        const char* name;
        const char* key; // of the stored position
        std::function<void()> display;
    };
    // Every dialog of the add-in that keeps its position.
    std::vector<Dialog> Dialogs() {
        return {
            {"FOptions", "FOptions", [] { FOptions::Display(); }},
            {"FApplyPending", "FAction",
             [] { FAction::Display(FAction::FApplyPending, true, true, true); }},
            {"FCopySuggest", "FAction",
             [] { FAction::Display(FAction::FCopySuggest, true, true, true); }},
            {"FPrintOption", "FPrintOption", [] { FPrintOption::Display(true); }},
            {"FSelectCustom", "FSelectCustom", [this] { FSelectCustom::Display(&procs); }},
            {"FRules", "FRules", [] { FRules::Display(); }},
        };
    }

    // The stored "Left" and "Top" of the key, in pixels.
    static QPoint Stored(const char* key) {
        const win::HKEY h = MXRegistry::OpenRegKey(
            win::HKEY_CURRENT_USER, vb::String(MXRegistry::kRizovarKey) + key, win::KEY_READ);
        const QPoint stored(forms::ToPixelsX(MXRegistry::GetRegLong(h, "Left", -1)),
                            forms::ToPixelsY(MXRegistry::GetRegLong(h, "Top", -1)));
        MXRegistry::CloseRegKey(h);
        return stored;
    }

    forms::ListView procs; // Custom Select's procedures: none
};

TEST_F(DialogPlacementTest, EachDialogOpensWhereItClosedTenTimesOver) {
    for (const Dialog& d : Dialogs()) {
        SCOPED_TRACE(d.name);
        std::vector<QPoint> frames;
        for (int i = 0; i < 10; ++i) {
            WhenFramed(QString::fromLatin1(d.name),
                       [&frames](QWidget& w) { frames.push_back(FrameOnScreen(w)); });
            d.display();
            ASSERT_EQ(frames.size(), size_t(i + 1));
            EXPECT_EQ(frames[i], frames[0]) << "opening " << i + 1;
            EXPECT_EQ(Stored(d.key), frames[i]) << "stored after opening " << i + 1;
        }
    }
}

TEST_F(DialogPlacementTest, NoDialogCanBeSizedOrMaximised) {
    for (const Dialog& d : Dialogs()) {
        SCOPED_TRACE(d.name);
        QString actions;
        WhenFramed(QString::fromLatin1(d.name), [&actions](QWidget& w) {
            actions = AllowedActions(w);
            EXPECT_FALSE(w.windowFlags() &
                         (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        });
        d.display();
        // The window asks for no minimise box too, but openbox keeps one on
        // every dialog whatever the window asks.
        ASSERT_TRUE(actions.contains("_NET_WM_ACTION_MOVE")) << actions.toStdString();
        for (const char* action : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                                   "_NET_WM_ACTION_MAXIMIZE_VERT"})
            EXPECT_FALSE(actions.contains(action)) << action << " in " << actions.toStdString();
    }
}

} // namespace
} // namespace dialogtest
