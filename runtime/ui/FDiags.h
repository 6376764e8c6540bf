#pragma once
// The trace and diagnostics window of one client component: the procedure
// trace above, the client's diagnostics texts below. Its size and the fonts
// of both panes are per-user settings shared by every component's window.
//
// FDiags is the handle the error handler keeps; the window behind it is
// loaded on first use, and loaded again (hidden, empty) after the user
// closed it with its close box.

#include "platform/vb/Error.h"

#include <memory>

class QWidget;

namespace corvane {

class DiagsWindow;

class FDiags {
public:
    FDiags();
    ~FDiags();

    vb::String ComponentName;

    // Restores and shows the window, without an owner.
    void Display();
    // bNew empties the pane and shows the window first.
    void AddDiags(const vb::String& Diagnostics, bool bNew);
    // Never shows the window.
    void AddTrace(const vb::String& Trace);
    void Hide();

    // The loaded window, for tests; nullptr when not loaded.
    QWidget* Window() const;

private:
    DiagsWindow& Loaded();
    std::unique_ptr<DiagsWindow, void (*)(DiagsWindow*)> window_;
};

} // namespace corvane
