#pragma once
// The add-in's main window. The add-in object creates one FMain per
// connection and calls Display on every click of its menu item or toolbar
// button; Display loads the window on first use and shows it modally over
// the development environment until it is closed or hidden. The error
// client hides the window named "FMain" to end its modal display.
//
// Everything the window shows hangs on one template file: its template
// engine, the value tables built from it and a project model created for
// it. The project model answers only through its events, raised inside the
// calls that cause them; the tree and the two lists are built from those
// events alone.
//
// The class is split by concern:
//   FMain.cpp            state and lifecycle: Display, loading, closing
//   FMainDesign.cpp      the controls as the window is designed
//   FMainLayout.cpp      geometry: resizing, splitters, errors pane, tab pages
//   FMainToolbar.cpp     the flat toolbar and command enabling
//   FMainMenus.cpp       the menu bar, its drop-down rules and the View commands
//   FMainEvents.cpp      the event nesting guard and the progress display
//   FMainTree.cpp        the tree and lists filled from the model's events
//   FMainNavigation.cpp  node clicks, list handlers, selection counts, icons
//   FMainSelection.cpp   the Select commands
//   FMainProperties.cpp  the property page and editing pending settings
//   FMainTemplate.cpp    opening and closing template files, the value tables
//   FMainBatch.cpp       the commands over a scope: copy, discard, apply,
//                        line numbers, refresh; the rules
//   FMainCommands.cpp    printing, options and the Help menu
//
// Commands that run inside the event nesting guard never let the event loop
// run input while the project model is at work: lists repaint without
// processing events, and the template cannot be closed while a call into
// the model is under way. Every call into the model holds the model alive
// until it returns.

#include "engine/CIDEHandler.h"
#include "platform/forms/Form.h"
#include "platform/registry/Registry.h"
#include "platform/vb/Error.h"

#include <QObject>
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class CProcSettings;
class CTemplate;
class CXListView;
class CXSplit;
class Caption;
class Connect;
class PropertyList;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTreeWidgetItem;
class QtMenuItemArray;
class Scroller;

namespace forms {
class Form;
class Line;
class ListView;
class PictureBox;
class StatusBar;
class TabStrip;
class TreeView;
} // namespace forms
namespace vb {
class Timer;
}
namespace vbide {
class VBE;
}

class FMain : public QObject {
public:
    FMain();
    // Unloads the window.
    ~FMain() override;
    FMain(const FMain&) = delete;
    FMain& operator=(const FMain&) = delete;

    // The add-in object that opened the window.
    Connect* poConnect = nullptr;

    // Loads the window when it is not loaded (showing it only while error
    // handling is ready), else shows it again; modal over the environment,
    // it returns when the window is closed or hidden.
    void Display(vbide::VBE* VBInst, Connect* oConnect);
    // Unloads the window as the add-in's own code does: nothing is asked,
    // the placement is saved and the open template file is closed. Safe
    // while the window is shown: it then goes once the stack has unwound.
    void Unload();
    bool Loaded() const { return !form_.isNull(); }
    // The window; null while it is not loaded.
    forms::Form* Window() const { return form_; }

    // Commands other windows and the toolbar run.
    void mnuFileOpenTemplate_Click();
    void mnuFilePrint_Click();
    void mnuHelpTopics_Click();
    void mnuViewProjectList_Click();
    void mnuViewProjectTree_Click();

    // The event nesting guard: a command that touches the lists, the tree or
    // the project model runs between EventPush(11) and EventPop, and calls
    // EventFlush on the way out after an error.
    void EventPush(std::int32_t lMousePointer);
    void EventPop();
    void EventFlush();
    // True while a bracketed command runs inside another.
    bool CascadedEvent() const;

    // The project and component of the selected tree node (a folder gives
    // its project, with component 0); both 0 when nothing is selected.
    void SelectedNode(std::int32_t& hProject, std::int32_t& hComponent);
    // Selects the node of that component (or, for component 0, of that
    // project) and opens it as a click would.
    void SelectNode(std::int32_t hProject, std::int32_t hComponent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class FMainProbe; // the tests' view of the window

    class ModelEvents;

    // --- State and lifecycle (FMain.cpp) ---
    void Form_Load();
    // Returns True when the window is to stay open.
    bool Form_QueryUnload(int UnloadMode);
    void Form_Unload();
    // One step of loading: a failure is reported and leaves that step only.
    void LoadStep(const std::function<void()>& step);
    // Destroys the window; `bLater` (or a modal display under way) once the
    // stack has unwound.
    void DestroyWindow(bool bLater);
    // "Discard Pending Properties?" when some procedure has pending settings
    // not yet applied; True to go on.
    bool DiscardPendingConfirmed();

    // --- Controls as designed (FMainDesign.cpp) ---
    void CreateControls();
    void CreatePanes();
    void CreateErrorsPane();
    void CreateRightPane();
    void CreateStatusBar();
    void ConnectControls();

    // --- Layout (FMainLayout.cpp) ---
    std::int32_t InnerWidth() const;
    std::int32_t InnerHeight() const;
    void FitClient();
    void InitialLayout();
    void FitPanesToBars();
    void Form_Resize();
    void picContainer_Resize();
    void oSplit1_AfterSplit();
    void oSplit2_AfterSplit();
    void oSplit3_AfterSplit();
    void HideErrors();
    void ShowErrors();
    void cmdHideErrors_Click();
    void mnuViewErrors_Click();
    void lblErrors_MouseDown();
    void srlErrors_GotFocus();
    void srlErrors_LostFocus();
    void tabView_Click();
    // Status panel 2: the full path kept in its Tag, shown trimmed to fit.
    void ShowPanel2Path(const vb::String& sPath);
    void TrimPanel2();

    // --- Toolbar and command enabling (FMainToolbar.cpp) ---
    void CreateToolbar();
    void ToolbarLayout();
    void ButtonEnabled(std::int16_t Index, bool bState);
    void ButtonClick(std::int16_t Index);
    void ButtonDown(std::int16_t Index);
    void ButtonUp(std::int16_t Index);
    void ButtonFrameHide();
    void ManageControls();
    void picButton_MouseDown(std::int16_t Index, int Button);
    void picButton_MouseMove(std::int16_t Index, int Button, int X, int Y);
    void picButton_MouseUp(std::int16_t Index, int Button);
    void Form_MouseMove();
    // The values the enabling rules read.
    bool TemplateOpen() const { return mlTemplateState == 1; }
    bool ProjectsOpen() const;
    static bool PrintersExist();
    bool ListCurrent() const { return !msCurrentList.empty(); }
    bool ListHasRows() const;

    // --- Menus and View commands (FMainMenus.cpp) ---
    void CreateMenus();
    QAction* MenuItem(QMenu* menu, const char* name, const char* caption,
                      void (FMain::*command)() = nullptr, const char* shortcut = nullptr);
    void mnuFile_Click();
    void mnuView_Click();
    void mnuSelect_Click();
    void mnuProps_Click();
    void mnuTools_Click();
    void mnuHelp_Click();
    void SwitchTreeMode(const char* sMode);
    void mnuViewProperties_Click();
    void mnuViewResults_Click();
    void mnuViewCode_Click();
    void mnuEditClearResults_Click();
    void mnuEditClearErrors_Click();

    // --- Property page and pending edits (FMainProperties.cpp) ---
    void ProcessProcListSelection();
    // The groups of the page for one procedure's settings or (bSeveral) the
    // summaries of several.
    void AddPropertyGroups(const CProcSettings& P, const CProcSettings& C, const CProcSettings& S,
                           bool bSeveral, bool bDeclarations);
    void prlProperties_PropertyChange(const vb::String& Name, const vb::String& Value);
    void RefreshProcList(bool bSelectedOnly, bool bShowSelection);

    // --- Commands over a scope (FMainBatch.cpp) ---
    // A model call over one scope: a procedure, a component, a project (the
    // first handle above 0) or every project.
    using ScopeOp =
        std::function<void(CIDEHandler&, std::int32_t hProcedure, std::int32_t hComponent,
                           std::int32_t hProject, bool bGroup)>;
    // A command that asks for its scope with the scope dialog `iDialog`
    // (FAction::Kind) and then runs `act` with the choice; nothing at all
    // while the model has no project.
    void ScopeCommand(const char* sProcedure, int iDialog,
                      const std::function<void(std::int16_t iScope)>& act);
    // The same over the rows of the procedure list at once, when the rows
    // are to be one pass.
    using RowsOp = std::function<void(CIDEHandler&, const std::vector<std::int32_t>& ahProcedures)>;
    // Op over each row (or RowsOp, when given, over the procedure rows) of
    // the scope, then every row of the current list refreshed.
    void ScopeWalk(std::int16_t iScope, const ScopeOp& Op, const RowsOp& OpRows = {});
    // One batch of rewrites over the scope, reported in the Results pane:
    // Apply Pending (bRefresh False) and the line-number and refresh commands.
    void DoRefresh(std::int16_t lScope, bool bRefresh, std::int32_t lLineNumberAction);
    void mnuRulesDefine_Click();
    void mnuPropsCopySuggest_Click();
    void mnuPropsUndoPending_Click();
    void mnuToolsApplyPending_Click();
    void mnuToolsLineAdd_Click();
    void mnuToolsLineRemove_Click();
    void mnuToolsRefresh_Click();

    // --- Printing, options and help (FMainCommands.cpp) ---
    void mnuFilePageSetup_Click();
    void mnuToolsOptions_Click();
    // The stored fonts on the code box and the two log panes; a font a
    // pane refuses leaves it as it was.
    void ApplyFonts();
    void mnuHelpIndex_Click();
    void mnuHelpSearch_Click();
    void mnuHelpSupport_Click();
    void mnuHelpWeb_Click();
    void mnuHelpAbout_Click();

    // --- Event nesting guard and progress (FMainEvents.cpp) ---
    // An event handler of the window: the error-handling block with the VB
    // boundary; `cleanup` runs on every way out. `bTraced`: the handler
    // reports its entry and exit to the trace.
    void Handler(
        const char* sProcedure, const std::function<void()>& body,
        const std::function<void()>& cleanup = [] {}, bool bTraced = true);
    // A command inside the guard: EventPush(11) first, EventPop last, and
    // `onError` then EventFlush on the way out after an error.
    void Bracketed(const char* sProcedure, const std::function<void()>& body,
                   const std::function<void()>& onError = {}, bool bTraced = true);
    void ProgressStart();
    void Progress(std::int16_t Percent, const vb::String& Caption);
    void ProgressEnd();

    // --- Tree and lists from the model's events (FMainTree.cpp) ---
    void oIDEHandler_ProgressStart();
    void oIDEHandler_Progress(std::int16_t Percent, const vb::String& Caption);
    void oIDEHandler_ProgressEnd();
    void oIDEHandler_EnumProjectsProc(std::int32_t hProject, const vb::String& sTitle,
                                      std::int32_t nType);
    void oIDEHandler_EnumComponentsProc(std::int32_t hProject, std::int32_t hComponent,
                                        const vb::String& sTitle, std::int32_t nType);
    void oIDEHandler_EnumComponentsEOF(std::int32_t hProject);
    void oIDEHandler_EnumComponentsExBOF();
    void oIDEHandler_EnumComponentsExProc(std::int32_t hComponent, std::int32_t nComponentType,
                                          const vb::String& sTitle, std::int32_t lInstancing,
                                          bool bReadOnly, vb::Date dModified,
                                          const vb::String& sFileName);
    void oIDEHandler_EnumComponentsExEOF();
    void oIDEHandler_EnumProceduresBOF();
    void oIDEHandler_EnumProceduresProc(std::int32_t hProcedure, bool bDirty,
                                        const vb::String& sPROCEDURE, const vb::String& sProcType,
                                        std::int32_t nScope, const CProcSettings& oProcSettings);
    void oIDEHandler_EnumProceduresEOF();
    void oIDEHandler_EnumProceduresError(std::int32_t hComponent, const vb::String& sErrorContext,
                                         std::int32_t lError, const vb::String& sErrorDesc,
                                         const vb::String& sErrorSource);
    void oTemplate_ReportError(const vb::String& sError);
    void ListBegin();
    void ListEnd(forms::ListView* lvwList);
    // The image of that key, or the generic one when the list has none.
    vb::String ImageKey(const vb::String& sKey) const;
    // The tree mode, "Tree" or "List", kept in the tree's Tag.
    vb::String TreeMode() const;
    void SetTreeMode(const vb::String& sMode);
    // Removes every node; the node last handled is forgotten with them.
    void ClearTree();

    // --- Navigation (FMainNavigation.cpp) ---
    void tvwProjects_NodeClick(QTreeWidgetItem* Node);
    // Project, folder and component of a node's key (0 where missing).
    void SplitKey(const QTreeWidgetItem* Node, std::int32_t& hProject, std::int32_t& lFolder,
                  std::int32_t& hComponent) const;
    void lvwMods_DblClick();
    void lvwMods_ColumnClick(int Index);
    void lvwProcs_ColumnClick(int Index);
    void SortByColumn(forms::ListView* lvwList, int Index);
    void lvwMods_SelectionChanged();
    void lvwProcs_SelectionChanged();
    void ProcessModListSelection();
    bool ListSelectionExists();
    void RefreshProjectTree();
    void RefreshModList(bool bSelectedOnly);
    void RefreshCurrentList(bool bSelectedOnly);

    // --- Selection (FMainSelection.cpp) ---
    void mnuSelectAll_Click();
    void mnuSelectNone_Click();
    void mnuSelectInvert_Click();
    void mnuSelectCustom_Click();
    void SelectRows(const char* sProcedure, int iHow);

    // --- Template files (FMainTemplate.cpp) ---
    void tmrStartUp_Timer();
    void mnuFileRecent_Click(int Index);
    void mnuFileExit_Click();
    void OpenTemplate(const vb::String& sTemplateFile);
    void CloseTemplate();
    // Everything CloseTemplate does but emptying the Results pane.
    void ReleaseTemplate();
    void SelectActiveComponent();
    void LoadLookups();
    // Runs one call into the project model, holding the model alive and the
    // template file open until it returns.
    void ModelCall(const std::function<void(CIDEHandler&)>& call);
    bool ModelBusy() const { return miModelCalls > 0; }

    // --- Fields ---
    QPointer<forms::Form> form_;
    int displaying_ = 0;

    vb::String msContext;
    vbide::VBE* moVBInst = nullptr;
    std::int32_t mlNodeIndex = 0;
    std::int32_t mhProject = 0;
    std::int32_t mhComponent = 0;
    bool mbReadOnly = false;
    std::unique_ptr<CXListView> moModList;
    std::unique_ptr<CXListView> moProcList;
    vb::String msCurrentList;
    std::int32_t mlSelectedCount = 0;
    bool mbErrorsVisible = false;
    std::int16_t miEventDepth = 0;
    std::int32_t mlTemplateState = 0;
    bool mbButtonDown = false;
    bool mbButtonInside = false;
    std::array<std::int32_t, 7> malButtonLeft{};
    std::int32_t mlButtonTop = 0;
    vb::String msSavedPanel1;
    vb::String msSavedPanel2;
    win::HKEY mhKey = 0;
    win::HKEY mhKeyRecentFiles = 0;
    win::HKEY mhKeySplit1 = 0;
    win::HKEY mhKeySplit2 = 0;
    win::HKEY mhKeySplit3 = 0;
    win::HKEY mhKeyModList = 0;
    win::HKEY mhKeyProcList = 0;

    std::shared_ptr<CIDEHandler> oIDEHandler;
    std::shared_ptr<CTemplate> oTemplate;
    std::size_t mlReportErrorId = 0;
    std::unique_ptr<ModelEvents> moModelEvents;
    std::unique_ptr<CXSplit> oSplit1;
    std::unique_ptr<CXSplit> oSplit2;
    std::unique_ptr<CXSplit> oSplit3;
    std::unique_ptr<vb::Timer> tmrStartUp;
    std::unique_ptr<QtMenuItemArray> moRecentMenu;
    // The drop-down rules of each menu that has some.
    std::map<QMenu*, void (FMain::*)()> dropDown_;
    // Calls into the model under way.
    std::int16_t miModelCalls = 0;
    // Where the default template file "Template.dat" lies: the add-in's folder.
    vb::String msAddInFolder;

    // --- Controls (owned by the window) ---
    QWidget* picClient = nullptr; // the area below the menu bar
    QMenuBar* mnuBar = nullptr;
    std::array<forms::PictureBox*, 7> picButton{};
    std::array<forms::Line*, 4> linSep1{};
    std::array<forms::Line*, 4> linSep2{};
    forms::Line* linLeft = nullptr;
    forms::Line* linTop = nullptr;
    forms::Line* linRight = nullptr;
    forms::Line* linBottom = nullptr;
    std::array<forms::Line*, 2> linToolbarTop{};
    Caption* lblTree = nullptr;
    Caption* lblList = nullptr;
    forms::TreeView* tvwProjects = nullptr;
    forms::ListView* lvwMods = nullptr;
    forms::ListView* lvwProcs = nullptr;
    QLabel* lblListViewSurrogate = nullptr;
    forms::PictureBox* picSplit1 = nullptr;
    forms::PictureBox* picSplit2 = nullptr;
    forms::PictureBox* picSplit3 = nullptr;
    QFrame* fraErrors = nullptr;
    std::array<QLabel*, 2> lblErrors{};
    QPushButton* cmdHideErrors = nullptr;
    Scroller* srlErrors = nullptr;
    forms::PictureBox* picContainer = nullptr;
    forms::TabStrip* tabView = nullptr;
    Caption* lblResults = nullptr;
    Caption* lblCode = nullptr;
    Caption* lblProperties = nullptr;
    Scroller* srlResults = nullptr;
    QPlainTextEdit* txtCode = nullptr;
    PropertyList* prlProperties = nullptr;
    forms::StatusBar* StatusBar1 = nullptr;
    forms::PictureBox* picProgress = nullptr;

    // Menus: the top-level menus and every item by name.
    QMenu* mnuFile = nullptr;
    QMenu* mnuView = nullptr;
    QMenu* mnuSelect = nullptr;
    QMenu* mnuRules = nullptr;
    QMenu* mnuProps = nullptr;
    QMenu* mnuTools = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuFileOpenTemplate = nullptr;
    QAction* mnuFilePrint = nullptr;
    QAction* mnuFilePageSetup = nullptr;
    QAction* mnuFileRecent0 = nullptr;
    QAction* mnuFileExit = nullptr;
    QAction* mnuViewProjectTree = nullptr;
    QAction* mnuViewProjectList = nullptr;
    QAction* mnuViewProperties = nullptr;
    QAction* mnuViewCode = nullptr;
    QAction* mnuViewResults = nullptr;
    QAction* mnuViewErrors = nullptr;
    QAction* mnuEditClearResults = nullptr;
    QAction* mnuEditClearErrors = nullptr;
    QAction* mnuSelectAll = nullptr;
    QAction* mnuSelectNone = nullptr;
    QAction* mnuSelectInvert = nullptr;
    QAction* mnuSelectCustom = nullptr;
    QAction* mnuRulesDefine = nullptr;
    QAction* mnuPropsCopySuggest = nullptr;
    QAction* mnuPropsUndoPending = nullptr;
    QAction* mnuToolsApplyPending = nullptr;
    QAction* mnuToolsLineAdd = nullptr;
    QAction* mnuToolsLineRemove = nullptr;
    QAction* mnuToolsRefresh = nullptr;
    QAction* mnuToolsOptions = nullptr;
    QAction* mnuHelpTopics = nullptr;
    QAction* mnuHelpIndex = nullptr;
    QAction* mnuHelpSearch = nullptr;
    QAction* mnuHelpSupport = nullptr;
    QAction* mnuHelpWeb = nullptr;
    QAction* mnuHelpAbout = nullptr;
};
