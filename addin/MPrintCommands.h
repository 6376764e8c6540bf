#pragma once
// The File menu's print commands, for the main window's handlers (which
// carry the error-handling block and the event nesting guard around them).

#include <cstdint>

class CIDEHandler;
class QWidget;

namespace forms {
class ListView;
}

namespace MPrintCommands {

// "&Print..." (and the toolbar's Print button): asks which reports to
// print (FPrintOption), then prints on the current printer within the
// stored margins - the project summary of hProject first, then the
// procedure properties of hComponent (when a component is selected and
// the user chose the current module) or of the whole project. The printed
// columns follow the two lists' column widths. `window` repaints itself
// once the dialog is gone. A report that fails part-way reaches no printer
// and its error goes on to the caller's block, after the failure was
// reported. Returns False, printing nothing and showing nothing, when no
// printer is installed: the caller then refreshes its File menu, which
// disables the print commands.
bool PrintCommand(QWidget* window, CIDEHandler& oIDEHandler, forms::ListView& lvwMods,
                  forms::ListView& lvwProcs, std::int32_t hProject, std::int32_t hComponent);

// "Page Set&up..." (and the Print dialog's button of that name): the
// page-setup dialog owned by `owner`, starting from the stored margins.
// OK stores the margins (MOptions) and makes the chosen printer, paper and
// orientation current, and returns True; Cancel changes nothing.
bool PageSetup(QWidget* owner);

} // namespace MPrintCommands
