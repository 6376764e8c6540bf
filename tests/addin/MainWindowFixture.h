/*
 * Gives each main-window test a fresh, isolated setup and reads the window's state back as plain
 * strings. SetUp installs the global error handler and the start-up flag, initialises the engine
 * and the rules, installs a single recording printer, then copies the fixtures, samples and
 * template file into the temporary folder and points the probe at the copied add-in folder, all
 * before any test shows the window. FMainProbe reaches FMain's private members directly, so a test
 * can call its event handlers and read its fields without the window's modal loop. TearDown
 * unloads the window first and only then clears the global handler and the start-up flag.
 */
#pragma once
// The main window in a test of its own: a registry store, the fixture
// projects and the shipped template file copied into a temporary folder
// (the template file standing in the add-in's folder), the development
// environment's model, a scripted error handler that answers every error
// with Cancel, scripted message boxes and timers, and one printer.
//
// FMainProbe is the tests' view of the window's private state.

#include "addin/FMain.h"
#include "addin/FMainModelEvents.h"
#include "addin/MStartUp.h"
#include "controls/Caption.h"
#include "controls/PropertyList.h"
#include "controls/Scroller.h"
#include "engine/MRizovar.h"
#include "forms/QtApp.h"
#include "platform/forms/Form.h"
#include "platform/forms/Geometry.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Screen.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TreeView.h"
#include "platform/vb/Ansi.h"
#include "platform/vb/Number.h"
#include "platform/vbide/model/Environment.h"
#include "runtime/client/ErrorBlock.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedServices.h"
#include "support/TempDir.h"
#include "templates/MRules.h"
#include "util/AddInKey.h"
#include "util/ApiHandler.h"
#include "util/MXRegistry.h"
#include "util/ui/MXHTMLHelp.h"
#include "util/ui/Printers.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

class FMainProbe {
public:
    // Keeps a reference to the window, so the probe must not outlive it; the fixture declares it
    // after `main`, so it is built after the window and destroyed before it.
    explicit FMainProbe(FMain& window) : w(window) {}

    // Loads and shows the window as the first Display does, without its
    // modal loop, so that the test drives it from outside. `modality`: as
    // the add-in shows it, modal (its loop still left to the test).
    void Show(vbide::VBE& vbe, Qt::WindowModality modality = Qt::NonModal) {
        w.moVBInst = &vbe;
        w.Form_Load();
        // The template state is reset to 0 before ManageControls, so the controls are first
        // arranged for that state.
        w.mlTemplateState = 0;
        w.ManageControls();
        w.SetTreeMode("Tree");
        // Enabling the timer does not run it; it fires only when the test advances the scripted
        // timers, as Start does by 100.
        w.tmrStartUp->setEnabled(true);
        w.EventFlush();
        // Modality is set before show(), because Qt applies a window's modality when the window is
        // shown.
        w.form_->setWindowModality(modality);
        w.form_->show();
    }

    void AddInFolder(const std::string& folder) { w.msAddInFolder = folder; }
    std::int32_t TemplateState() const { return w.mlTemplateState; }
    const vb::String& CurrentList() const { return w.msCurrentList; }
    std::int32_t NodeIndex() const { return w.mlNodeIndex; }
    std::int16_t EventDepth() const { return w.miEventDepth; }
    std::int32_t Project() const { return w.mhProject; }
    std::int32_t Component() const { return w.mhComponent; }
    bool ErrorsVisible() const { return w.mbErrorsVisible; }
    std::int32_t SelectedCount() const { return w.mlSelectedCount; }
    vb::String TreeMode() const { return w.TreeMode(); }
    std::shared_ptr<CIDEHandler> Model() const { return w.oIDEHandler; }
    std::shared_ptr<CTemplate> Template() const { return w.oTemplate; }
    win::HKEY Key() const { return w.mhKey; }
    const std::array<std::int32_t, 7>& ButtonLeft() const { return w.malButtonLeft; }

    void OpenTemplate(const std::string& file) { w.OpenTemplate(file); }
    void CloseTemplate() { w.CloseTemplate(); }
    void ManageControls() { w.ManageControls(); }
    // The tree's selection is set first, so the click handler finds the selected node to be the
    // one it is given.
    void NodeClick(QTreeWidgetItem* node) {
        tree()->Select(node);
        w.tvwProjects_NodeClick(node);
    }
    void ShowErrors() { w.ShowErrors(); }
    void HideErrors() { w.HideErrors(); }
    void ProgressStart() { w.ProgressStart(); }
    void Progress(std::int16_t percent, const vb::String& caption) { w.Progress(percent, caption); }
    void ProgressEnd() { w.ProgressEnd(); }
    // A move to (x, y) with no button held comes before the press with button 1, so the press
    // follows a known cursor position.
    void ButtonDown(int button, int x, int y) {
        w.picButton_MouseMove(Index(button), 0, x, y);
        w.picButton_MouseDown(Index(button), 1);
    }
    void ButtonMove(int button, int held, int x, int y) {
        w.picButton_MouseMove(Index(button), held, x, y);
    }
    void ButtonUp(int button, int which = 1) { w.picButton_MouseUp(Index(button), which); }
    void ButtonDownWith(int button, int which) { w.picButton_MouseDown(Index(button), which); }
    bool ListSelectionExists() { return w.ListSelectionExists(); }
    void RefreshModList(bool selectedOnly) { w.RefreshModList(selectedOnly); }
    // Any list other than the modules list is taken to be the procedures list.
    void ColumnClick(forms::ListView* list, int index) {
        if (list == w.lvwMods)
            w.lvwMods_ColumnClick(index);
        else
            w.lvwProcs_ColumnClick(index);
    }
    void DblClickModule() { w.lvwMods_DblClick(); }
    CIDEHandlerEvents& Events() { return *w.moModelEvents; }
    void EnumComponentsProc(std::int32_t hProject, std::int32_t hComponent, const char* title,
                            std::int32_t type) {
        w.oIDEHandler_EnumComponentsProc(hProject, hComponent, title, type);
    }

    forms::Form* form() const { return w.form_; }
    forms::TreeView* tree() const { return w.tvwProjects; }
    forms::ListView* mods() const { return w.lvwMods; }
    forms::ListView* procs() const { return w.lvwProcs; }
    forms::StatusBar* status() const { return w.StatusBar1; }
    forms::TabStrip* tabs() const { return w.tabView; }
    forms::PictureBox* button(int i) const { return w.picButton[static_cast<std::size_t>(i)]; }
    forms::PictureBox* progress() const { return w.picProgress; }
    // `i` must be 0 to 3, giving the left, top, right and bottom lines in that order.
    forms::Line* frameLine(int i) const {
        return std::array{w.linLeft, w.linTop, w.linRight,
                          w.linBottom}[static_cast<std::size_t>(i)];
    }
    Caption* caption(const char* name) const { return w.form_->findChild<Caption*>(name); }
    Scroller* results() const { return w.srlResults; }
    PropertyList* grid() const { return w.prlProperties; }
    QPlainTextEdit* code() const { return w.txtCode; }
    bool ReadOnly() const { return w.mbReadOnly; }
    Scroller* errors() const { return w.srlErrors; }
    QMenu* menu(const char* name) const { return w.form_->findChild<QMenu*>(name); }
    QAction* item(const char* name) const { return w.form_->findChild<QAction*>(name); }

private:
    // The window's button handlers take 16-bit indexes, so the test's int is narrowed here.
    static std::int16_t Index(int i) { return static_cast<std::int16_t>(i); }

    FMain& w;
};

namespace mainwin_test {

namespace fs = std::filesystem;

// Without CORVANE_SOURCE_DIR, source paths are taken relative to the current folder.
inline fs::path SourceDir() {
    const char* dir = std::getenv("CORVANE_SOURCE_DIR");
    return dir ? fs::path(dir) : fs::path(".");
}

// Reads the whole file in binary; a file that cannot be opened gives an empty string.
inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Creates any missing parent folders first; binary mode writes the bytes without newline
// translation and replaces an existing file.
inline void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

class MainWindowTest : public ::testing::Test {
public:
    // TestApp comes first so that the application object exists before anything builds widgets.
    void SetUp() override {
        TestApp();
        goErrorHandler = &handler;
        MStartUp::gbErrorHandlingReady = true;
        MRizovar::Initialize();
        MRules::Initialize();
        MXHTMLHelp::HelpFile("");
        // Exactly one printer is installed, the recording one, so anything printed can be checked
        // afterwards.
        std::vector<std::unique_ptr<printing::PrinterSurface>> printers;
        printers.push_back(std::make_unique<testing_support::RecordingPrinter>());
        printing::InstallPrinters(std::move(printers));
        // The temporary folder is new for each test, so these copies start from an empty
        // destination; a missing source throws and fails SetUp.
        fs::copy(SourceDir() / "tests/vbide/fixtures", Path("fixtures"),
                 fs::copy_options::recursive);
        fs::copy(SourceDir() / "samples", Path("samples"), fs::copy_options::recursive);
        fs::create_directories(Path("addin"));
        fs::copy_file(SourceDir() / "templates/Template.dat", Path("addin/Template.dat"));
        // The add-in folder is set before the window is shown, so the template file looked up
        // there is the copy, not the source tree's.
        probe.AddInFolder(Path("addin").string());
    }
    void TearDown() override {
        // The window is unloaded while the handler and the start-up flag are still set.
        main.Unload();
        goErrorHandler = nullptr;
        MStartUp::gbErrorHandlingReady = false;
    }

    // Joins `name` onto the test's temporary folder; File gives the same path as a string.
    fs::path Path(const std::string& name) const { return fs::path(dir.path()) / name; }
    std::string File(const std::string& name) const { return Path(name).string(); }

    // Opens a project or group of the copied fixtures or samples.
    void OpenProjects(const std::string& file) { ASSERT_GT(vbe.Open(Path(file)), 0); }
    // Shows the window and lets the start-up timer open the default file.
    void Start(Qt::WindowModality modality = Qt::NonModal) {
        // Shows the window, then advances the scripted timers by 100 so the start-up timer enabled
        // in Show can fire.
        probe.Show(vbe, modality);
        services.advance(100);
    }

    // The nodes in the tree's display order, indented by depth: "key text".
    std::vector<std::string> TreeLines() const {
        // Walks depth-first, parent before children, with two spaces per level: a second-level
        // node keyed K with text T gives "  K T".
        std::vector<std::string> lines;
        std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* node, int depth) {
            lines.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') +
                            vb::ToAnsi(forms::TreeView::Key(node)) + " " +
                            vb::ToAnsi(node->text(0)));
            for (int i = 0; i < node->childCount(); ++i)
                walk(node->child(i), depth + 1);
        };
        for (int i = 0; i < probe.tree()->topLevelItemCount(); ++i)
            walk(probe.tree()->topLevelItem(i), 0);
        return lines;
    }
    QTreeWidgetItem* Node(const std::string& text) const {
        // The tree's items are numbered from 1; the first match in that order wins, and a miss
        // records a non-fatal failure and returns nullptr.
        for (int i = 1; i <= probe.tree()->Count(); ++i) {
            if (vb::ToAnsi(probe.tree()->Item(i)->text(0)) == text) return probe.tree()->Item(i);
        }
        ADD_FAILURE() << "no node " << text;
        return nullptr;
    }
    // The rows of a list, cells joined with "|".
    static std::vector<std::string> Rows(forms::ListView* list) {
        // Column 0 is the row's own text and later columns are its subitems: a row "Mod1" with
        // cells "a" and "b" gives "Mod1|a|b".
        std::vector<std::string> rows;
        for (int i = 1; i <= list->ItemCount(); ++i) {
            QTreeWidgetItem* row = list->Item(i);
            std::string line = vb::ToAnsi(row->text(0));
            for (int c = 1; c < list->ColumnCount(); ++c)
                line += "|" + vb::ToAnsi(list->SubItem(row, c));
            rows.push_back(line);
        }
        return rows;
    }
    static std::vector<std::string> Column(forms::ListView* list, int column) {
        std::vector<std::string> cells;
        for (int i = 1; i <= list->ItemCount(); ++i)
            cells.push_back(vb::ToAnsi(column == 0 ? list->Item(i)->text(0)
                                                   : list->SubItem(list->Item(i), column)));
        return cells;
    }
    static std::int32_t Handle(QTreeWidgetItem* row) {
        // The row's tag holds the handle as text; Val turns it into a number, which is cast to 32
        // bits.
        return static_cast<std::int32_t>(vb::Val(vb::ToAnsi(forms::ListView::Tag(row))));
    }
    // The nth row of a list with that text.
    static QTreeWidgetItem* Row(forms::ListView* list, const std::string& text, int nth = 1) {
        for (int i = 1; i <= list->ItemCount(); ++i) {
            // `--nth` runs only for rows whose text matches, so with nth = 2 the second matching
            // row is returned.
            if (vb::ToAnsi(list->Item(i)->text(0)) == text && --nth == 0) return list->Item(i);
        }
        ADD_FAILURE() << "no row " << text;
        return nullptr;
    }
    // Runs a menu command as a click on its item does.
    void Menu(const char* item) { probe.item(item)->trigger(); }
    static int SelectedRows(forms::ListView* list) {
        return static_cast<int>(list->selectedItems().size());
    }
    // A label of the property grid: lblName(i), lblValue(i) or lblNote(i).
    QLabel* Label(const char* base, int i) const {
        // The grid's labels are control arrays, so the name of the ith label is built from the
        // base name and the index.
        return probe.grid()->findChild<QLabel*>(forms::ArrayName(QString::fromLatin1(base), i));
    }

    // One line per group: "Group: Name=Value[note]* ..." with * for a row
    // that can be edited.
    std::vector<std::string> Page() const {
        // A bold name label starts a new group; every other row is appended to the last group
        // started.
        std::vector<std::string> groups;
        for (int i = 1; i <= probe.grid()->RowCount(); ++i) {
            const std::string name = vb::ToAnsi(Label("lblName", i)->text());
            if (Label("lblName", i)->font().bold()) {
                groups.push_back(name + ":");
                continue;
            }
            std::string row = " " + name + "=" + vb::ToAnsi(Label("lblValue", i)->text()) +
                              vb::ToAnsi(Label("lblNote", i)->text());
            // An enabled value label marks a row that can be edited: a bold "General" followed by
            // the enabled row Size = 10 with no note gives "General: Size=10*".
            if (Label("lblValue", i)->isEnabled()) row += "*";
            groups.back() += row;
        }
        return groups;
    }

    // Text of status-bar panel `i`, converted with ToAnsi.
    std::string Panel(int i) const { return vb::ToAnsi(probe.status()->PanelText(i)); }
    std::string CaptionOf(const char* name) const { return probe.caption(name)->Text(); }

    // Runs `f` once the next modal window's event loop has started.
    static void WhenShown(std::function<void()> f) { QTimer::singleShot(0, std::move(f)); }

    // Members are built in this order, so the registry store, scripted services and folder exist
    // before the window is built, and the probe and window are destroyed before the environment
    // and the store.
    testing_support::TempRegistry registry;
    testing_support::ScriptedServices services;
    testing_support::TempDir dir;
    ApiHandler handler;
    vbide::Environment vbe;
    FMain main;
    FMainProbe probe{main};
};

} // namespace mainwin_test
