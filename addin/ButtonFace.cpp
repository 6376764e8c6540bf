/*
 * Draws the add-in's 16-by-16 button picture with antialiasing on a transparent background. It
 * returns the picture encoded as PNG bytes in a vb::String, so callers can set it as a control's
 * picture directly.
 */
#include "addin/ButtonFace.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

vb::String ButtonFace() {
    // A blue shield with a white tick: error handling that holds.
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shield;
        shield.moveTo(8, 1);
        shield.lineTo(14, 3);
        shield.lineTo(14, 8);
        shield.quadTo(14, 13, 8, 15);
        shield.quadTo(2, 13, 2, 8);
        shield.lineTo(2, 3);
        shield.closeSubpath();
        p.fillPath(shield, QColor(20, 60, 150));
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({{5, 8}, {7.5, 10.5}, {11, 5.5}}));
    }
    // The painter is finished at the end of the block above, so the image is complete before it is
    // saved.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return vb::String(bytes.constData(), static_cast<size_t>(bytes.size()));
}
