// Opening and closing template files: the start-up timer, the Open command,
// recent files, load errors, a failed open, pending settings when another
// file is opened, the node of the active code window, and the value tables.

#include "MainWindowFixture.h"
#include "engine/CIDEHandler.h"
#include "templates/CTemplate.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace mainwin_test {
namespace {

// Path of the registry key holding the main window's settings; StoredPath reads its "Open Template
// Path" value to see what the Open command stored.
const std::string kMainKey = std::string(MXRegistry::kRizovarKey) + "FMain";

// A template file with module templates A and B and procedure templates C
// and D, interleaved.
const char* const kFourTemplates =
    "<#Template name=Sig type=signature>\r\n<#Start>\r\n' Four: <%Signature>\r\n<#End>\r\n"
    "<#Template name=C type=procedure>\r\n<#Start>\r\n    On Error GoTo "
    "C\r\n<#BodyStart>\r\n<#BodyEnd>\r\nC:\r\n<#End>\r\n"
    "<#Template name=A type=module>\r\n<#Start>\r\n<#End>\r\n"
    "<#Template name=D type=procedure>\r\n<#Start>\r\n    On Error GoTo "
    "D\r\n<#BodyStart>\r\n<#BodyEnd>\r\nD:\r\n<#End>\r\n"
    "<#Template name=B type=module>\r\n<#Start>\r\n<#End>\r\n";

// Three errors: an unknown directive, a bad type and a missing name.
const char* const kThreeErrors =
    "<#Template name=Sig type=signature>\r\n<#Start>\r\n' <%Signature>\r\n<#End>\r\n"
    "<#Template name=M type=module>\r\n<#Start>\r\n<#Begin>\r\n<#End>\r\n"
    "<#Template name=X type=form>\r\n<#Start>\r\n<#End>\r\n"
    "<#Template type=procedure>\r\n<#Start>\r\n    On Error GoTo "
    "P\r\n<#BodyStart>\r\n<#BodyEnd>\r\nP:\r\n<#End>\r\n";

// Helpers that turn the window's state into strings and vectors, so each test can compare it whole
// with EXPECT_EQ.
class MainWindowTemplate : public MainWindowTest {
protected:
    // Splits the Results pane on '\n' and drops empty lines, so front() is the first line written
    // and back() the last.
    std::vector<std::string> ResultLines() const {
        const QString text = probe.results()->findChild<QPlainTextEdit*>()->toPlainText();
        std::vector<std::string> lines;
        for (const QString& line : text.split('\n', Qt::SkipEmptyParts))
            lines.push_back(vb::ToAnsi(line));
        return lines;
    }
    // Tab keys are read 1-based, from 1 through Count(), in the order the tabs stand.
    std::vector<std::string> Tabs() const {
        std::vector<std::string> keys;
        for (int i = 1; i <= probe.tabs()->Count(); ++i)
            keys.push_back(vb::ToAnsi(probe.tabs()->Key(i)));
        return keys;
    }
    // The images of the seven toolbar buttons: "X" marks a disabled one.
    std::string Buttons() const {
        // One character per toolbar button, index 0 to 6, so "EXXXXXX" means only the first button
        // is enabled.
        std::string states;
        for (int i = 0; i < 7; ++i)
            states += probe.button(i)->isEnabled() ? 'E' : 'X';
        return states;
    }
    // The seven top menus in menu-bar order: "EXXXXXE" means only File and Help are enabled.
    std::string TopMenus() const {
        std::string states;
        for (const char* name :
             {"mnuFile", "mnuView", "mnuSelect", "mnuRules", "mnuProps", "mnuTools", "mnuHelp"})
            states += probe.menu(name)->menuAction()->isEnabled() ? 'E' : 'X';
        return states;
    }
    // Entry i of the recent-files list. The tests show entry 1 is the file opened last, and that
    // an unused slot gives "".
    std::string Recent(int i) const { return MRizovar::goRecentFiles().Item(i); }
    std::string StoredPath() const {
        const win::HKEY key =
            MXRegistry::OpenRegKey(win::HKEY_CURRENT_USER, kMainKey, win::KEY_ALL_ACCESS);
        const std::string path = MXRegistry::GetRegString(key, "Open Template Path", "<none>");
        MXRegistry::CloseRegKey(key);
        return path;
    }
    // Answers the next file dialog with `file`, or cancels it.
    static void ChooseFile(const std::string& file) {
        // The handler runs only once the dialog is shown, after ChooseFile has returned, so `file`
        // is captured by value. An empty `file` means Cancel.
        WhenShown([file] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            auto* buttons = d->findChild<QDialogButtonBox*>("buttonBox");
            if (file.empty()) {
                buttons->button(QDialogButtonBox::Cancel)->click();
                return;
            }
            // Types the path into the name box and presses Open, as a person would, so the
            // add-in's own folder handling runs.
            d->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(file));
            buttons->button(QDialogButtonBox::Open)->click();
        });
    }
    // Gives procedure 2 of modUtil a pending boundary that its code lacks.
    void MakePending() {
        // Selecting modUtil fills the procedure list. Row 2's tag holds the procedure's handle as
        // text, and Val turns it into the number that BoundaryId expects.
        probe.NodeClick(Node("modUtil"));
        const auto hProcedure = static_cast<std::int32_t>(
            vb::Val(vb::ToAnsi(forms::ListView::Tag(probe.procs()->Item(2)))));
        probe.Model()->BoundaryId(hProcedure, 4);
        // Later steps depend on the group being dirty, because that is what raises the "Discard
        // Pending Properties?" question.
        ASSERT_TRUE(probe.Model()->GroupIsDirty());
    }
};

TEST_F(MainWindowTemplate, StartUpOpensTheDefaultFileFillsTheTreeAndListsTheFirstProject) {
    OpenProjects("fixtures/Shop.vbg");
    Start();
    EXPECT_EQ(probe.TemplateState(), 1);
    // With no earlier choice, start-up opens addin/Template.dat and puts it first among the recent
    // files.
    EXPECT_EQ(Recent(1), File("addin/Template.dat"));
    EXPECT_EQ(vb::ToAnsi(probe.form()->windowTitle()),
              "Corvane Rizovar - " + File("addin/Template.dat"));
    EXPECT_EQ(CaptionOf("lblTree"), "Projects");
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"Properties", "Code", "Results"}));
    EXPECT_EQ(probe.tabs()->SelectedKey(), "Results");
    EXPECT_EQ(ResultLines().back(), "No Errors - Template File Loaded");
    EXPECT_EQ(ResultLines().front(),
              "Processing Template File \"" + File("addin/Template.dat") + "\"");

    // Folders in the order 1 to 8, empty ones removed; components sorted.
    EXPECT_EQ(TreeLines(),
              (std::vector<std::string>{
                  "VBProject.1. Shop", "  VBProject.1.1. Forms", "    VBProject.1.1.1. frmMain",
                  "  VBProject.1.2. Modules", "    VBProject.1.2.2. modUtil",
                  "  VBProject.1.3. Class Modules", "    VBProject.1.3.3. CItem",
                  "  VBProject.1.4. User Controls", "    VBProject.1.4.4. ucGauge",
                  "VBProject.2. ShopLib", "  VBProject.2.3. Class Modules",
                  "    VBProject.2.3.10. CGlobalMulti", "    VBProject.2.3.8. CGlobalSingle",
                  "    VBProject.2.3.9. CMulti", "    VBProject.2.3.6. CNotCreatable",
                  "    VBProject.2.3.5. CPrivate", "    VBProject.2.3.7. CSingle"}));
    EXPECT_EQ(forms::TreeView::Image(Node("Shop")), "Standard EXE");
    EXPECT_EQ(forms::TreeView::Image(Node("ShopLib")), "ActiveX DLL");
    EXPECT_EQ(forms::TreeView::Image(Node("Class Modules")), "Closed Folder");
    EXPECT_EQ(forms::TreeView::Image(Node("ucGauge")), "User Control");
    // The tag is the key's last number: CMulti's key is "VBProject.2.3.9.", so its tag is "9".
    EXPECT_EQ(forms::TreeView::Tag(Node("CMulti")), "9");
    EXPECT_TRUE(Node("Shop")->isExpanded());

    // No code window: the first project is selected and its modules listed.
    EXPECT_EQ(probe.tree()->SelectedItem(), Node("Shop"));
    // Only one list is visible at a time: "Mods" shows the modules list and hides the procedures
    // list.
    EXPECT_EQ(probe.CurrentList(), "Mods");
    EXPECT_TRUE(probe.mods()->isVisible());
    EXPECT_FALSE(probe.procs()->isVisible());
    const std::vector<std::string> rows = Rows(probe.mods());
    ASSERT_EQ(rows.size(), 4u);
    // A row is name|type, then two empty columns, then a yyyy/mm/dd hh:mm:ss time and the file
    // path. Capture 3 is the path, whose stem must equal the name.
    const QRegularExpression row(
        QStringLiteral(R"(^(\w+)\|([A-Za-z ]+)\|\|\|\d{4}/\d\d/\d\d \d\d:\d\d:\d\d\|(.*)$)"));
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"CItem", "Class Module"},
        {"frmMain", "Form Module"},
        {"modUtil", "Standard Module"},
        {"ucGauge", "User Control"}};
    // The rows come sorted by name, CItem, frmMain, modUtil, ucGauge, so row i is checked against
    // expected[i].
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QRegularExpressionMatch m = row.match(QString::fromStdString(rows[i]));
        ASSERT_TRUE(m.hasMatch()) << rows[i];
        EXPECT_EQ(m.captured(1).toStdString(), expected[i].first);
        EXPECT_EQ(m.captured(2).toStdString(), expected[i].second);
        EXPECT_EQ(fs::path(m.captured(3).toStdString()).stem().string(), expected[i].first);
    }
    EXPECT_EQ(forms::ListView::SmallIcon(probe.mods()->Item(1)), "Class Module");
    // As with the tree, the tag is the component's number: CItem is "VBProject.1.3.3.", tag "3".
    EXPECT_EQ(forms::ListView::Tag(probe.mods()->Item(1)), "3");
    EXPECT_EQ(SelectedRows(probe.mods()), 1);
    EXPECT_TRUE(probe.mods()->Item(1)->isSelected());
    EXPECT_EQ(CaptionOf("lblList"), "Modules of Project 'Shop'");
    // The first status panel counts the listed rows: four modules give "4 Object(s)".
    EXPECT_EQ(Panel(1), "4 Object(s)");
    EXPECT_EQ(vb::ToAnsi(probe.status()->PanelTag(2)), File("fixtures/Shop.vbp"));

    // The file's default templates: its first module and procedure templates.
    EXPECT_EQ(MRules::gsDefaultModTemplate, "Module");
    EXPECT_EQ(MRules::gsDefaultProcTemplate, "Standard");
    EXPECT_EQ(Buttons(), "EEXEEEX"); // "Tree" mode; no help file
    EXPECT_EQ(TopMenus(), "EEEEEEE");
    EXPECT_TRUE(probe.tree()->isEnabled());
    EXPECT_EQ(probe.EventDepth(), 0);
}

TEST_F(MainWindowTemplate, WithoutADefaultFileTheDialogAsksAndCancellingLeavesNoFile) {
    fs::remove(Path("addin/Template.dat"));
    OpenProjects("fixtures/Shop.vbg");
    // The file dialog opens during Start, so its answer must be registered before Start is called.
    ChooseFile("");
    Start();
    EXPECT_EQ(probe.TemplateState(), 0);
    EXPECT_EQ(StoredPath(), "<none>"); // a cancelled dialog stores nothing
    EXPECT_EQ(Buttons(), "EXXXXXX");
    EXPECT_EQ(TopMenus(), "EXXXXXE");
    EXPECT_FALSE(probe.tree()->isEnabled());

    // The Open command: the chosen folder is stored, the file opened and first.
    WriteFile(Path("mine/Four.dat"), kFourTemplates);
    // Trigger blocks in the modal dialog, so the answer is registered first.
    ChooseFile(File("mine/Four.dat"));
    probe.item("mnuFileOpenTemplate")->trigger();
    EXPECT_EQ(probe.TemplateState(), 1);
    // The stored value is the chosen file's folder with a trailing "/", not the file itself.
    EXPECT_EQ(StoredPath(), File("mine") + "/");
    EXPECT_EQ(Recent(1), File("mine/Four.dat"));
}

// The value tables: module templates first, procedure templates numbered on.
TEST_F(MainWindowTemplate, TheValueTablesNumberTheTemplatesOfTheOpenFile) {
    WriteFile(Path("mine/Four.dat"), kFourTemplates);
    Start();
    probe.OpenTemplate(File("mine/Four.dat"));
    ASSERT_EQ(probe.TemplateState(), 1);
    using namespace MRizovar;
    // Renders each 1-based entry as "Item=ItemData", so a whole table compares as one vector.
    const auto entries = [](const CXLookup& table) {
        std::vector<std::string> items;
        for (std::int32_t i = 1; i <= table.Count(); ++i)
            items.push_back(table.Item(i) + "=" + table.ItemData(i));
        return items;
    };
    // The file's order is Sig, C, A, D, B. The module templates A and B are numbered 1 and 2, and
    // the procedure templates continue at 3 and 4, even though C comes first in the file. The
    // signature template appears in neither table.
    EXPECT_EQ(entries(*goLookupModTemplates), (std::vector<std::string>{"(none)=0", "A=1", "B=2"}));
    EXPECT_EQ(entries(*goLookupProcTemplates),
              (std::vector<std::string>{"(none)=0", "C=3", "D=4"}));
    EXPECT_EQ(goLookupModTemplates->LookupDisplayName(2), "B");
    EXPECT_EQ(goLookupProcTemplates->LookupItemData("(none)"), 0);
    EXPECT_EQ(entries(*goLookupBoundary),
              (std::vector<std::string>{"None=1", "VB=2", "Firewall=3", "ActiveX=4"}));
    EXPECT_EQ(entries(*goLookupSeverity),
              (std::vector<std::string>{"Cosmetic=1", "Normal=2", "Fatal=3"}));
    EXPECT_EQ(entries(*goLookupRetry),
              (std::vector<std::string>{"Line=1", "Procedure=2", "None=3"}));
    // The Trace table lists True before False, with True=2 and False=1.
    EXPECT_EQ(entries(*goLookupTrace), (std::vector<std::string>{"True=2", "False=1"}));
    EXPECT_EQ(goLookupTrace->LookupDisplayName(2), "Trace");
    EXPECT_EQ(goLookupLocked->LookupDisplayName(2), "Locked");
    EXPECT_EQ(goLookupLocked->LookupItemData("true"), 2);
    // An item number absent from the table gives "".
    EXPECT_EQ(goLookupBoundary->LookupItem(0), "");
    // The defaults are the first module template and the first procedure template in file order: A
    // and C.
    EXPECT_EQ(MRules::gsDefaultModTemplate, "A");
    EXPECT_EQ(MRules::gsDefaultProcTemplate, "C");

    // The next file numbers afresh.
    probe.OpenTemplate(File("addin/Template.dat"));
    // Numbering restarts for each file: Template.dat gives Module=1, then Standard=2 and
    // StandardCleanUp=3.
    EXPECT_EQ(entries(*goLookupModTemplates), (std::vector<std::string>{"(none)=0", "Module=1"}));
    EXPECT_EQ(entries(*goLookupProcTemplates),
              (std::vector<std::string>{"(none)=0", "Standard=2", "StandardCleanUp=3"}));
}

TEST_F(MainWindowTemplate, AFileWithLoadErrorsListsThemAndLeavesOnlyOpenAndHelp) {
    OpenProjects("fixtures/Shop.vbg");
    Start();
    // The pointer is kept so the test can check that the failed load leaves the last good file's
    // tables in place.
    const auto lookups = MRizovar::goLookupModTemplates;
    WriteFile(Path("mine/Bad.dat"), kThreeErrors);
    // Bad.dat is added to the recent files before opening, and after the open it is still entry 1.
    MRizovar::goRecentFiles().Add(File("mine/Bad.dat"));
    probe.OpenTemplate(File("mine/Bad.dat"));
    // State 2 means a file was read but had errors: the template object stays, the model is
    // dropped, and the tree is emptied.
    EXPECT_EQ(probe.TemplateState(), 2);
    EXPECT_EQ(ResultLines().back(), "3 Errors Found");
    EXPECT_EQ(ResultLines().front(), "Processing Template File \"" + File("mine/Bad.dat") + "\"");
    EXPECT_EQ(probe.tree()->Count(), 0);
    EXPECT_EQ(Tabs(), std::vector<std::string>{"Results"});
    EXPECT_EQ(probe.Model(), nullptr);
    EXPECT_NE(probe.Template(), nullptr);
    EXPECT_EQ(Buttons(), "EXXXXXX");
    EXPECT_EQ(TopMenus(), "EXXXXXE");
    EXPECT_FALSE(probe.tree()->isEnabled());
    EXPECT_EQ(Recent(1), File("mine/Bad.dat"));
    EXPECT_EQ(MRizovar::goLookupModTemplates, lookups); // the last good file's tables stay
    EXPECT_EQ(vb::ToAnsi(probe.form()->windowTitle()), "Corvane Rizovar - " + File("mine/Bad.dat"));

    // A good file after it: the two tabs come back once.
    probe.OpenTemplate(File("addin/Template.dat"));
    EXPECT_EQ(probe.TemplateState(), 1);
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"Properties", "Code", "Results"}));
}

// An open that fails part-way leaves no engine or model behind and nothing
// enabled that would need them.
TEST_F(MainWindowTemplate, AFailedOpenLeavesAConsistentWindow) {
    OpenProjects("fixtures/Shop.vbg");
    Start();
    ASSERT_EQ(probe.TemplateState(), 1);
    // A folder named like a template file, so the read fails inside the engine rather than in the
    // file dialog.
    fs::create_directories(Path("mine/Folder.dat"));
    // A folder: the engine cannot read it. The error leaves OpenTemplate
    // for its caller, as an error of any procedure without a boundary does.
    EXPECT_THROW(probe.OpenTemplate(File("mine/Folder.dat")), vb::Error);
    // handler.calls records the error handler's calls; rfind(..., 0) == 0 tests that one begins
    // with the LoadTemplateFile entry.
    EXPECT_NE(std::find_if(handler.calls.begin(), handler.calls.end(),
                           [](const std::string& c) {
                               return c.rfind("handle CTemplate.LoadTemplateFile", 0) == 0;
                           }),
              handler.calls.end());
    // State 0: no file at all, the same state as after a cancelled start-up dialog.
    EXPECT_EQ(probe.TemplateState(), 0);
    EXPECT_EQ(probe.Model(), nullptr);
    EXPECT_EQ(probe.Template(), nullptr);
    EXPECT_EQ(probe.tree()->Count(), 0);
    EXPECT_EQ(probe.CurrentList(), "");
    EXPECT_EQ(Tabs(), std::vector<std::string>{"Results"});
    EXPECT_EQ(Buttons(), "EXXXXXX");
    EXPECT_EQ(TopMenus(), "EXXXXXE");
    EXPECT_FALSE(probe.tree()->isEnabled());
    // No event handler is left counted as running, and no busy pointer is left on screen after the
    // error.
    EXPECT_EQ(probe.EventDepth(), 0);
    EXPECT_EQ(forms::ScreenMousePointer(), forms::vbDefault);
    // The drop-down rules agree: nothing that needs the model is offered.
    probe.menu("mnuFile")->aboutToShow();
    EXPECT_FALSE(probe.item("mnuFilePrint")->isEnabled());
}

// Another file while some procedure has pending settings: the question
// comes first, and Cancel keeps everything as it was.
TEST_F(MainWindowTemplate, OpeningAnotherFileAsksFirstWhenSettingsArePending) {
    OpenProjects("fixtures/Shop.vbg");
    Start();
    MakePending();
    // The model pointer is kept to prove that Cancel leaves the same object in place.
    const auto model = probe.Model();
    WriteFile(Path("mine/Four.dat"), kFourTemplates);

    // The answer applies to the next message box; services.boxes() records every box shown,
    // cumulatively.
    services.answer(vb::vbCancel);
    ChooseFile(File("mine/Four.dat"));
    probe.item("mnuFileOpenTemplate")->trigger();
    ASSERT_EQ(services.boxes().size(), 1u);
    EXPECT_EQ(services.boxes()[0].prompt, "Discard Pending Properties?");
    EXPECT_EQ(probe.Model(), model);
    EXPECT_TRUE(model->GroupIsDirty());
    // The recent list still holds only the default file, and no folder was stored, so nothing of
    // the open took place.
    EXPECT_EQ(Recent(1), File("addin/Template.dat"));
    EXPECT_EQ(Recent(2), "");
    EXPECT_EQ(StoredPath(), "<none>");

    services.answer(vb::vbOK);
    ChooseFile(File("mine/Four.dat"));
    probe.item("mnuFileOpenTemplate")->trigger();
    // The count is cumulative: the second box belongs to this attempt, and OK lets the new file
    // load with a new model.
    EXPECT_EQ(services.boxes().size(), 2u);
    EXPECT_EQ(Recent(1), File("mine/Four.dat"));
    EXPECT_NE(probe.Model(), model);

    // The recent-files entries ask the same.
    MakePending();
    const auto second = probe.Model();
    // Four.dat is now entry 1, so entry 2 is the default Template.dat.
    QAction* entry = probe.form()->findChild<QAction*>("mnuFileRecent(2)");
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->text().endsWith("Template.dat"));
    services.answer(vb::vbCancel);
    entry->trigger();
    EXPECT_EQ(services.boxes().size(), 3u);
    EXPECT_EQ(probe.Model(), second);
    EXPECT_EQ(Recent(1), File("mine/Four.dat"));
    services.answer(vb::vbOK);
    entry->trigger();
    // After OK the reopened default file moves to the top and Four.dat moves down to entry 2.
    EXPECT_EQ(Recent(1), File("addin/Template.dat"));
    EXPECT_EQ(Recent(2), File("mine/Four.dat"));
    // The procedure default is back to "Standard", which shows that Template.dat was actually
    // loaded.
    EXPECT_EQ(MRules::gsDefaultProcTemplate, "Standard");
}

TEST_F(MainWindowTemplate, ExitWithPendingSettingsAsksAndCancelKeepsTheWindow) {
    OpenProjects("fixtures/Shop.vbg");
    Start();
    MakePending();
    services.answer(vb::vbCancel);
    probe.item("mnuFileExit")->trigger();
    // Cancel leaves the window loaded and its pending setting intact; OK then closes it.
    EXPECT_TRUE(main.Loaded());
    EXPECT_TRUE(probe.Model()->GroupIsDirty());
    services.answer(vb::vbOK);
    probe.item("mnuFileExit")->trigger();
    EXPECT_FALSE(main.Loaded());
    // One question for each Exit attempt.
    EXPECT_EQ(services.boxes().size(), 2u);
}

// The node of the active code window: a component of that window's project
// with that name, never a folder nor another project's component.
TEST_F(MainWindowTemplate, TheActiveCodeWindowsComponentIsSelectedInItsOwnProject) {
    // Writes one .bas per module, each with a VB_Name attribute and a Run sub, plus a Gen.vbp of
    // Type=Exe listing them.
    const auto project = [&](const char* folder, std::vector<const char*> modules) {
        std::string vbp = "Type=Exe\r\n";
        for (const char* name : modules) {
            vbp += std::string("Module=") + name + "; " + name + ".bas\r\n";
            WriteFile(Path(std::string(folder) + "/" + name + ".bas"),
                      std::string("Attribute VB_Name = \"") + name +
                          "\"\r\nOption Explicit\r\n\r\nPublic Sub Run()\r\nEnd Sub\r\n");
        }
        WriteFile(Path(std::string(folder) + "/Gen.vbp"), vbp + "Name=\"Gen\"\r\n");
    };
    // Both projects are named Gen. A also has a module named "Modules", the same as its folder's
    // caption, so a lookup by name alone could pick the folder or project A's module.
    project("gen/A", {"Other", "Modules"});
    project("gen/B", {"Modules"});
    WriteFile(Path("gen/Gen.vbg"),
              "VBGROUP 5.0\r\nStartupProject=A\\Gen.vbp\r\nProject=B\\Gen.vbp\r\n");
    OpenProjects("gen/Gen.vbg");
    // Project 2 is B, and its first component is its only module, "Modules".
    vbide::VBComponent& active = vbe.VBProjects().Item(2).VBComponents().Item(1);
    vbe.SetActiveCodePane(&active.CodeModule().CodePane());
    Start();
    QTreeWidgetItem* selected = probe.tree()->SelectedItem();
    ASSERT_NE(selected, nullptr);
    // "VBProject.2.2." is project 2's Modules folder, 14 characters long, so the selected node
    // must be a component under it.
    EXPECT_EQ(vb::ToAnsi(forms::TreeView::Key(selected)).substr(0, 14), "VBProject.2.2.");
    EXPECT_EQ(vb::ToAnsi(selected->text(0)), "Modules");
    EXPECT_EQ(probe.CurrentList(), "Procs");
    EXPECT_EQ(CaptionOf("lblList"), "Procedures of Module 'Modules'");
    // A module's procedure list starts with "(declarations)", followed by its procedures, here
    // Run.
    EXPECT_EQ(Column(probe.procs(), 0), (std::vector<std::string>{"(declarations)", "Run"}));
}

} // namespace
} // namespace mainwin_test
