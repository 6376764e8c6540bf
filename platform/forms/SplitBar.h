#pragma once
// A thin bar dragged with the left mouse button along one axis to share its
// container between the controls before it (side A: left of a vertical bar,
// above a horizontal one) and those after it (side B). The bar shows the 3D
// shadow colour while it is dragged and the button face at rest. It never
// comes closer than `margin_` to the near edge of a side: the bounds are
// taken at each mouse-down from the A side's positions and the B side's far
// edges, and a drag is clamped to them and to the container. With
// `snap_` set, a drag past a bound jumps `margin_` further, closing that
// side.
//
// What laying the sides out means is the subclass's: the trace window's
// splitter and the add-in's differ there. Positions and sizes are twips.

#include <QObject>
#include <vector>

class QWidget;

namespace forms {

class SplitBar : public QObject {
public:
    // The bar's mouse events as the platform delivers them (left button
    // only; `offset` is the pointer's position within the bar along the
    // axis); public so that code can play them.
    virtual void MouseDown();
    virtual void MouseMove(int offset);
    virtual void MouseUp();

protected:
    SplitBar(int margin, bool snap, bool realTime)
        : margin_(margin), snap_(snap), realTime_(realTime) {}

    // Takes `bar` as the splitter (`horizontal`: it moves up and down) and
    // fits the sides to it once by playing a press, a move by 0 and a
    // release.
    void Attach(QWidget* bar, bool horizontal);

    // Fits the sides to the bar's position.
    virtual void LayOut() = 0;

    // Along the axis of movement: Top and Height for a horizontal bar,
    // Left and Width for a vertical one.
    int Pos(const QWidget* w) const;
    int Size(const QWidget* w) const;
    void SetPos(QWidget* w, int pos) const;
    void SetSize(QWidget* w, int size) const;

    bool eventFilter(QObject* watched, QEvent* event) override;

    QWidget* bar_ = nullptr;
    bool horizontal_ = true;
    std::vector<QWidget*> aSide_;
    std::vector<QWidget*> bSide_;
    int margin_;
    bool snap_;
    bool realTime_;
    int lowest_ = 0;
    int highest_ = 0;
    int limit_ = 0;

private:
    bool dragging_ = false;
};

} // namespace forms
