#include "platform/help/HtmlHelp.h"

#include "platform/help/HelpWindow.h"
#include "platform/vb/Ansi.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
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
// deleted that late).
void CloseWithTheApplication() {
    delete Slot().data();
}

void StopAtExit() {
    if (HelpWindow* window = Slot().data()) window->StopBackgroundWork();
}

// A modal dialog blocks every window but its own: help asked for while one
// is shown belongs to that dialog, so that it takes input and stays above
// it. When the dialog closes, the help window goes to the modal dialog
// below it, if any, or back to the owner the caller named.
class ModalOwner : public QObject {
public:
    // Watches `dialog` for `window`, which goes to `owner` after it.
    static void Watch(QWidget* dialog, HelpWindow* window, QWidget* owner) {
        auto* watcher = static_cast<ModalOwner*>(
            dialog->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly));
        if (!watcher) watcher = new ModalOwner(dialog);
        watcher->window_ = window;
        watcher->owner_ = owner;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == dialog_ && event->type() == QEvent::Hide) {
            if (window_ && window_->parentWidget() == dialog_) {
                QWidget* next = QApplication::activeModalWidget();
                window_->SetOwner(next && next != dialog_ ? next : owner_.data());
            }
            deleteLater();
        }
        return false;
    }

private:
    static constexpr const char* kName = "helpWindowOwner";

    explicit ModalOwner(QWidget* dialog) : QObject(dialog), dialog_(dialog) {
        setObjectName(QString::fromLatin1(kName));
        dialog->installEventFilter(this);
    }

    QWidget* dialog_;
    QPointer<HelpWindow> window_;
    QPointer<QWidget> owner_;
};

// A help window already open when a modal dialog shows would be blocked
// by it: it joins each such dialog, as help asked for from the dialog
// does, and goes back when the dialog closes.
class ModalFollower : public QObject {
public:
    explicit ModalFollower(HelpWindow* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Later: the window's native window is replaced as it changes hands,
        // and this event is still being delivered to it.
        if (watched == window_ && event->type() == QEvent::WindowBlocked)
            QMetaObject::invokeMethod(this, &ModalFollower::Join, Qt::QueuedConnection);
        return false;
    }

private:
    void Join() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == window_ || window_->parentWidget() == modal || !window_->isVisible())
            return;
        ModalOwner::Watch(modal, window_, window_->parentWidget());
        window_->SetOwner(modal);
    }

    HelpWindow* window_;
};

// The window for `file`, made anew when the file changed; nullptr when the
// file cannot be read.
HelpWindow* WindowFor(const QString& file, QWidget* owner) {
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* holder = modal ? modal : owner;
    auto& window = Slot();
    if (!window || window->File() != file) {
        auto made = HelpWindow::Create(file, holder);
        if (!made) return nullptr;
        delete window.data();
        window = made.release();
        new ModalFollower(window);
        qAddPostRoutine(CloseWithTheApplication);
        std::atexit(StopAtExit);
    }
    if (modal) ModalOwner::Watch(modal, window, owner);
    window->SetOwner(holder);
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
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

HelpWindow* CurrentHelpWindow() {
    return Slot().data();
}

} // namespace help
