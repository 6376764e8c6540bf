// Commands of the main window that the property page, the batch commands,
// printing, the options and the help menu complete. Their menu items and
// toolbar buttons are in place and enabled by the menus' rules; until then
// each handler does nothing.

#include "addin/FMain.h"

void FMain::mnuFilePrint_Click() {}
void FMain::mnuFilePageSetup_Click() {}
void FMain::mnuRulesDefine_Click() {}
void FMain::mnuPropsCopySuggest_Click() {}
void FMain::mnuPropsUndoPending_Click() {}
void FMain::mnuToolsApplyPending_Click() {}
void FMain::mnuToolsLineAdd_Click() {}
void FMain::mnuToolsLineRemove_Click() {}
void FMain::mnuToolsRefresh_Click() {}
void FMain::mnuToolsOptions_Click() {}
void FMain::mnuHelpIndex_Click() {}
void FMain::mnuHelpSearch_Click() {}
void FMain::mnuHelpSupport_Click() {}
void FMain::mnuHelpWeb_Click() {}
void FMain::mnuHelpAbout_Click() {}

// Rewrites the settings columns and icons of the procedure rows.
void FMain::RefreshProcList(bool, bool) {}

// The Pending, Current and Suggested groups of the selected procedures.
void FMain::AddPropertyGroups(const std::vector<std::int32_t>&, bool) {}
