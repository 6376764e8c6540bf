#pragma once
// The program's own top-level windows as the platform's window functions
// see them: a window's class name is its form name (its objectName), its
// window name is its caption. A handle is a number handed out to a window
// the first time a call meets it; it is never given to another window.

#include "platform/win/Types.h"

namespace win {

// The window whose class name and caption equal the given ones (letter case
// ignored; a null or empty argument matches any), hidden windows included;
// among several, the one that got its handle first. None gives 0 and sets
// the last error to ERROR_FILE_NOT_FOUND; a window found leaves the last
// error as it was, as the platform's call does.
HWND FindWindowA(const char* lpClassName, const char* lpWindowName);

// Brings the window to the front and activates it. 0 when the handle names
// no window that is shown.
BOOL SetForegroundWindow(HWND hWnd);

} // namespace win
