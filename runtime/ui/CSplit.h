#pragma once
// A horizontal splitter bar between two controls stacked in one container.
// Dragging the bar shares the height between the control above it and the
// control below it; neither gets less than 600 twips, the lower control
// keeps its bottom edge, and both follow the bar while it moves.

#include "platform/forms/SplitBar.h"

namespace corvane {

class CSplit : public forms::SplitBar {
public:
    CSplit() : SplitBar(kMinimumSide, false, true) {}

    // One control per side; a second call replaces the first.
    void AddASide(QWidget* control) { aSide_ = {control}; }
    void AddBSide(QWidget* control) { bSide_ = {control}; }

    // Takes `bar` as the splitter and fits both sides to it once.
    void Split(QWidget* bar) { Attach(bar, true); }

protected:
    void LayOut() override;

private:
    static constexpr int kMinimumSide = 600;
};

} // namespace corvane
