// The property page of the selected procedures: which groups show, their
// values, notes and which rows can be edited, for one procedure, several,
// the declarations, foreign and locked procedures and read-only modules;
// and editing through the grid, which reaches every selected procedure once
// and brings the rows, icons and tree marks up to date.

#include "MainWindowFixture.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <sys/stat.h>

namespace mainwin_test {
namespace {

// One module with a procedure of every kind the page tells apart.
const char* const kPageProject = "Type=Exe\r\nModule=modPage; modPage.bas\r\nName=\"Page\"\r\n";
// Plain and Second are plain subs, Own carries its own On Error GoTo handler and Old carries a
// "Corvane:" comment line; the page cases below read Own as "(bespoke)" and Old as the foreign
// template "[oldname]".
const char* const kPageModule = "Attribute VB_Name = \"modPage\"\r\n"
                                "Option Explicit\r\n"
                                "Private mlCount As Long\r\n"
                                "\r\n"
                                "Public Sub Plain()\r\n"
                                "    mlCount = 1\r\n"
                                "End Sub\r\n"
                                "\r\n"
                                "Public Sub Second()\r\n"
                                "    mlCount = 2\r\n"
                                "End Sub\r\n"
                                "\r\n"
                                "Public Sub Own()\r\n"
                                "    On Error GoTo Handler\r\n"
                                "    Exit Sub\r\n"
                                "Handler:\r\n"
                                "End Sub\r\n"
                                "\r\n"
                                "Public Sub Old()\r\n"
                                "    ' Corvane: Oldname\r\n"
                                "End Sub\r\n";

// StartPage writes, opens and shows the one-module project with its property page. Select and Pick
// then drive the procedure list and the grid the way a user would, and PendingRow finds a row of
// the grid's first group by its name.
class MainWindowPage : public MainWindowTest {
protected:
    // `readOnly`: the module's file is read-only.
    void StartPage(bool readOnly = false) {
        // Both files are written before the project is opened, so the module is loaded from this
        // text.
        WriteFile(Path("page/Page.vbp"), kPageProject);
        WriteFile(Path("page/modPage.bas"), kPageModule);
        // The mode is changed before OpenProjects, so the module is already read-only when loaded.
        // The AReadOnlyModule case then expects the Current line alone.
        if (readOnly) ::chmod(File("page/modPage.bas").c_str(), 0444);
        OpenProjects("page/Page.vbp");
        Start();
        ASSERT_EQ(probe.TemplateState(), 1);
        probe.form()->resize(1100, 700); // the grid's drop-down list has room
        // Clicking the module node fills the procedure list, and mnuViewProperties shows the page
        // that every later selection fills.
        probe.NodeClick(Node("modPage"));
        Menu("mnuViewProperties");
        QApplication::setActiveWindow(probe.form());
    }

    // Selects exactly the rows with these texts, as a user's clicks do.
    void Select(std::initializer_list<const char*> rows) {
        forms::ListView* procs = probe.procs();
        // Clearing first leaves only the named rows selected. An empty list, as the case test
        // passes, leaves no row selected.
        procs->clearSelection();
        for (const char* text : rows)
            Row(procs, text)->setSelected(true);
    }

    // The row of the page with that name in the Pending group.
    int PendingRow(const std::string& name) const {
        // The scan starts at grid row 2 and stops at the first bold name, which heads the next
        // group, so only Pending rows can match.
        for (int i = 2; i <= probe.grid()->RowCount(); ++i) {
            if (Label("lblName", i)->font().bold()) break;
            if (vb::ToAnsi(Label("lblName", i)->text()) == name) return i;
        }
        // The failure is non-fatal: the test goes on, and the caller gets row 0.
        ADD_FAILURE() << "no Pending row " << name;
        return 0;
    }

    // Picks a value of a Pending row from its drop-down list, as a user
    // does with the mouse.
    void Pick(const std::string& name, const std::string& value) {
        PropertyList* grid = probe.grid();
        // The row is made current first, because the popup button belongs to the current row. The
        // assertion then turns a row that cannot be edited into a clear failure.
        grid->Row(PendingRow(name));
        auto* button = grid->findChild<QToolButton*>("cmdPopup");
        ASSERT_TRUE(button->isVisible()) << name << " cannot be edited";
        QTest::mousePress(button, Qt::LeftButton);
        QTest::mouseRelease(button, Qt::LeftButton);
        auto* list = grid->findChild<QListWidget*>("lstPopup");
        ASSERT_TRUE(list->isVisible());
        // The match must be exact, and exactly one entry must match, so a value shown twice or not
        // at all fails here rather than picking the wrong entry.
        const auto items = list->findItems(vb::ToQString(value), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << value;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(items[0]).center());
    }

    // Maps a row's text to the procedure handle kept on that row, which is what the model's
    // setters and getters take.
    std::int32_t Proc(const char* text) { return Handle(Row(probe.procs(), text)); }
    std::shared_ptr<CIDEHandler> Model() { return probe.Model(); }
    // Reads the selection again, as every change of it does.
    void Refresh() { probe.procs()->itemSelectionChanged(); }
};

// Each situation: what is arranged through the model before the rows are
// selected, and the page, caption and code box then.
struct PageCase {
    const char* name;
    bool readOnly;
    // Receives the model and a lookup from row text to handle, so a case can set pending or
    // current values by procedure name before any row is selected.
    std::function<void(CIDEHandler&, const std::function<std::int32_t(const char*)>&)> arrange;
    std::vector<const char*> rows;
    const char* caption;
    const char* code; // a line the code box holds; "" for an empty box
    // These are the page lines as Page() returns them, one per group. A group that does not show
    // has no line: ItsOwnErrorHandling has no Pending line, and AReadOnlyModule keeps only
    // Current.
    std::vector<std::string> page;
};

// Lets gtest name a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const PageCase& c, std::ostream* os) {
    *os << c.name;
}

class MainWindowPageCases : public MainWindowPage,
                            public ::testing::WithParamInterface<PageCase> {};

TEST_P(MainWindowPageCases, ShowTheirGroupsValuesNotesAndEditableRows) {
    const PageCase& c = GetParam();
    StartPage(c.readOnly);
    // This runs after StartPage, so the procedure rows exist and every lookup resolves to a
    // handle.
    c.arrange(*Model(), [&](const char* text) { return Proc(text); });
    // Starts from an empty selection, so the page reflects only the case's rows.
    Select({});
    for (const char* row : c.rows)
        Row(probe.procs(), row)->setSelected(true);
    EXPECT_EQ(Page(), c.page);
    EXPECT_EQ(CaptionOf("lblProperties"), c.caption);
    const std::string code = vb::ToAnsi(probe.code()->toPlainText());
    // An empty expected line means the code box must be empty. Otherwise the box must contain that
    // line somewhere.
    if (*c.code)
        EXPECT_NE(code.find(c.code), std::string::npos) << code;
    else
        EXPECT_EQ(code, "");
    // lblCode carries the same caption as lblProperties only when code is shown. The two-row
    // "Selection" cases expect it blank.
    EXPECT_EQ(CaptionOf("lblCode"), *c.code ? c.caption : "");
    // The count follows the rows selected, e.g. two rows give "2 Object(s) Selected".
    EXPECT_EQ(Panel(1), std::to_string(c.rows.size()) + " Object(s) Selected");
}

// Used by the cases that rely on the model as loaded, with nothing pending.
const auto kNothing = [](CIDEHandler&, const std::function<std::int32_t(const char*)>&) {};

// The suggestions of a plain procedure and of the declarations, by the
// default rules.
const std::string kSuggested =
    "Suggested: Template=Standard Boundary=None[Property Expert] Severity=Normal Retry=Line "
    "Trace=True";
// This is the Current line of a procedure with no template applied. It is shared by the
// plain-procedure cases and the read-only one.
const std::string kPlainCurrent =
    "Current: Template=(none) Locked=False Boundary= Severity= Retry= Trace=";

// The last argument names each instantiated test after its case's name.
INSTANTIATE_TEST_SUITE_P(
    Selections, MainWindowPageCases,
    ::testing::Values(
        PageCase{"OneProcedureWithNothingPending",
                 false,
                 kNothing,
                 {"Plain"},
                 "modPage.Plain",
                 "Public Sub Plain()",
                 {"Pending: Template=* Locked=* Boundary= Severity= Retry= Trace=", kPlainCurrent,
                  kSuggested}},
        PageCase{"OnlyTheBoundaryPending",
                 false,
                 [](CIDEHandler& m, const auto& h) { m.BoundaryId(h("Plain"), 2); },
                 {"Plain"},
                 "modPage.Plain",
                 "Public Sub Plain()",
                 {"Pending: Template=* Locked=* Boundary=VB Severity= Retry= Trace=", kPlainCurrent,
                  kSuggested}},
        PageCase{"APendingTemplate",
                 false,
                 [](CIDEHandler& m, const auto& h) { m.ProcTemplate(h("Plain"), "Standard"); },
                 {"Plain"},
                 "modPage.Plain",
                 "Public Sub Plain()",
                 {"Pending: Template=Standard* Locked=* Boundary=* Severity=* Retry=* Trace=*",
                  kPlainCurrent, kSuggested}},
        PageCase{"ALockedProcedure",
                 false,
                 [](CIDEHandler& m, const auto& h) {
                     m.ProcTemplate(h("Plain"), "Standard");
                     // 2 is what the grid's "True" writes, as the edit test below shows. The page
                     // then reads Locked=True.
                     m.Locked(h("Plain"), 2);
                 },
                 {"Plain"},
                 "modPage.Plain",
                 "Public Sub Plain()",
                 {"Pending: Template=Standard Locked=True* Boundary= Severity= Retry= Trace=",
                  kPlainCurrent, kSuggested}},
        PageCase{"AForeignTemplate",
                 false,
                 kNothing,
                 {"Old"},
                 "modPage.Old",
                 "' Corvane: Oldname",
                 {"Pending: Template= Locked= Boundary= Severity= Retry= Trace=",
                  "Current: Template=[oldname] Locked=False Boundary= Severity= Retry= Trace=",
                  "Suggested: Template=[oldname][Leave] Boundary=[Property Expert] Severity= "
                  "Retry= Trace="}},
        PageCase{"ItsOwnErrorHandling",
                 false,
                 kNothing,
                 {"Own"},
                 "modPage.Own",
                 "On Error GoTo Handler",
                 {"Current: Template=(bespoke) Locked=False Boundary= Severity= Retry= Trace=",
                  "Suggested: Template=(bespoke)[Leave] Boundary=[Property Expert] Severity= "
                  "Retry= Trace="}},
        PageCase{"TheDeclarationsAlone",
                 false,
                 kNothing,
                 {"(declarations)"},
                 "modPage.(declarations)",
                 "Private mlCount As Long",
                 {"Pending: Template=* Locked=* Boundary= Severity= Retry=",
                  "Current: Template=(none) Locked=False Boundary= Severity= Retry=",
                  "Suggested: Template=Module Boundary=None[Property Expert] Severity=Normal "
                  "Retry=Line"}},
        PageCase{"TheDeclarationsWithAProcedure",
                 false,
                 kNothing,
                 {"(declarations)", "Plain"},
                 "Selection",
                 "",
                 {"Pending: Template= Locked=* Boundary=* Severity=* Retry=* Trace=*",
                  "Current: Template= Locked=False Boundary= Severity= Retry= Trace=",
                  "Suggested: Template= Boundary=None[Property Expert] Severity=Normal Retry=Line "
                  "Trace=True"}},
        PageCase{"TwoProceduresWhoseCodeDiffers",
                 false,
                 [](CIDEHandler& m, const auto& h) {
                     // The module's block declares the values they leave to it.
                     m.ProcTemplate(h("(declarations)"), "Module");
                     // The declarations get a template, severity and retry, and applying them
                     // makes these current. Both procedures then show Severity and Retry as
                     // "[Inherited]" in their Current line.
                     m.SeverityId(h("(declarations)"), 2);
                     m.RetryType(h("(declarations)"), 1);
                     m.ApplyPendingSettings(h("(declarations)"));
                     m.ProcTemplate(h("Plain"), "Standard");
                     m.BoundaryId(h("Plain"), 2);
                     m.ProcTemplate(h("Second"), "StandardCleanUp");
                     m.BoundaryId(h("Second"), 3);
                     // Plain and Second are applied with different templates and boundaries, so
                     // their shared Current line leaves Template and Boundary blank.
                     m.ApplyPendingSettings(h("Plain"));
                     m.ApplyPendingSettings(h("Second"));
                     // Only Second's pending template changes back to Standard. The pending
                     // templates now agree while the current ones still differ.
                     m.ProcTemplate(h("Second"), "Standard"); // pending differs, current not
                 },
                 {"Plain", "Second"},
                 "Selection",
                 "",
                 {"Pending: Template=Standard* Locked=* Boundary=* Severity=* Retry=* Trace=*",
                  "Current: Template= Locked=False Boundary= Severity=Normal[Inherited] "
                  "Retry=Line[Inherited] Trace=",
                  kSuggested}},
        PageCase{"AReadOnlyModule",
                 true,
                 kNothing,
                 {"Plain"},
                 "modPage.Plain",
                 "Public Sub Plain()",
                 {kPlainCurrent}}),
    [](const ::testing::TestParamInfo<PageCase>& info) { return info.param.name; });

// One selected row that holds no procedure leaves nothing of the page
// before it.
TEST_F(MainWindowPage, ARowWithoutAProcedureClearsThePage) {
    StartPage();
    Select({"Plain"});
    ASSERT_GT(probe.grid()->RowCount(), 0);
    // Emptying the row's tag leaves it without a procedure. Selecting it alone then clears the
    // grid, both captions and the code box, while the status still counts one row.
    forms::ListView::SetTag(Row(probe.procs(), "Second"), "");
    Select({"Second"});
    EXPECT_EQ(probe.grid()->RowCount(), 0);
    EXPECT_EQ(CaptionOf("lblProperties"), "");
    EXPECT_EQ(CaptionOf("lblCode"), "");
    EXPECT_EQ(probe.code()->toPlainText(), "");
    EXPECT_EQ(Panel(1), "1 Object(s) Selected");
}

// An edit goes into every selected procedure that takes it, once: the
// grid's rebuild inside the edit sends nothing more.
TEST_F(MainWindowPage, AnEditReachesEverySelectedProcedureThatTakesItOnce) {
    StartPage();
    CIDEHandler& m = *Model();
    const std::int32_t plain = Proc("Plain"), second = Proc("Second"), own = Proc("Own"),
                       old = Proc("Old");
    // Second is locked before selection, so the edit below must pass it over.
    m.Locked(second, 2);
    Select({"Plain", "Second", "Own", "Old"});
    // Counts the setter calls the handler logged for that model member, as "enter
    // CIDEHandler.<member> [Let]".
    const auto lets = [&](const std::string& member) {
        return std::count(handler.calls.begin(), handler.calls.end(),
                          "enter CIDEHandler." + member + " [Let]");
    };

    // The log is cleared so that only calls caused by the next Pick are counted.
    handler.calls.clear();
    Pick("Boundary", "VB");
    // The locked and the bespoke procedure are passed over; the foreign one
    // is told and keeps its own.
    EXPECT_EQ(lets("BoundaryId"), 2);
    // Only Plain takes the value; VB reads back as 2, the same number the OnlyTheBoundaryPending
    // case sets to show Boundary=VB.
    EXPECT_EQ(m.BoundaryId(plain), 2);
    for (std::int32_t h : {second, own, old})
        EXPECT_EQ(m.BoundaryId(h), 0) << h;
    // The grid's rebuild after the edit keeps the Boundary row current.
    EXPECT_EQ(probe.grid()->Row(), PendingRow("Boundary"));
    // Sub-item 5 is the boundary column, matching the row layout
    // "name|kind|scope|template|locked|boundary|...".
    EXPECT_EQ(vb::ToAnsi(probe.procs()->SubItem(Row(probe.procs(), "Plain"), 5)), "VB");
    EXPECT_EQ(forms::ListView::SmallIcon(Row(probe.procs(), "Plain")), "MethodDirty");
    EXPECT_EQ(forms::TreeView::Image(Node("modPage")), "Standard ModuleDirty");
    // Locked differs within the selection: no template for any of them.
    EXPECT_EQ(Page()[0], "Pending: Template= Locked=* Boundary=* Severity=* Retry=* Trace=*");

    // Locked reaches locked and foreign procedures too, never the bespoke one.
    handler.calls.clear();
    Pick("Locked", "True");
    // The three Lets go to Plain, Second and Old, while Own keeps 1, the value that False writes
    // below.
    EXPECT_EQ(lets("Locked"), 3);
    for (std::int32_t h : {plain, second, old})
        EXPECT_EQ(m.Locked(h), 2) << h;
    EXPECT_EQ(m.Locked(own), 1);
    EXPECT_EQ(vb::ToAnsi(probe.procs()->SubItem(Row(probe.procs(), "Old"), 4)), "Locked");
    handler.calls.clear();
    // False reaches the same three procedures, so Second, locked at the start, ends unlocked.
    Pick("Locked", "False");
    EXPECT_EQ(lets("Locked"), 3);
    EXPECT_EQ(m.Locked(second), 1);
    // No event handler is left running once the edits and rebuilds are done.
    EXPECT_EQ(probe.EventDepth(), 0);
}

TEST_F(MainWindowPage, NoneClearsTheTemplateAndTheCurrentValueClearsTheMarks) {
    StartPage();
    Select({"Plain"});
    // A template is what opens the rest of the Pending rows, as the next expectations show.
    Pick("Template", "Standard");
    EXPECT_EQ(Model()->ProcTemplate(Proc("Plain")), "Standard");
    EXPECT_EQ(vb::ToAnsi(probe.procs()->SubItem(Row(probe.procs(), "Plain"), 3)), "Standard");
    EXPECT_EQ(Page()[0],
              "Pending: Template=Standard* Locked=* Boundary=* Severity=* Retry=* Trace=*");
    EXPECT_EQ(forms::TreeView::Image(Node("modPage")), "Standard ModuleDirty");
    EXPECT_EQ(probe.grid()->Row(), PendingRow("Template"));

    // "(none)" stores an empty template, and with nothing pending left, both the row icon and the
    // module's tree image lose their Dirty mark.
    Pick("Template", "(none)");
    EXPECT_EQ(Model()->ProcTemplate(Proc("Plain")), "");
    EXPECT_EQ(vb::ToAnsi(probe.procs()->SubItem(Row(probe.procs(), "Plain"), 3)), "");
    EXPECT_EQ(Page()[0], "Pending: Template=* Locked=* Boundary= Severity= Retry= Trace=");
    EXPECT_EQ(forms::ListView::SmallIcon(Row(probe.procs(), "Plain")), "Method");
    EXPECT_EQ(forms::TreeView::Image(Node("modPage")), "Standard Module");

    // The declarations take module templates.
    const auto entries = [&] {
        probe.grid()->Row(PendingRow("Template"));
        std::vector<std::string> texts;
        auto* list = probe.grid()->findChild<QListWidget*>("lstPopup");
        for (int i = 0; i < list->count(); ++i)
            texts.push_back(vb::ToAnsi(list->item(i)->text()));
        return texts;
    };
    EXPECT_EQ(entries(), (std::vector<std::string>{"(none)", "Standard", "StandardCleanUp"}));
    // With the declarations selected, only module templates are offered.
    Select({"(declarations)"});
    EXPECT_EQ(entries(), (std::vector<std::string>{"(none)", "Module"}));
}

TEST_F(MainWindowPage, TraceReachesTheProceduresAndNeverTheDeclarations) {
    StartPage();
    CIDEHandler& m = *Model();
    // The declarations get the module template and the procedures the standard one, chosen by the
    // leading "(".
    for (const char* text : {"(declarations)", "Plain", "Second"})
        m.ProcTemplate(Proc(text), text[0] == '(' ? "Module" : "Standard");
    Select({"(declarations)", "Plain", "Second"});
    // One edit covers all three rows, but only the two procedures take 2. The declarations stay 0,
    // and their column cell stays blank.
    Pick("Trace", "True");
    EXPECT_EQ(m.Trace(Proc("Plain")), 2);
    EXPECT_EQ(m.Trace(Proc("Second")), 2);
    EXPECT_EQ(m.Trace(Proc("(declarations)")), 0);
    EXPECT_EQ(Column(probe.procs(), 8),
              (std::vector<std::string>{"", "", "", "Trace", "Trace"})); // Old, Own, Plain, Second
}

} // namespace
} // namespace mainwin_test
