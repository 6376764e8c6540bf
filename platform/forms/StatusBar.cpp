/*
 * Panels are held in a vector and reached by 1-based index through At, which raises error 35600
 * outside 1 to PanelCount. Setters that change what is drawn repaint the bar; the tag is not
 * drawn, so setting it does not repaint. Painting lays the panels left to right, converting each
 * width from twips to pixels.
 */
#include "platform/forms/StatusBar.h"

#include "platform/forms/Screen.h"
#include "platform/vb/Error.h"

#include <QPainter>
#include <algorithm>
#include <qdrawutil.h>

namespace forms {
namespace {

constexpr int kIndexOutOfBounds = 35600;
constexpr int kGap = 2;     // pixels between two panels
constexpr int kPadding = 3; // pixels between a panel's frame and its text

} // namespace

StatusBar::StatusBar(QWidget* parent) : QWidget(parent) {}

int StatusBar::AddPanel(int width) {
    // A negative width is stored as 0.
    panels_.push_back({std::max(0, width), {}, {}});
    update();
    return PanelCount();
}

StatusBar::Panel& StatusBar::At(int index) {
    if (index < 1 || index > PanelCount()) vb::Raise(kIndexOutOfBounds, {}, "Index out of bounds");
    return panels_[static_cast<std::size_t>(index - 1)];
}

const StatusBar::Panel& StatusBar::At(int index) const {
    // The const overload shares the bounds check through the non-const one.
    return const_cast<StatusBar*>(this)->At(index);
}

int StatusBar::PanelWidth(int index) const {
    return At(index).width;
}

void StatusBar::SetPanelWidth(int index, int width) {
    At(index).width = std::max(0, width);
    update();
}

QString StatusBar::PanelText(int index) const {
    return At(index).text;
}

void StatusBar::SetPanelText(int index, const QString& text) {
    At(index).text = text;
    update();
}

QString StatusBar::PanelTag(int index) const {
    return At(index).tag;
}

void StatusBar::SetPanelTag(int index, const QString& tag) {
    At(index).tag = tag;
}

void StatusBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    int left = 0;
    for (const Panel& panel : panels_) {
        // A panel takes its full width in pixels, but its field leaves kGap pixels free on its
        // right and above it: 1500 twips at 15 per pixel is 100 pixels, a field 98 wide, and the
        // next panel starts at 100.
        const QRect field(left, kGap, ToPixelsX(panel.width) - kGap, height() - kGap);
        left += ToPixelsX(panel.width);
        // A panel too narrow for a field is not drawn but still takes its place.
        if (field.width() <= 0) continue;
        qDrawShadePanel(&painter, field, palette(), true, 1);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(field.adjusted(kPadding, 0, -kPadding, 0),
                         Qt::AlignVCenter | Qt::AlignLeft, panel.text);
    }
}

} // namespace forms
