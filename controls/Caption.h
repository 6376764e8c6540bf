#pragma once
// Caption: the title bar of a pane. One line of plain text near the left
// edge, vertically centred, inside an optional one-pixel sunken frame.
//
// Contract for the host: the text and the frame are set through the members
// below and nothing else; the host places and sizes the bar like any child
// widget (in twips through the forms layer) and the bar lays itself out on
// every size change. It raises no events. Children: `lblCaption` and
// `linBorder(0)` to `linBorder(3)` (left, top, right, bottom).

#include "platform/vb/Error.h"

#include <QWidget>
#include <array>

class QLabel;
namespace forms {
class Line;
}

class Caption : public QWidget {
    Q_OBJECT
public:
    explicit Caption(QWidget* parent = nullptr);

    // The bar's Caption property (a member cannot share its class's name):
    // the text shown, as plain text; the label takes the text's width.
    vb::String Text() const;
    void Text(const vb::String& Caption);

    // Whether the frame is shown (all four lines, on by default).
    bool Border() const;
    void Border(bool Border);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void UserControl_Resize();

    QLabel* lblCaption_;
    std::array<forms::Line*, 4> linBorder_;
    int miTwipsX;
    int miTwipsY;
};
