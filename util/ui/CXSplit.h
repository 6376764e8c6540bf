#pragma once
// A splitter bar between two groups of controls in one container: side A
// left of a vertical bar or above a horizontal one, side B right of it or
// below it. Dragging the bar keeps every side at least `Margin` wide; with
// `MarginSnap` a drag past a bound closes that side and hides the controls
// that became thinner than `Margin`; with `RealTime` the sides follow the
// bar while it moves, otherwise when it is released. A B-side control keeps
// its far edge even when it rounds the size it is given. After every layout
// AfterSplit is raised, so the owner can fit further controls.
//
// Fill the sides first, then call Split. Sizes never go below 0.

#include "platform/forms/SplitBar.h"
#include "util/Event.h"

#include <cstdint>

class CXSplit : public forms::SplitBar {
public:
    CXSplit() : SplitBar(300, true, true) {}

    // Raised at the end of every layout of the two sides.
    Event<> AfterSplit;

    // Alignment 1: a horizontal bar moving up and down; anything else a
    // vertical bar moving left and right. Lays the sides out once.
    void Split(QWidget* PictureBox, std::int32_t Alignment);
    void AddASide(QWidget* Control);
    void AddBSide(QWidget* Control);

    // Lays both sides out against the bar's position and raises AfterSplit.
    void DoSplit();

    std::int32_t Margin() const { return margin_; }
    // 0 or less is ignored.
    void Margin(std::int32_t lMargin);
    bool RealTime() const { return realTime_; }
    void RealTime(bool bRealTime);
    bool MarginSnap() const { return snap_; }
    void MarginSnap(bool bMarginSnap);

    // The bar's mouse handlers: entry points of the platform.
    void MouseDown() override;
    void MouseMove(int offset) override;
    void MouseUp() override;

protected:
    void LayOut() override { DoSplit(); }
};
