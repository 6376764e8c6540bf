#pragma once
// What LockWindowUpdate gives VB code: no repainting of a widget and its
// children while the lock lives, and one repaint when it goes. Released on
// every way out of the scope that took it; locks may nest.

#include <QPointer>
#include <QWidget>

namespace forms {

class DrawingLock {
public:
    explicit DrawingLock(QWidget* widget) : widget_(widget), wasEnabled_(widget->updatesEnabled()) {
        widget->setUpdatesEnabled(false);
    }
    ~DrawingLock() {
        if (widget_) widget_->setUpdatesEnabled(wasEnabled_);
    }
    DrawingLock(const DrawingLock&) = delete;
    DrawingLock& operator=(const DrawingLock&) = delete;

private:
    QPointer<QWidget> widget_;
    bool wasEnabled_;
};

} // namespace forms
