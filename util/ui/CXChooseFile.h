#pragma once
// The open and save dialogs for the add-in's windows, configured through
// public variables and returning the choice in them. Show(0) opens (the
// file must exist), any other value saves (asking before overwriting). True
// when the user confirmed; Cancel returns False and changes nothing.
//
// In: `Title`, `hWnd` (owner), `Directory` (first folder), `FileName`
// (first name), `Filters` (each "description|pattern"; ":" separates as
// well, ";" separates patterns), `FilterIndex` (1-based), `MultiSelect`,
// `HideReadOnly`, `ReadOnly`, `HelpContextID` (the topic F1 opens in the
// dialog; 0: that of the window it comes up over).
// Out on OK: `Directory` is the chosen file's folder ending in exactly one
// "/"; one file gives its full path in `FileName` and an empty `FileNames`;
// several give an empty `FileName` and their bare names, in the dialog's
// order, in a new `FileNames`; `FilterIndex` is the filter used; `ReadOnly`
// the read-only box when it was shown.
//
// The names go through a buffer of `BufferSize` characters, as on the
// platform: a `FileName` longer than it fails with error 5 before any
// dialog, a choice that does not fit raises the common-dialog error
// FNERR_BUFFERTOOSMALL (source "comdlg32.dll").

#include "platform/vb/Error.h"

#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

class QWidget;

class CXChooseFile {
public:
    std::int32_t BufferSize = 256;
    vb::String Title;
    QWidget* hWnd = nullptr;
    vb::String Directory;
    vb::String FileName;
    // Not set before the first confirmed dialog.
    std::optional<std::vector<vb::String>> FileNames;
    std::vector<vb::String> Filters;
    std::int32_t FilterIndex = 0;
    bool MultiSelect = false;
    bool HideReadOnly = true;
    bool ReadOnly = false;
    std::int32_t HelpContextID = 0;

    bool Show(std::int32_t Dialog);

private:
    QStringList FilterString() const;
    void ExtractFileNames(const QStringList& chosen);
};
