/*
 * Lays out two lists of controls against the forms::SplitBar this class extends. DoSplit reads the
 * bar's position and size through the base class. It sizes side A up to the bar's near edge and
 * side B from the bar's far edge to its own unchanged far edge. LayOut is overridden to run
 * DoSplit. The mouse handlers only forward to the base inside an error block.
 */
#include "util/ui/CXSplit.h"

#include "runtime/client/ErrorBlock.h"

#include <QWidget>
#include <algorithm>

namespace {

const char* const msModule = "CXSplit";

} // namespace

void CXSplit::Split(QWidget* PictureBox, std::int32_t Alignment) {
    corvane::Procedure proc(msModule, "Split");
    // Only exactly 1 selects a horizontal bar; any other value passes false.
    proc.Run([&] { Attach(PictureBox, Alignment == 1); });
}

void CXSplit::AddASide(QWidget* Control) {
    corvane::Procedure proc(msModule, "AddASide");
    proc.Run([&] { aSide_.push_back(Control); });
}

void CXSplit::AddBSide(QWidget* Control) {
    corvane::Procedure proc(msModule, "AddBSide");
    proc.Run([&] { bSide_.push_back(Control); });
}

void CXSplit::DoSplit() {
    corvane::Procedure proc(msModule, "DoSplit");
    proc.Run([&] {
        const int barPos = Pos(bar_);
        const int barEnd = barPos + Size(bar_);
        for (QWidget* c : aSide_) {
            // For example, with the bar at 2000 an A-side control at 100 gets 1900.
            const int size = barPos - Pos(c);
            SetSize(c, std::max(0, size));
            // Visibility uses the unclamped size: with a margin of 300, a size of 250 or of -50
            // hides the control.
            if (snap_) c->setVisible(size >= margin_);
        }
        for (QWidget* c : bSide_) {
            // For example, a B-side control at 2500 and 3000 wide ends at 5500; with the bar
            // ending at 2100, its new size is 3400.
            const int size = Size(c) + Pos(c) - barEnd;
            const int asked = std::max(0, size);
            SetSize(c, asked);
            // A control that rounds its size keeps its far edge in place.
            SetPos(c, barEnd - (Size(c) - asked));
            if (snap_) c->setVisible(size >= margin_);
        }
        AfterSplit();
    });
}

void CXSplit::Margin(std::int32_t lMargin) {
    corvane::Procedure proc(msModule, "Margin");
    proc.Run([&] {
        // The previous margin stays in place for zero or negative input.
        if (lMargin > 0) margin_ = lMargin;
    });
}

void CXSplit::RealTime(bool bRealTime) {
    corvane::Procedure proc(msModule, "RealTime");
    proc.Run([&] { realTime_ = bRealTime; });
}

void CXSplit::MarginSnap(bool bMarginSnap) {
    corvane::Procedure proc(msModule, "MarginSnap");
    proc.Run([&] { snap_ = bMarginSnap; });
}

void CXSplit::MouseDown() {
    // The cvnBoundaryVB argument marks these three handlers as entry points called by the
    // platform.
    corvane::Procedure proc(msModule, "oSplit_MouseDown", cvnBoundaryVB);
    proc.Run([&] { SplitBar::MouseDown(); });
}

void CXSplit::MouseMove(int offset) {
    corvane::Procedure proc(msModule, "oSplit_MouseMove", cvnBoundaryVB);
    proc.Run([&] { SplitBar::MouseMove(offset); });
}

void CXSplit::MouseUp() {
    corvane::Procedure proc(msModule, "oSplit_MouseUp", cvnBoundaryVB);
    proc.Run([&] { SplitBar::MouseUp(); });
}
