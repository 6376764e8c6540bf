#include "platform/help/BesideDialogs.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace help {

BesideDialogs::BesideDialogs(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
}

void BesideDialogs::Present() {
    if (!window_->isVisible()) {
        // The window manager learns whose window it is as it maps it.
        SetTransientParent(OwnerWindow());
        window_->show();
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != window_) Join(modal);
    window_->raise();
    window_->activateWindow();
}

bool BesideDialogs::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_) {
        if (event->type() == QEvent::WindowBlocked) {
            blocked_ = true;
            // Later: the dialog is still on its way to the screen.
            QMetaObject::invokeMethod(this, &BesideDialogs::Blocked, Qt::QueuedConnection);
        } else if (event->type() == QEvent::WindowUnblocked) {
            blocked_ = false;
        }
    } else if (watched == dialog_ && event->type() == QEvent::Hide) {
        Leave();
    } else if (bringingUp_ && watched == bringingUp_->windowHandle() &&
               event->type() == QEvent::Expose && bringingUp_->windowHandle()->isExposed()) {
        watched->removeEventFilter(this);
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
        if (dialog_) dialog_->removeEventFilter(this);
        dialog_ = dialog;
        dialog->installEventFilter(this);
    }
    SetTransientParent(dialog->windowHandle());
}

// The dialog has closed: the window belongs to the modal dialog under it,
// if any, or to its owner again.
void BesideDialogs::Leave() {
    dialog_->removeEventFilter(this);
    dialog_ = nullptr;
    QWidget* next = QApplication::activeModalWidget();
    if (next && next != window_)
        Join(next);
    else
        SetTransientParent(OwnerWindow());
}

void BesideDialogs::BringUpOnceMapped(QWidget* dialog) {
    if (bringingUp_ && bringingUp_->windowHandle())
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

QWindow* BesideDialogs::OwnerWindow() const {
    const QWidget* owner = window_->parentWidget();
    return owner ? owner->window()->windowHandle() : nullptr;
}

} // namespace help
