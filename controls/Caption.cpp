/*
 * Builds the caption bar's label and four frame lines once, then lays them out again on every
 * resize. Positions are in twips through the forms layer, and the size of one pixel in twips is
 * read once at construction to inset the frame and centre the label. Text and Border touch only
 * the label and the lines, while placement happens only in UserControl_Resize.
 */
#include "controls/Caption.h"

#include "platform/forms/Geometry.h"
#include "platform/forms/Line.h"
#include "platform/forms/Screen.h"
#include "platform/vb/Ansi.h"
#include "runtime/client/ErrorBlock.h"

#include <QLabel>

namespace {
const char* const msModule = "Caption";
constexpr int kCaptionLeft = 45; // twips
} // namespace

Caption::Caption(QWidget* parent) : QWidget(parent) {
    corvane::Procedure proc(msModule, "UserControl_Initialize", cvnBoundaryVB);
    proc.Run([&] {
        setBackgroundRole(QPalette::Button);
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Button, forms::SysColor(15));
        setPalette(pal);

        lblCaption_ = new QLabel(this);
        lblCaption_->setObjectName(QStringLiteral("lblCaption"));
        lblCaption_->setTextFormat(Qt::PlainText);
        QPalette text = lblCaption_->palette();
        text.setColor(QPalette::WindowText, forms::SysColor(8));
        lblCaption_->setPalette(text);
        lblCaption_->adjustSize();
        forms::Move(lblCaption_, kCaptionLeft, 0);

        // Colour i goes to linBorder(i), in the order left, top, right, bottom.
        const int colours[] = {16, 16, 20, 20}; // sunken: shadow left and top
        for (int i = 0; i < 4; ++i) {
            linBorder_[i] = new forms::Line(this, forms::ArrayName(QStringLiteral("linBorder"), i));
            linBorder_[i]->SetBorderColor(forms::SysColor(colours[i]));
        }
        miTwipsX = forms::TwipsPerPixelX();
        miTwipsY = forms::TwipsPerPixelY();
    });
}

vb::String Caption::Text() const {
    vb::String result;
    corvane::Procedure proc(msModule, "Caption [Get]");
    // Converted from the label's Qt text to the ANSI text used everywhere else.
    proc.Run([&] { result = vb::ToAnsi(lblCaption_->text()); });
    return result;
}

void Caption::Text(const vb::String& Caption) {
    corvane::Procedure proc(msModule, "Caption [Let]");
    proc.Run([&] {
        lblCaption_->setText(vb::ToQString(Caption));
        lblCaption_->adjustSize();
    });
}

bool Caption::Border() const {
    bool result = false;
    corvane::Procedure proc(msModule, "Border [Get]");
    // Only the left line is read, which works because the setter keeps all four alike.
    proc.Run([&] { result = !linBorder_[0]->isHidden(); });
    return result;
}

void Caption::Border(bool Border) {
    corvane::Procedure proc(msModule, "Border [Let]");
    proc.Run([&] {
        for (forms::Line* line : linBorder_)
            line->setVisible(Border);
    });
}

void Caption::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    UserControl_Resize();
}

void Caption::UserControl_Resize() {
    corvane::Procedure proc(msModule, "UserControl_Resize", cvnBoundaryVB);
    proc.Run([&] {
        const int w = forms::ScaleWidth(this);
        const int h = forms::ScaleHeight(this);
        // Centred over the bar less its bottom frame; a low bar cuts the
        // text at the top.
        forms::Move(lblCaption_, kCaptionLeft, (h - forms::Height(lblCaption_) - 2 * miTwipsY) / 2);
        // The frame sits one pixel inside the right and bottom edges; the bottom line runs the
        // full width w, while the top one starts one pixel in from the left.
        linBorder_[0]->SetPoints(0, 0, 0, h - miTwipsY);
        linBorder_[1]->SetPoints(miTwipsX, 0, w - miTwipsX, 0);
        linBorder_[2]->SetPoints(w - miTwipsX, 0, w - miTwipsX, h - miTwipsY);
        linBorder_[3]->SetPoints(0, h - miTwipsY, w, h - miTwipsY);
        update();
    });
}
