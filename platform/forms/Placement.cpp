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

// Fits a window again once the window manager has framed it, and again
// whenever its frame changes size: the frame arrives with the first move or
// resize that the window manager makes, and a window manager may frame a
// window in steps (borders first, the title bar a moment later), so a fit
// to the first frame can leave the title bar off the work area.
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
            const QSize border(BorderWidth(window_), BorderHeight(window_));
            if (border != fittedTo_) {
                fittedTo_ = border;
                Fit(window_);
            }
        }
        return false;
    }

private:
    QWidget* window_;
    QSize fittedTo_{-1, -1}; // the frame's size the window was last fitted with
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
