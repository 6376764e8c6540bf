#pragma once
// The platform's Line control: a one-pixel line between two points of its
// container, in twips, in one colour. It takes no mouse input, so clicks
// reach whatever lies below it. As on the platform, the end point itself is
// not drawn: a line from (0, 0) to (W, 0) covers the pixels 0 .. W - 1 px.

#include <QColor>
#include <QWidget>

namespace forms {

class Line : public QWidget {
public:
    Line(QWidget* parent, const QString& name);

    // Both ends in the container's twips.
    void SetPoints(int x1, int y1, int x2, int y2);
    int X1() const { return x1_; }
    int Y1() const { return y1_; }
    int X2() const { return x2_; }
    int Y2() const { return y2_; }

    void SetBorderColor(const QColor& color);
    QColor BorderColor() const { return color_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    QColor color_;
};

} // namespace forms
