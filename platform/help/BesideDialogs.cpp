#include "platform/help/BesideDialogs.h"

#include "platform/help/ContextHelp.h"
#include "platform/help/HelpPlacement.h"
#include "platform/help/ModalMark.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <vector>

namespace help {

BesideDialogs::BesideDialogs(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
}

BesideDialogs::~BesideDialogs() {
    RestoreOwnersMark();
}

void BesideDialogs::Present() {
    if (!window_->isVisible()) window_->show();
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != window_) Join(modal);
    window_->raise();
    window_->activateWindow();
}

bool BesideDialogs::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_) {
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            StandOnOwner();
        } else if (event->type() == QEvent::Hide && !event->spontaneous()) {
            RestoreOwnersMark();
        } else if (event->type() == QEvent::WindowBlocked) {
            blocked_ = true;
            // Later: the dialog is still on its way to the screen.
            QMetaObject::invokeMethod(this, &BesideDialogs::Blocked, Qt::QueuedConnection);
        } else if (event->type() == QEvent::WindowUnblocked) {
            blocked_ = false;
        }
    } else if (watched == dialog_ && event->type() == QEvent::Hide) {
        // Where the keyboard was as the dialog closed: the server has not
        // moved it yet.
        QWidget* active = QApplication::activeWindow();
        Leave(active && active != window_);
    } else if (event->type() == QEvent::MouseButtonPress) {
        // A window manager under load now and then lets a click go by
        // without raising the window clicked or giving it the keyboard.
        if (watched == window_->windowHandle())
            BringForward(window_);
        else if (dialog_ && watched == dialog_->windowHandle())
            BringForward(dialog_);
    } else if (bringingUp_ && watched == bringingUp_->windowHandle() &&
               event->type() == QEvent::Expose && bringingUp_->windowHandle()->isExposed()) {
        if (bringingUp_ != dialog_) watched->removeEventFilter(this);
        bringingUp_->raise();
        bringingUp_->activateWindow();
        bringingUp_ = nullptr;
    }
    return false;
}

// A modal dialog has shown since the window was last free: it belongs to
// that dialog from now on, and the dialog comes up above it.
void BesideDialogs::Blocked() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!blocked_ || !modal || modal == window_) return;
    const bool shown = modal != dialog_;
    Join(modal);
    if (shown && window_->isVisible()) BringUpOnceMapped(modal);
}

void BesideDialogs::Join(QWidget* dialog) {
    if (dialog_ != dialog) {
        if (dialog_) {
            dialog_->removeEventFilter(this);
            if (dialog_->windowHandle()) dialog_->windowHandle()->removeEventFilter(this);
        }
        dialog_ = dialog;
        dialog->installEventFilter(this);
        if (dialog->windowHandle()) dialog->windowHandle()->installEventFilter(this);
    }
    SetTransientParent(dialog->windowHandle());
}

// The dialog has closed: the window belongs to the modal dialog under it,
// if any, or to its owner again. A dialog that closes while the program
// has the keyboard outside the window hands it to the window it came up
// over, as it would with no help open: a window manager gives it to the
// window used last, often the help window.
void BesideDialogs::Leave(bool handBack) {
    QWidget* closed = dialog_;
    closed->removeEventFilter(this);
    if (closed->windowHandle()) closed->windowHandle()->removeEventFilter(this);
    dialog_ = nullptr;
    QWidget* next = QApplication::activeModalWidget();
    if (next && next != window_)
        Join(next);
    else
        SetTransientParent(OwnerWindow());
    if (!handBack || !window_->isVisible()) return;
    QWidget* under = next && next != window_ ? next : BelongsTo(closed);
    if (under && under != window_ && under->isVisible()) under->window()->activateWindow();
}

// Some window managers (fluxbox) raise a window only among the windows of
// its own owner: the windows a dialog stands on come forward first, up to
// the one the help window belongs to.
void BesideDialogs::BringForward(QWidget* window) {
    std::vector<QWindow*> chain{window->windowHandle()};
    const QWindow* owner = OwnerWindow();
    if (window != window_)
        for (QWindow* w = chain.back()->transientParent(); w && w != owner && chain.size() < 32;
             w = w->transientParent())
            chain.push_back(w);
    for (auto w = chain.rbegin(); w != chain.rend(); ++w)
        (*w)->raise();
    if (!window->isActiveWindow()) window->activateWindow();
}

void BesideDialogs::BringUpOnceMapped(QWidget* dialog) {
    if (bringingUp_ && bringingUp_ != dialog_ && bringingUp_->windowHandle())
        bringingUp_->windowHandle()->removeEventFilter(this);
    bringingUp_ = nullptr;
    QWindow* handle = dialog->windowHandle();
    if (!handle) return;
    if (handle->isExposed()) {
        dialog->raise();
        dialog->activateWindow();
        return;
    }
    bringingUp_ = dialog;
    handle->installEventFilter(this);
}

void BesideDialogs::SetTransientParent(QWindow* parent) {
    QWindow* handle = window_->windowHandle();
    if (handle && handle != parent && handle->transientParent() != parent)
        handle->setTransientParent(parent);
}

// As the window shows: the window manager learns whose window it is as it
// maps it.
void BesideDialogs::StandOnOwner() {
    if (!window_->windowHandle()) window_->winId();
    window_->windowHandle()->installEventFilter(this);
    QWindow* owner = OwnerWindow();
    SetTransientParent(owner);
    if (owner != unmarked_) RestoreOwnersMark();
    if (owner && owner->modality() != Qt::NonModal) {
        DropModalMark(owner);
        unmarked_ = owner;
    }
}

void BesideDialogs::RestoreOwnersMark() {
    if (unmarked_) RestoreModalMark(unmarked_);
    unmarked_ = nullptr;
}

QWindow* BesideDialogs::OwnerWindow() const {
    const QWidget* owner = window_->parentWidget();
    if (!owner) return nullptr;
    owner = owner->window();
    return FixedSize(owner) ? nullptr : owner->windowHandle();
}

} // namespace help
