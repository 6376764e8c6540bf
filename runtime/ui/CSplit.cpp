#include "runtime/ui/CSplit.h"

#include "platform/forms/Geometry.h"
#include "platform/forms/Screen.h"

#include <QMouseEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

constexpr int kMinimumSide = 600;

void Paint(QWidget* bar, int sysColor) {
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, forms::SysColor(sysColor));
    bar->setPalette(pal);
    bar->setAutoFillBackground(true);
}

} // namespace

void CSplit::Split(QWidget* bar) {
    oSplit_ = bar;
    bar->setCursor(Qt::SplitVCursor);
    bar->installEventFilter(this);
    MouseDown();
    MouseMove(0);
    MouseUp();
}

void CSplit::MouseDown() {
    Paint(oSplit_, 16);
    lowest_ = forms::Top(upper_) + kMinimumSide;
    highest_ = forms::Top(lower_) + forms::Height(lower_) - forms::Height(oSplit_) - kMinimumSide;
    limit_ = forms::ScaleHeight(oSplit_->parentWidget()) - forms::Height(oSplit_);
    dragging_ = true;
}

void CSplit::MouseMove(int y) {
    if (!dragging_ || lowest_ >= highest_) return;
    int top = forms::Top(oSplit_) + y;
    top = std::max(top, lowest_);
    top = std::min(top, highest_);
    top = std::min(top, limit_);
    forms::Move(oSplit_, forms::Left(oSplit_), top);
    ResizeSides();
}

void CSplit::MouseUp() {
    Paint(oSplit_, 15);
    dragging_ = false;
    if (lowest_ < highest_) ResizeSides();
}

void CSplit::ResizeSides() {
    const int barTop = forms::Top(oSplit_);
    const int barHeight = forms::Height(oSplit_);
    forms::Move(upper_, forms::Left(upper_), forms::Top(upper_), forms::Width(upper_),
                barTop - forms::Top(upper_));
    // The lower side's bottom edge stays where it was.
    const int lowerHeight = forms::Height(lower_) + forms::Top(lower_) - barTop - barHeight;
    forms::Move(lower_, forms::Left(lower_), barTop + barHeight, forms::Width(lower_), lowerHeight);
}

bool CSplit::eventFilter(QObject* watched, QEvent* event) {
    if (watched != oSplit_) return false;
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
        MouseMove(static_cast<int>(std::lround(forms::ToTwipsY(1) * mouse->position().y())));
    } else if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
        MouseUp();
    }
    return true;
}

} // namespace corvane
