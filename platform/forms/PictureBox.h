#pragma once
// The picture-box control: a plain surface in a back colour with an
// optional picture at its top left corner, reporting the mouse and its own
// resizing as the platform's events do. Mouse positions are in twips within
// the box; Button is 1 left, 2 right, 4 middle (for MouseMove the buttons
// held), Shift 1 Shift, 2 Ctrl, 4 Alt. The pointer moving over the box is
// reported even with no button held. A disabled box reports nothing.

#include <QPixmap>
#include <QWidget>

namespace forms {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    void SetPicture(const QPixmap& picture);
    const QPixmap& Picture() const { return picture_; }
    void SetBackColor(const QColor& color);

signals:
    void MouseDown(int button, int shift, int x, int y);
    void MouseMove(int button, int shift, int x, int y);
    void MouseUp(int button, int shift, int x, int y);
    void Resize();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPixmap picture_;
};

// The platform's mouse arguments from a Qt mouse event: Button and Shift as
// PictureBox reports them.
int MouseButtonOf(Qt::MouseButtons buttons);
int ShiftOf(Qt::KeyboardModifiers modifiers);

} // namespace forms
