/*
 * Draws the main window's pictures in code instead of loading them. Each picture is a drawing
 * function held in one of two function-local static maps, keyed by the names the toolbar and lists
 * look up. Toolbar renders each toolbar drawing at 18 pixels on silver and derives a greyed copy,
 * stored under the key with "X" added. Projects renders each project drawing at 16 pixels on a
 * colour no drawing uses and masks that colour out; it then draws each pending-settings type again
 * with a red star, under the key with "Dirty" added. CloseCross alone starts from a transparent
 * image.
 */
#include "addin/FMainImages.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <functional>

namespace FMainImages {
namespace {

// The 16 standard colours.
const QColor kBlack(0, 0, 0);
const QColor kMaroon(128, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kOlive(128, 128, 0);
const QColor kNavy(0, 0, 128);
const QColor kPurple(128, 0, 128);
const QColor kTeal(0, 128, 128);
const QColor kGrey(128, 128, 128);
const QColor kSilver(192, 192, 192);
const QColor kRed(255, 0, 0);
const QColor kLime(0, 255, 0);
const QColor kYellow(255, 255, 0);
const QColor kBlue(0, 0, 255);
const QColor kFuchsia(255, 0, 255);
const QColor kAqua(0, 255, 255);
const QColor kWhite(255, 255, 255);
// No drawing uses it: the transparent background of the project icons.
const QColor kClear(1, 2, 3);

using Drawing = std::function<void(QPainter&)>;

// Antialiasing stays off so every stroke lands on whole pixels in exact palette colours. Projects
// masks out the pixels equal to the background and Disabled compares pixels with it, and blended
// edge pixels would slip through both tests.
QImage Draw(int size, const QColor& background, const Drawing& draw) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(background);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    draw(p);
    return image;
}

// With a 1-pixel pen, an unantialiased drawRect covers one pixel more than its width and height,
// so w - 1 and h - 1 put the edge on the fill's outermost pixels: Box(p, 5, 1, 8, 7) fills and
// outlines columns 5 to 12 and rows 1 to 7.
void Box(QPainter& p, int x, int y, int w, int h, const QColor& fill, const QColor& edge) {
    p.fillRect(x, y, w, h, fill);
    p.setPen(edge);
    p.drawRect(x, y, w - 1, h - 1);
}

// Leaves the pen set to c; callers set their own pen again before drawing.
void Pixel(QPainter& p, int x, int y, const QColor& c) {
    p.setPen(c);
    p.drawPoint(x, y);
}

// A sparkle: a small plus with a bright centre.
void Sparkle(QPainter& p, int x, int y, const QColor& c) {
    // Each arm reaches 2 pixels from the centre, 5 pixels across, and the centre is then painted
    // white.
    p.setPen(c);
    p.drawLine(x - 2, y, x + 2, y);
    p.drawLine(x, y - 2, x, y + 2);
    Pixel(p, x, y, kWhite);
}

// A grid of cells: the table the Wand and Star pictures stand over.
void Table(QPainter& p, int x, int y) {
    Box(p, x, y, 11, 8, kWhite, kGrey);
    p.setPen(kGrey);
    p.drawLine(x, y + 3, x + 10, y + 3);
    p.drawLine(x + 5, y, x + 5, y + 7);
    p.fillRect(x + 1, y + 1, 9, 2, kNavy);
}

void Folder(QPainter& p, int x, int y, int w, int h, bool open) {
    QPolygon tab;
    // The tab takes the top row and the body starts one row below it, so a closed folder is h rows
    // high. When open, the back is 2 narrower and a flap from row y + 4 leans left to the bottom
    // corner.
    tab << QPoint(x, y + 1) << QPoint(x + 1, y) << QPoint(x + 4, y) << QPoint(x + 5, y + 1);
    p.setPen(kOlive);
    p.setBrush(kYellow);
    p.drawPolygon(tab);
    if (!open) {
        Box(p, x, y + 1, w, h - 1, kYellow, kOlive);
        return;
    }
    Box(p, x, y + 1, w - 2, h - 1, kOlive, kBlack);
    QPolygon flap;
    flap << QPoint(x + 2, y + 4) << QPoint(x + w - 1, y + 4) << QPoint(x + w - 3, y + h - 1)
         << QPoint(x, y + h - 1);
    p.setPen(kOlive);
    p.setBrush(kYellow);
    p.drawPolygon(flap);
    p.setBrush(Qt::NoBrush);
}

// A small window: title bar in `title`, body in white.
void Window(QPainter& p, int x, int y, int w, int h, const QColor& title) {
    // The title bar is the 2 rows just inside the top border.
    Box(p, x, y, w, h, kWhite, kBlack);
    p.fillRect(x + 1, y + 1, w - 2, 2, title);
}

// A page with lines of text.
void Page(QPainter& p, int x, int y, int w, int h, const QColor& lines) {
    Box(p, x, y, w, h, kWhite, kGrey);
    // Text lines fall on every second row from 2 below the top while above the bottom edge, inset
    // 2 on each side: Page(p, 2, 1, 12, 14, ...) draws rows 3 to 13 in steps of 2, from column 4
    // to 11.
    p.setPen(lines);
    for (int ly = y + 2; ly < y + h - 1; ly += 2)
        p.drawLine(x + 2, ly, x + w - 3, ly);
}

// The disabled look of a toolbar picture: every dark pixel becomes grey with
// a white pixel below and right of it; everything else the background.
QImage Disabled(const QImage& normal, const QColor& background) {
    QImage result(normal.size(), QImage::Format_RGB32);
    result.fill(background);
    // A pixel counts as dark when it differs from the background and its qGray value is below 160:
    // red (255, 0, 0) gives 87 and is dark, and yellow (255, 255, 0) gives 215 and drops out. All
    // white shadows are drawn first and the grey pass second, so where a shadow lands on another
    // dark pixel the grey wins. The bounds check drops shadows of the last row and column.
    const auto dark = [&](int x, int y) {
        const QColor c = normal.pixelColor(x, y);
        return c != background && qGray(c.rgb()) < 160;
    };
    for (int y = 0; y < normal.height(); ++y) {
        for (int x = 0; x < normal.width(); ++x) {
            if (dark(x, y) && x + 1 < result.width() && y + 1 < result.height())
                result.setPixelColor(x + 1, y + 1, kWhite);
        }
    }
    for (int y = 0; y < normal.height(); ++y) {
        for (int x = 0; x < normal.width(); ++x) {
            if (dark(x, y)) result.setPixelColor(x, y, kGrey);
        }
    }
    return result;
}

const QMap<QString, Drawing>& ToolbarDrawings() {
    // Built once, on the first call; each key is a name that FMainImages.h documents for the
    // toolbar.
    static const QMap<QString, Drawing> drawings = {
        {"Open", [](QPainter& p) { Folder(p, 1, 3, 16, 12, true); }},
        {"Print",
         [](QPainter& p) {
             Box(p, 5, 1, 8, 7, kWhite, kBlack); // paper
             p.setPen(kGrey);
             p.drawLine(7, 3, 11, 3);
             p.drawLine(7, 5, 11, 5);
             Box(p, 1, 7, 16, 7, kSilver, kBlack); // body
             p.fillRect(2, 8, 14, 2, kWhite);
             Pixel(p, 14, 11, kLime);
             Box(p, 4, 13, 10, 3, kWhite, kBlack); // paper out
         }},
        {"Tree",
         [](QPainter& p) {
             Folder(p, 1, 1, 8, 6, false);
             p.setPen(kBlack);
             p.drawLine(3, 7, 3, 14);
             p.drawLine(3, 10, 6, 10);
             p.drawLine(3, 14, 6, 14);
             Folder(p, 7, 7, 8, 5, false);
             Folder(p, 7, 11, 8, 5, false);
         }},
        {"List",
         [](QPainter& p) {
             for (int row = 0; row < 4; ++row) {
                 const int y = 2 + row * 4;
                 Box(p, 1, y, 3, 3, kTeal, kNavy);
                 p.setPen(kBlack);
                 p.drawLine(6, y + 1, 9, y + 1);
                 Box(p, 10, y, 3, 3, kTeal, kNavy);
                 p.drawLine(14, y + 1, 16, y + 1);
             }
         }},
        {"Wand",
         [](QPainter& p) {
             Table(p, 6, 9);
             p.setPen(kBlack);
             p.drawLine(2, 15, 9, 8);
             p.drawLine(3, 15, 10, 8);
             Pixel(p, 10, 7, kWhite);
             Pixel(p, 11, 7, kWhite);
             Sparkle(p, 13, 3, kRed);
             Sparkle(p, 6, 3, kBlue);
             Pixel(p, 16, 7, kFuchsia);
         }},
        {"Star",
         [](QPainter& p) {
             Table(p, 6, 9);
             p.setPen(kRed);
             p.drawLine(4, 1, 4, 9);
             p.drawLine(0, 5, 8, 5);
             p.drawLine(1, 2, 7, 8);
             p.drawLine(7, 2, 1, 8);
             Pixel(p, 4, 5, kYellow);
             Sparkle(p, 13, 3, kBlue);
             Sparkle(p, 2, 14, kGreen);
         }},
        {"Help",
         [](QPainter& p) {
             Box(p, 3, 1, 12, 15, kBlue, kNavy); // cover
             p.fillRect(4, 14, 11, 2, kWhite);   // pages
             p.setPen(kNavy);
             p.drawLine(5, 1, 5, 13); // spine
             p.setPen(kYellow);
             p.drawLine(8, 4, 12, 4);
             p.drawLine(8, 6, 12, 6);
             Pixel(p, 10, 9, kAqua);
             Pixel(p, 10, 11, kAqua);
         }},
    };
    return drawings;
}

// A red star in the bottom right corner: the item has pending settings.
void DirtyMark(QPainter& p) {
    // A plus and an X crossed at (12, 13), each stroke 5 pixels long, drawn over the base icon.
    p.setPen(kRed);
    p.drawLine(12, 11, 12, 15);
    p.drawLine(10, 13, 14, 13);
    p.drawLine(10, 11, 14, 15);
    p.drawLine(14, 11, 10, 15);
}

const QMap<QString, Drawing>& ProjectDrawings() {
    static const QMap<QString, Drawing> drawings = {
        {"Standard EXE", [](QPainter& p) { Window(p, 1, 2, 14, 12, kNavy); }},
        {"ActiveX EXE",
         [](QPainter& p) {
             Window(p, 1, 2, 14, 12, kNavy);
             Box(p, 7, 8, 7, 5, kYellow, kOlive);
         }},
        {"ActiveX DLL",
         [](QPainter& p) {
             Box(p, 2, 3, 12, 10, kTeal, kBlack);
             p.fillRect(4, 5, 8, 6, kAqua);
             Box(p, 6, 7, 4, 2, kWhite, kNavy);
         }},
        {"ActiveX Control",
         [](QPainter& p) {
             Box(p, 2, 3, 12, 10, kSilver, kBlack);
             Box(p, 4, 6, 8, 4, kWhite, kGrey);
             Pixel(p, 10, 7, kBlue);
         }},
        {"Closed Folder", [](QPainter& p) { Folder(p, 1, 3, 14, 11, false); }},
        {"Open Folder", [](QPainter& p) { Folder(p, 1, 3, 15, 11, true); }},
        {"Form Module", [](QPainter& p) { Window(p, 1, 2, 14, 12, kBlue); }},
        {"MDIForm",
         [](QPainter& p) {
             Window(p, 1, 1, 14, 13, kNavy);
             Window(p, 3, 5, 8, 6, kBlue);
         }},
        {"MDIChild",
         [](QPainter& p) {
             Window(p, 1, 1, 14, 13, kSilver);
             Window(p, 4, 5, 10, 8, kBlue);
         }},
        {"Class Module",
         [](QPainter& p) {
             Box(p, 2, 5, 9, 9, kYellow, kOlive);
             QPolygon top;
             top << QPoint(2, 5) << QPoint(5, 2) << QPoint(14, 2) << QPoint(11, 5);
             p.setPen(kOlive);
             p.setBrush(kWhite);
             p.drawPolygon(top);
             QPolygon side;
             side << QPoint(11, 5) << QPoint(14, 2) << QPoint(14, 11) << QPoint(11, 14);
             p.setBrush(kOlive);
             p.drawPolygon(side);
             p.setBrush(Qt::NoBrush);
         }},
        {"Standard Module", [](QPainter& p) { Page(p, 2, 1, 12, 14, kGreen); }},
        {"User Control",
         [](QPainter& p) {
             Box(p, 1, 3, 14, 10, kSilver, kBlack);
             Box(p, 3, 5, 6, 6, kTeal, kNavy);
             Box(p, 10, 5, 3, 6, kWhite, kGrey);
         }},
        {"Property Page",
         [](QPainter& p) {
             Box(p, 1, 4, 14, 11, kSilver, kBlack);
             Box(p, 2, 1, 6, 4, kSilver, kBlack);
             p.setPen(kBlack);
             p.drawLine(4, 8, 12, 8);
             p.drawLine(4, 11, 12, 11);
         }},
        {"User Document",
         [](QPainter& p) {
             Page(p, 2, 1, 12, 14, kBlue);
             p.fillRect(10, 1, 4, 4, kSilver);
         }},
        {"Active Designer",
         [](QPainter& p) {
             Box(p, 1, 10, 14, 4, kYellow, kOlive); // ruler
             p.setPen(kBlack);
             // Ticks stand at the odd columns 3 to 13, 2 rows high from the ruler's top.
             for (int x = 3; x < 14; x += 2)
                 p.drawLine(x, 10, x, 11);
             p.setPen(kMaroon);
             p.drawLine(4, 8, 12, 1); // pencil
             p.drawLine(5, 8, 13, 1);
         }},
        {"Resource File",
         [](QPainter& p) {
             Page(p, 2, 1, 12, 14, kPurple);
             Box(p, 5, 6, 6, 5, kFuchsia, kPurple);
         }},
        {"Related Document", [](QPainter& p) { Page(p, 2, 1, 12, 14, kGrey); }},
        {"Declarations",
         [](QPainter& p) {
             p.setPen(kNavy);
             for (int y = 3; y <= 12; y += 3)
                 p.drawLine(2, y, 12, y);
         }},
        {"Property",
         [](QPainter& p) {
             Box(p, 2, 2, 10, 10, kWhite, kBlack);
             p.fillRect(4, 4, 6, 2, kBlue);
             p.fillRect(4, 8, 6, 2, kBlue);
         }},
        {"Method",
         [](QPainter& p) {
             QPolygon diamond;
             diamond << QPoint(7, 1) << QPoint(13, 7) << QPoint(7, 13) << QPoint(1, 7);
             p.setPen(kPurple);
             p.setBrush(kFuchsia);
             p.drawPolygon(diamond);
             p.setBrush(Qt::NoBrush);
         }},
        {"Event",
         [](QPainter& p) {
             QPolygon bolt;
             bolt << QPoint(8, 1) << QPoint(3, 8) << QPoint(7, 8) << QPoint(5, 14) << QPoint(12, 6)
                  << QPoint(8, 6) << QPoint(10, 1);
             p.setPen(kOlive);
             p.setBrush(kYellow);
             p.drawPolygon(bolt);
             p.setBrush(Qt::NoBrush);
         }},
        {"Generic", [](QPainter& p) { Box(p, 3, 3, 10, 10, kSilver, kGrey); }},
    };
    return drawings;
}

// Types whose items can carry pending settings.
const char* const kDirtyKinds[] = {
    "Form Module",  "MDIForm",       "MDIChild",      "Class Module",    "Standard Module",
    "User Control", "Property Page", "User Document", "Active Designer", "Declarations",
    "Property",     "Method",        "Event"};

} // namespace

QMap<QString, QPixmap> Toolbar() {
    QMap<QString, QPixmap> images;
    // ToolbarDrawings returns a reference to one static map, so begin and end taken by separate
    // calls belong to the same container. The disabled copy uses the same silver background the
    // normal one was drawn on, which is how Disabled tells background from picture.
    for (auto it = ToolbarDrawings().begin(); it != ToolbarDrawings().end(); ++it) {
        const QImage normal = Draw(18, kSilver, it.value());
        images.insert(it.key(), QPixmap::fromImage(normal));
        images.insert(it.key() + 'X', QPixmap::fromImage(Disabled(normal, kSilver)));
    }
    return images;
}

QMap<QString, QIcon> Projects() {
    QMap<QString, QIcon> images;
    // Only pixels exactly equal to kClear become the mask's transparent part; no drawing paints
    // kClear and antialiasing is off, so nothing else is cleared.
    const auto transparent = [](const QImage& image) {
        QPixmap pixmap = QPixmap::fromImage(image);
        pixmap.setMask(pixmap.createMaskFromColor(kClear));
        return QIcon(pixmap);
    };
    for (auto it = ProjectDrawings().begin(); it != ProjectDrawings().end(); ++it)
        images.insert(it.key(), transparent(Draw(16, kClear, it.value())));
    for (const char* kind : kDirtyKinds) {
        // Every name in kDirtyKinds must be a key of ProjectDrawings: the const lookup returns an
        // empty function for a missing key, and calling it throws std::bad_function_call. The
        // lambda may capture base by reference because Draw calls it before returning.
        const Drawing& base = ProjectDrawings()[kind];
        images.insert(QString::fromLatin1(kind) + "Dirty",
                      transparent(Draw(16, kClear, [&](QPainter& p) {
                          base(p);
                          DirtyMark(p);
                      })));
    }
    return images;
}

QPixmap CloseCross() {
    // Unlike the other pictures, this one starts fully transparent in ARGB, so no mask is needed.
    // Each stroke is two diagonals one pixel apart, which is why the image is 8 wide and 7 high.
    QImage image(8, 7, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(kBlack);
    p.drawLine(0, 0, 6, 6);
    p.drawLine(1, 0, 7, 6);
    p.drawLine(6, 0, 0, 6);
    p.drawLine(7, 0, 1, 6);
    return QPixmap::fromImage(image);
}

} // namespace FMainImages
