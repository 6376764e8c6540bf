// The main window's menu bar: its seven menus, the rules by which each menu
// enables and checks its items when it drops down, and the View menu's own
// commands (tree mode, right-pane page, log panes, help contents).
//
// A shortcut key runs its menu's drop-down rules first, as opening the menu
// would, and then the command only when the rules leave it enabled.

#include "addin/FMain.h"
#include "addin/MHelpMenu.h"
#include "controls/Scroller.h"
#include "platform/forms/Form.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TreeView.h"
#include "platform/help/ContextHelp.h"
#include "runtime/client/ErrorBlock.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace {

// A drop-down menu with its own help topic, which F1 opens while the menu
// is open.
QMenu* TopMenu(QMenuBar* bar, const char* name, const char* caption, std::int32_t helpContext) {
    // The menu bar owns the menu that addMenu creates, so FMain keeps only a raw pointer to it.
    QMenu* menu = bar->addMenu(QString::fromLatin1(caption));
    menu->setObjectName(QString::fromLatin1(name));
    // The menu's action carries the same name as the menu. MenuItem's command path tests this
    // action's enabled state, so a drop-down rule that disables a whole menu also blocks its
    // shortcuts.
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    help::SetHelpContextID(menu, helpContext);
    return menu;
}

void Separator(QMenu* menu, const char* name) {
    // Separators are named too, so every entry in a menu can be found by its object name.
    menu->addSeparator()->setObjectName(QString::fromLatin1(name));
}

} // namespace

QAction* FMain::MenuItem(QMenu* menu, const char* name, const char* caption,
                         void (FMain::*command)(), const char* shortcut) {
    // Text after a tab appears in the menu's shortcut column. It only labels the item: the key
    // itself is bound further down by a separate QShortcut.
    QString text = QString::fromLatin1(caption);
    if (shortcut) text += '\t' + QString::fromLatin1(shortcut);
    QAction* item = menu->addAction(text);
    item->setObjectName(QString::fromLatin1(name));
    // An item with no command, such as the hidden recent-file placeholder, gets no connection, so
    // triggering it does nothing.
    if (!command) return item;
    // Clicks and shortcuts share this path. A click runs the rules a second time after aboutToShow
    // has run them. Example: Ctrl+P with no template open makes mnuFile_Click disable Print, so
    // the print command is skipped. The Rules menu has no entry in dropDown_, so its item runs
    // whenever it and its menu are enabled.
    const auto run = [this, menu, item, command] {
        // The menu's own rules decide, as when it drops down.
        if (const auto rules = dropDown_.find(menu); rules != dropDown_.end())
            (this->*rules->second)();
        if (menu->menuAction()->isEnabled() && item->isEnabled()) (this->*command)();
    };
    // Using form_ as the context object drops the connection when the form is destroyed.
    connect(item, &QAction::triggered, form_, run);
    if (shortcut) {
        // The shortcut is owned by the form and uses Qt's default window context, so it fires
        // while the form's window is active, even with the menu closed.
        auto* key = new QShortcut(QKeySequence(QString::fromLatin1(shortcut)), form_);
        connect(key, &QShortcut::activated, form_, run);
    }
    return item;
}

void FMain::CreateMenus() {
    mnuBar = new QMenuBar(form_);
    mnuBar->setObjectName(QStringLiteral("mnuBar"));
    // The order of these calls sets the order of the menus on the bar.
    mnuFile = TopMenu(mnuBar, "mnuFile", "&File", 1010);
    mnuView = TopMenu(mnuBar, "mnuView", "&View", 1020);
    mnuSelect = TopMenu(mnuBar, "mnuSelect", "&Select", 1030);
    mnuRules = TopMenu(mnuBar, "mnuRules", "&Rules", 1040);
    mnuProps = TopMenu(mnuBar, "mnuProps", "&Properties", 1050);
    mnuTools = TopMenu(mnuBar, "mnuTools", "&Tools", 1060);
    mnuHelp = TopMenu(mnuBar, "mnuHelp", "&Help", 1070);
    // Rules is left out on purpose: its single item needs no enabling, so it has no drop-down
    // rule.
    const std::pair<QMenu*, void (FMain::*)()> rules[] = {
        {mnuFile, &FMain::mnuFile_Click},     {mnuView, &FMain::mnuView_Click},
        {mnuSelect, &FMain::mnuSelect_Click}, {mnuProps, &FMain::mnuProps_Click},
        {mnuTools, &FMain::mnuTools_Click},   {mnuHelp, &FMain::mnuHelp_Click}};
    // Each rule is stored in dropDown_ for the shortcut path and also connected to aboutToShow for
    // opening the menu, so both paths apply the same state. The init-capture is needed because
    // C++17 lambdas cannot capture structured bindings.
    for (const auto& [menu, handler] : rules) {
        dropDown_[menu] = handler;
        connect(menu, &QMenu::aboutToShow, form_,
                [this, handler = handler] { (this->*handler)(); });
    }

    mnuFileOpenTemplate = MenuItem(mnuFile, "mnuFileOpenTemplate", "&Open Template...",
                                   &FMain::mnuFileOpenTemplate_Click, "Ctrl+O");
    Separator(mnuFile, "mnlFileLine1");
    mnuFilePrint =
        MenuItem(mnuFile, "mnuFilePrint", "&Print...", &FMain::mnuFilePrint_Click, "Ctrl+P");
    mnuFilePageSetup =
        MenuItem(mnuFile, "mnuFilePageSetup", "Page Set&up...", &FMain::mnuFilePageSetup_Click);
    Separator(mnuFile, "mnlFileRecent");
    // This placeholder stays hidden and has no command attached.
    mnuFileRecent0 = MenuItem(mnuFile, "mnuFileRecent(0)", "<recent>");
    mnuFileRecent0->setVisible(false);
    mnuFileExit = MenuItem(mnuFile, "mnuFileExit", "E&xit", &FMain::mnuFileExit_Click, "Ctrl+Q");

    mnuViewProjectTree = MenuItem(mnuView, "mnuViewProjectTree", "Project &Folders",
                                  &FMain::mnuViewProjectTree_Click);
    mnuViewProjectList = MenuItem(mnuView, "mnuViewProjectList", "&No Project Folders",
                                  &FMain::mnuViewProjectList_Click);
    Separator(mnuView, "mnlViewLine1");
    mnuViewProperties =
        MenuItem(mnuView, "mnuViewProperties", "&Properties", &FMain::mnuViewProperties_Click);
    mnuViewCode = MenuItem(mnuView, "mnuViewCode", "&Code", &FMain::mnuViewCode_Click);
    mnuViewResults = MenuItem(mnuView, "mnuViewResults", "&Results", &FMain::mnuViewResults_Click);
    Separator(mnuView, "mnlViewLine2");
    mnuViewErrors =
        MenuItem(mnuView, "mnuViewErrors", "VBIDE &Errors", &FMain::mnuViewErrors_Click);
    Separator(mnuView, "mnlViewLine3");
    mnuEditClearResults = MenuItem(mnuView, "mnuEditClearResults", "C&lear Results",
                                   &FMain::mnuEditClearResults_Click);
    mnuEditClearErrors = MenuItem(mnuView, "mnuEditClearErrors", "Cl&ear VBIDE Errors",
                                  &FMain::mnuEditClearErrors_Click);
    // Only the view and pane items show check marks. mnuView_Click resets them from the live state
    // each time the menu drops down, which overrides the toggle Qt applies when a checkable item
    // is clicked.
    for (QAction* item : {mnuViewProjectTree, mnuViewProjectList, mnuViewProperties, mnuViewCode,
                          mnuViewResults, mnuViewErrors})
        item->setCheckable(true);

    mnuSelectAll =
        MenuItem(mnuSelect, "mnuSelectAll", "Select &All", &FMain::mnuSelectAll_Click, "Ctrl+A");
    mnuSelectNone =
        MenuItem(mnuSelect, "mnuSelectNone", "Select &None", &FMain::mnuSelectNone_Click, "Ctrl+N");
    mnuSelectInvert = MenuItem(mnuSelect, "mnuSelectInvert", "&Invert Selection",
                               &FMain::mnuSelectInvert_Click, "Ctrl+I");
    Separator(mnuSelect, "mnlSelectLine1");
    mnuSelectCustom =
        MenuItem(mnuSelect, "mnuSelectCustom", "&Custom Select...", &FMain::mnuSelectCustom_Click);

    mnuRulesDefine =
        MenuItem(mnuRules, "mnuRulesDefine", "&Define Rules...", &FMain::mnuRulesDefine_Click);

    mnuPropsCopySuggest = MenuItem(mnuProps, "mnuPropsCopySuggest", "&Copy Suggested...",
                                   &FMain::mnuPropsCopySuggest_Click);
    Separator(mnuProps, "mnlPropsLine1");
    mnuPropsUndoPending = MenuItem(mnuProps, "mnuPropsUndoPending", "&Discard Pending...",
                                   &FMain::mnuPropsUndoPending_Click);

    mnuToolsApplyPending =
        MenuItem(mnuTools, "mnuToolsApplyPending", "&Apply Pending Properties...",
                 &FMain::mnuToolsApplyPending_Click);
    Separator(mnuTools, "mnlToolsLine1");
    mnuToolsLineAdd = MenuItem(mnuTools, "mnuToolsLineAdd", "&Insert Line Numbers...",
                               &FMain::mnuToolsLineAdd_Click);
    mnuToolsLineRemove = MenuItem(mnuTools, "mnuToolsLineRemove", "Re&move Line Numbers...",
                                  &FMain::mnuToolsLineRemove_Click);
    Separator(mnuTools, "mnlToolsLine2");
    mnuToolsRefresh = MenuItem(mnuTools, "mnuToolsRefresh", "&Refresh Error Handlers...",
                               &FMain::mnuToolsRefresh_Click);
    Separator(mnuTools, "mnlToolsLine3");
    mnuToolsOptions =
        MenuItem(mnuTools, "mnuToolsOptions", "&Options...", &FMain::mnuToolsOptions_Click);

    mnuHelpTopics = MenuItem(mnuHelp, "mnuHelpTopics", "&Contents...", &FMain::mnuHelpTopics_Click);
    mnuHelpIndex = MenuItem(mnuHelp, "mnuHelpIndex", "&Index...", &FMain::mnuHelpIndex_Click);
    mnuHelpSearch = MenuItem(mnuHelp, "mnuHelpSearch", "&Search...", &FMain::mnuHelpSearch_Click);
    Separator(mnuHelp, "mnlHelpLine1");
    mnuHelpSupport =
        MenuItem(mnuHelp, "mnuHelpSupport", "&Technical Support...", &FMain::mnuHelpSupport_Click);
    mnuHelpWeb = MenuItem(mnuHelp, "mnuHelpWeb", "Mirrowen on the &Web", &FMain::mnuHelpWeb_Click);
    Separator(mnuHelp, "mnlHelpLine2");
    mnuHelpAbout = MenuItem(mnuHelp, "mnuHelpAbout", "&About Corvane", &FMain::mnuHelpAbout_Click);
}

bool FMain::ListHasRows() const {
    // The answer depends on which list is current. A hidden list counts as having no rows, and any
    // other value of msCurrentList also gives false.
    if (msCurrentList == "Mods") return lvwMods->isVisible() && lvwMods->ItemCount() > 0;
    if (msCurrentList == "Procs") return lvwProcs->isVisible() && lvwProcs->ItemCount() > 0;
    return false;
}

void FMain::mnuFile_Click() {
    Handler("mnuFile_Click", [&] {
        // The same flag drives toolbar button 1, so the button and the Print item always agree.
        // Page Setup needs only a printer.
        const bool bPrint = TemplateOpen() && PrintersExist() && ProjectsOpen();
        mnuFilePrint->setEnabled(bPrint);
        ButtonEnabled(1, bPrint);
        mnuFilePageSetup->setEnabled(PrintersExist());
    });
}

void FMain::mnuView_Click() {
    Handler("mnuView_Click", [&] {
        const QString sTab = tabView->SelectedKey();
        // If TreeMode returns neither "Tree" nor "List", both items are left unchecked.
        mnuViewProjectTree->setChecked(TreeMode() == "Tree");
        mnuViewProjectList->setChecked(TreeMode() == "List");
        mnuViewProperties->setChecked(sTab == QLatin1String("Properties"));
        mnuViewCode->setChecked(sTab == QLatin1String("Code"));
        mnuViewResults->setChecked(sTab == QLatin1String("Results"));
        // Mode and page changes need an open template. The Results page and Clear Results are
        // always available, and clearing errors is enabled only while the error pane is shown.
        for (QAction* item :
             {mnuViewProjectTree, mnuViewProjectList, mnuViewProperties, mnuViewCode})
            item->setEnabled(TemplateOpen());
        mnuViewResults->setEnabled(true);
        mnuViewErrors->setChecked(mbErrorsVisible);
        mnuEditClearErrors->setEnabled(mbErrorsVisible);
        mnuEditClearResults->setEnabled(true);
    });
}

void FMain::mnuSelect_Click() {
    Handler("mnuSelect_Click", [&] {
        const bool bRows = ListHasRows();
        for (QAction* item : {mnuSelectAll, mnuSelectNone, mnuSelectInvert})
            item->setEnabled(bRows);
        // Custom Select applies only to the procedure list and needs rows in it.
        mnuSelectCustom->setEnabled(bRows && msCurrentList == "Procs");
    });
}

void FMain::mnuProps_Click() {
    Handler("mnuProps_Click", [&] {
        // Both items need a current list and open projects.
        const bool bEnabled = ListCurrent() && ProjectsOpen();
        mnuPropsCopySuggest->setEnabled(bEnabled);
        mnuPropsUndoPending->setEnabled(bEnabled);
    });
}

void FMain::mnuTools_Click() {
    Handler("mnuTools_Click", [&] {
        const bool bEnabled = ListCurrent() && ProjectsOpen();
        for (QAction* item : {mnuToolsApplyPending, mnuToolsLineAdd, mnuToolsLineRemove})
            item->setEnabled(bEnabled);
        // Refreshing handlers needs only open projects, not a current list. Options is always
        // enabled.
        mnuToolsRefresh->setEnabled(ProjectsOpen());
        mnuToolsOptions->setEnabled(true);
    });
}

void FMain::mnuHelp_Click() {
    Handler(
        "mnuHelp_Click",
        [&] {
            const bool bHelp = MHelpMenu::HelpItemsEnabled();
            for (QAction* item : {mnuHelpTopics, mnuHelpIndex, mnuHelpSearch, mnuHelpSupport})
                item->setEnabled(bHelp);
            // Toolbar button 6 follows the help items, the same way button 1 follows Print.
            ButtonEnabled(6, bHelp);
        },
        [] {}, false);
}

void FMain::mnuViewProjectTree_Click() {
    SwitchTreeMode("Tree");
}

void FMain::mnuViewProjectList_Click() {
    SwitchTreeMode("List");
}

void FMain::SwitchTreeMode(const char* sMode) {
    // The procedure name matches the menu item's handler. Any mode other than "Tree" gets the list
    // item's name.
    const vb::String sProcedure =
        vb::String(sMode) == "Tree" ? "mnuViewProjectTree_Click" : "mnuViewProjectList_Click";
    Bracketed(
        sProcedure.c_str(),
        [&] {
            tvwProjects->setEnabled(false);
            std::int32_t hProject = 0, hComponent = 0;
            // The selection must be read before SetTreeMode, because SplitKey decodes keys
            // according to the current mode. Reading after the switch would split old keys with
            // the wrong layout.
            SelectedNode(hProject, hComponent);
            SetTreeMode(sMode);
            // Clearing and re-enumerating the projects rebuilds every node in the new mode.
            // SelectNode then finds the saved handles among the new nodes, so the same project or
            // component stays selected.
            ClearTree();
            ModelCall([](CIDEHandler& model) { model.EnumProjects(); });
            SelectNode(hProject, hComponent);
            ManageControls();
        },
        // The tree was disabled above: it never stays so.
        [&] { ManageControls(); });
}

void FMain::mnuViewProperties_Click() {
    Bracketed("mnuViewProperties_Click", [&] { tabView->Select(QStringLiteral("Properties")); });
}

void FMain::mnuViewResults_Click() {
    Bracketed("mnuViewResults_Click", [&] { tabView->Select(QStringLiteral("Results")); });
}

void FMain::mnuViewCode_Click() {
    Handler("mnuViewCode_Click", [&] { tabView->Select(QStringLiteral("Code")); });
}

void FMain::mnuEditClearResults_Click() {
    Handler("mnuEditClearResults_Click", [&] { srlResults->Clear(); });
}

void FMain::mnuEditClearErrors_Click() {
    Handler("mnuEditClearErrors_Click", [&] { srlErrors->Clear(); });
}

void FMain::mnuHelpTopics_Click() {
    Handler("mnuHelpTopics_Click", [&] { MHelpMenu::ShowContents(); });
}
