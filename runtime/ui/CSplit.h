#pragma once
// A horizontal splitter bar between two controls stacked in one container.
// Dragging the bar shares the height between the control above it and the
// control below it; neither gets less than 600 twips.

#include <QObject>

class QWidget;

namespace corvane {

class CSplit : public QObject {
public:
    void AddASide(QWidget* control) { upper_ = control; }
    void AddBSide(QWidget* control) { lower_ = control; }

    // Takes `bar` as the splitter and fits both sides to it once.
    void Split(QWidget* bar);

    // The bar's mouse events, in twips relative to the bar.
    void MouseDown();
    void MouseMove(int y);
    void MouseUp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ResizeSides();

    QWidget* oSplit_ = nullptr;
    QWidget* upper_ = nullptr;
    QWidget* lower_ = nullptr;
    int lowest_ = 0;
    int highest_ = 0;
    int limit_ = 0;
    bool dragging_ = false;
};

} // namespace corvane
