#include "platform/forms/Placement.h"

#include "platform/forms/Geometry.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>

namespace forms {
namespace {

// A window that lies on the work area stays where it is, or where the
// window manager will put it.
void Fit(QWidget* window) {
    const TwipsRect now{Left(window), Top(window), Width(window), Height(window)};
    TwipsRect r = now;
    KeepOnWorkArea(r, true);
    if (r.left != now.left || r.top != now.top) Move(window, r.left, r.top);
    if (r.width != now.width || r.height != now.height) SetOuterSize(window, r.width, r.height);
}

// Fits a window again once the window manager has framed it: the frame
// arrives with the first move or resize that the window manager makes.
class FitWhenFramed : public QObject {
public:
    explicit FitWhenFramed(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show) &&
            Framed(window_)) {
            Fit(window_);
            deleteLater();
        }
        return false;
    }

private:
    QWidget* window_;
};

} // namespace

void KeepInside(TwipsRect& r, int width, int height) {
    if (r.left + r.width > width) r.left = width - r.width;
    if (r.left < 0) r.left = 0;
    if (r.top + r.height > height) r.top = height - r.height;
    if (r.top < 0) r.top = 0;
}

void KeepOnWorkArea(TwipsRect& r, bool shrink) {
    const TwipsRect area = WorkArea();
    if (shrink) {
        r.width = std::min(r.width, area.width);
        r.height = std::min(r.height, area.height);
    }
    r.left -= area.left;
    r.top -= area.top;
    KeepInside(r, area.width, area.height);
    r.left += area.left;
    r.top += area.top;
}

void FitOnWorkArea(QWidget* window) {
    Fit(window);
    if (!Framed(window)) new FitWhenFramed(window);
}

} // namespace forms
