#pragma once
// The add-in's stored display and page options: the fonts of three panes of
// the main window (the code box, the Results pane and the errors pane) and
// the four page margins of the printed reports. Read from the registry at
// start-up and written back when they change.
//
// HKCU "Software\Mirrowen\Corvane\Rizovar\Options" holds the fonts: faces
// as strings, sizes (whole points) and the bold and italic flags as DWORDs
// (-1 True, 0 False; any non-zero number reads as True). "...\Page Setup"
// holds the margins in thousandths of an inch. A missing value, or one of
// the wrong type, reads as its default.

#include "platform/registry/Registry.h"
#include "platform/vb/Error.h"

#include <cstdint>

namespace MOptions {

extern vb::String gsCodeFontFace;
extern std::int32_t glCodeFontSize;
extern bool gbCodeFontBold;
extern bool gbCodeFontItalic;
extern vb::String gsResultsFontFace;
extern std::int32_t glResultsFontSize;
extern bool gbResultsFontBold;
extern bool gbResultsFontItalic;
extern vb::String gsErrorFontFace;
extern std::int32_t glErrorFontSize;
extern bool gbErrorFontBold;
extern bool gbErrorFontItalic;

extern std::int32_t glLeftMargin;
extern std::int32_t glTopMargin;
extern std::int32_t glRightMargin;
extern std::int32_t glBottomMargin;

// Open from Initialize for as long as the add-in is loaded.
extern win::HKEY ghOptionsKey;
extern win::HKEY ghPageSetupKey;

// Opens (creating) both keys, then reads the fonts and the margins.
void Initialize();
// Read or write the twelve font values.
void GetOptions();
void SetOptions();
// Read or write the four margins.
void GetPage();
void SetPage();

} // namespace MOptions
