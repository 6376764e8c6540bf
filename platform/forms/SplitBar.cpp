/*
 * The bar's dragging: an event filter turns left-button press, move and release on the bar into
 * MouseDown, MouseMove and MouseUp. MouseDown takes the bounds lowest_, highest_ and limit_ and
 * paints the bar in the shadow colour. MouseMove clamps the bar to those bounds and moves it,
 * laying the sides out during the drag only when realTime_ is set. MouseUp paints the button face
 * again and lays the sides out.
 */
#include "platform/forms/SplitBar.h"

#include "platform/forms/Geometry.h"
#include "platform/forms/Screen.h"

#include <QMouseEvent>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <cmath>

namespace forms {
namespace {

constexpr int kButtonFace = 15;
constexpr int kShadow = 16;

// Auto-fill makes the Window colour just set show as the bar's background.
void Paint(QWidget* bar, int sysColor) {
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, SysColor(sysColor));
    bar->setPalette(pal);
    bar->setAutoFillBackground(true);
}

} // namespace

void SplitBar::Attach(QWidget* bar, bool horizontal) {
    bar_ = bar;
    horizontal_ = horizontal;
    bar->setCursor(horizontal ? Qt::SplitVCursor : Qt::SplitHCursor);
    bar->installEventFilter(this);
    MouseDown();
    MouseMove(0);
    MouseUp();
}

void SplitBar::MouseDown() {
    Paint(bar_, kShadow);
    // The greatest A-side position plus the margin, or 0 with no A side: A controls at 0 and 120
    // with margin 300 give 420.
    lowest_ = aSide_.empty() ? 0 : INT_MIN;
    for (const QWidget* w : aSide_)
        lowest_ = std::max(lowest_, Pos(w) + margin_);
    const QWidget* container = bar_->parentWidget();
    // limit_ keeps the whole bar inside the container; highest_ is the least B-side far edge less
    // the bar and the margin: a B control at 2000, 3000 wide, with a bar of 60 and margin 300,
    // gives 4640.
    limit_ = (horizontal_ ? ScaleHeight(container) : ScaleWidth(container)) - Size(bar_);
    highest_ = bSide_.empty() ? limit_ : INT_MAX;
    for (const QWidget* w : bSide_)
        highest_ = std::min(highest_, Pos(w) + Size(w) - Size(bar_) - margin_);
    dragging_ = true;
}

void SplitBar::MouseMove(int offset) {
    // An empty range leaves the bar where it is.
    if (!dragging_ || lowest_ >= highest_) return;
    int pos = Pos(bar_) + offset;
    if (pos < lowest_) pos = snap_ ? lowest_ - margin_ : lowest_;
    if (pos > highest_) pos = snap_ ? highest_ + margin_ : highest_;
    // limit_ is applied last, so even a snap past highest_ stays inside the container.
    if (pos > limit_) pos = limit_;
    SetPos(bar_, pos);
    if (realTime_) LayOut();
}

void SplitBar::MouseUp() {
    Paint(bar_, kButtonFace);
    dragging_ = false;
    if (lowest_ < highest_) LayOut();
}

int SplitBar::Pos(const QWidget* w) const {
    return horizontal_ ? Top(w) : Left(w);
}

int SplitBar::Size(const QWidget* w) const {
    return horizontal_ ? Height(w) : Width(w);
}

void SplitBar::SetPos(QWidget* w, int pos) const {
    if (horizontal_)
        Move(w, Left(w), pos);
    else
        Move(w, pos, Top(w));
}

void SplitBar::SetSize(QWidget* w, int size) const {
    if (horizontal_)
        Move(w, Left(w), Top(w), Width(w), size);
    else
        Move(w, Left(w), Top(w), size, Height(w));
}

bool SplitBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched != bar_) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        break;
    default:
        return false;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        MouseDown();
    } else if (event->type() == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton)) {
        // The pointer's position within the bar, in pixels, becomes a twips offset: 4 pixels at 15
        // twips per pixel moves the bar by 60 twips.
        const double pixels = horizontal_ ? mouse->position().y() : mouse->position().x();
        const int perPixel = horizontal_ ? TwipsPerPixelY() : TwipsPerPixelX();
        MouseMove(static_cast<int>(std::lround(pixels * perPixel)));
    } else if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
        MouseUp();
    }
    // All three kinds of mouse event are swallowed, other buttons' included, so the bar itself
    // never sees them.
    return true;
}

} // namespace forms
