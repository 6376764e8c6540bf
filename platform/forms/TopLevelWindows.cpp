/*
 * Gives top-level windows small integer handles from a process-wide table in the order they are
 * first seen. Handles are never reused, and handle n is slot n - 1. FindWindowA hands out handles
 * and SetForegroundWindow looks them up. The slots are QPointers, so a destroyed window's slot
 * reads null.
 */
#include "platform/forms/TopLevelWindows.h"

#include "platform/vb/Ansi.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/LastError.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace win {

namespace {

// Handle n belongs to the window at index n - 1.
std::vector<QPointer<QWidget>>& Handles() {
    static std::vector<QPointer<QWidget>> handles;
    return handles;
}

HWND HandleOf(QWidget* window) {
    auto& handles = Handles();
    const auto known = std::find(handles.begin(), handles.end(), window);
    // A window already known keeps its handle; a new one is appended, and its handle is the new
    // table size.
    if (known != handles.end()) return static_cast<HWND>(known - handles.begin() + 1);
    handles.emplace_back(window);
    return static_cast<HWND>(handles.size());
}

bool IsWindowOfItsOwn(const QWidget* widget) {
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

// A null or empty pattern matches anything; otherwise the whole text must match, ignoring case.
bool Matches(const QString& value, const char* wanted) {
    return !wanted || !*wanted || value.compare(vb::ToQString(wanted), Qt::CaseInsensitive) == 0;
}

} // namespace

HWND FindWindowA(const char* lpClassName, const char* lpWindowName) {
    HWND found = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!IsWindowOfItsOwn(widget) || !Matches(widget->objectName(), lpClassName) ||
            !Matches(widget->windowTitle(), lpWindowName))
            continue;
        const HWND handle = HandleOf(widget);
        // Every match is registered, and the lowest handle is kept, so the earliest-registered
        // match is returned whatever order Qt lists the windows in.
        if (!found || handle < found) found = handle;
    }
    if (!found) SetLastError(ERROR_FILE_NOT_FOUND);
    return found;
}

BOOL SetForegroundWindow(HWND hWnd) {
    auto& handles = Handles();
    // A handle outside the table, or one whose window is destroyed or hidden, gives 0.
    if (hWnd < 1 || static_cast<size_t>(hWnd) > handles.size()) return 0;
    QWidget* window = handles[static_cast<size_t>(hWnd) - 1];
    if (!window || !window->isVisible()) return 0;
    window->raise();
    window->activateWindow();
    return 1;
}

} // namespace win
