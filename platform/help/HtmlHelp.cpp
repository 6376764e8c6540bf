#include "platform/help/HtmlHelp.h"

#include "platform/help/ContextHelp.h"
#include "platform/help/HelpWindow.h"
#include "platform/help/Searches.h"
#include "platform/vb/Ansi.h"

#include <QCoreApplication>
#include <QPointer>
#include <chrono>
#include <cstdlib>

namespace help {
namespace {

// One window per program. An owned window goes with its owner; one without
// an owner lives as long as the application object.
QPointer<HelpWindow>& Slot() {
    static auto* window = new QPointer<HelpWindow>;
    return *window;
}

// The help engine reads its file on threads of its own, which must be
// stopped before the program's static objects go: each new window is closed
// as the application object is torn down. Where that object is never
// destroyed, only the threads are stopped at exit (widgets cannot be
// deleted that late). Either way the searches still running are waited for.
constexpr std::chrono::seconds kSearchesEnd{10};

void CloseWithTheApplication() {
    delete Slot().data();
    Searches::FinishAll(kSearchesEnd, true);
}

void StopAtExit() {
    Searches::FinishAll(kSearchesEnd, false);
    if (HelpWindow* window = Slot().data()) window->StopBackgroundWork();
}

// The window for `file`, made anew when the file changed; nullptr when the
// file cannot be read. Help asked for in a dialog or a message box belongs
// to the window under it, never to the dialog: it outlives the dialog.
HelpWindow* WindowFor(const QString& file, QWidget* owner) {
    if (owner) owner = BaseWindow(owner->window());
    auto& window = Slot();
    if (!window || window->File() != file) {
        auto made = HelpWindow::Create(file, owner);
        if (!made) return nullptr;
        delete window.data(); // waits for its engine (see ~HelpWindow)
        window = made.release();
        // Once per application object, and once per program.
        qRemovePostRoutine(CloseWithTheApplication);
        qAddPostRoutine(CloseWithTheApplication);
        static const bool stopsAtExit = std::atexit(StopAtExit) == 0;
        (void)stopsAtExit;
    }
    window->SetOwner(owner);
    return window.data();
}

} // namespace

bool HtmlHelp(QWidget* owner, const vb::String& helpFile, int command, std::int32_t data) {
    switch (command) {
    case HH_HELP_CONTEXT:
    case HH_DISPLAY_TOC:
    case HH_DISPLAY_INDEX:
    case HH_DISPLAY_SEARCH:
        break;
    default:
        return false;
    }
    HelpWindow* window = WindowFor(vb::ToQString(helpFile), owner);
    if (!window) return false;
    switch (command) {
    case HH_HELP_CONTEXT:
        window->ShowContext(data);
        break;
    case HH_DISPLAY_TOC:
        window->ShowContents();
        break;
    case HH_DISPLAY_INDEX:
        window->ShowIndex();
        break;
    default:
        window->ShowSearch();
        break;
    }
    // Help leaves the window it is asked from in view.
    window->StandBeside(RaisingWindow(window));
    window->Present();
    return true;
}

HelpWindow* CurrentHelpWindow() {
    return Slot().data();
}

} // namespace help
