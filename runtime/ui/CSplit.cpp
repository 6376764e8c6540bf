#include "runtime/ui/CSplit.h"

#include "platform/forms/Geometry.h"

#include <QWidget>

namespace corvane {

void CSplit::LayOut() {
    QWidget* upper = aSide_.front();
    QWidget* lower = bSide_.front();
    const int barTop = forms::Top(bar_);
    const int barHeight = forms::Height(bar_);
    SetSize(upper, barTop - forms::Top(upper));
    // The lower side's bottom edge stays where it was.
    const int lowerHeight = forms::Height(lower) + forms::Top(lower) - barTop - barHeight;
    forms::Move(lower, forms::Left(lower), barTop + barHeight, forms::Width(lower), lowerHeight);
}

} // namespace corvane
