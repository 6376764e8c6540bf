/*
 * Implements a printer surface on QPrinter, where a non-empty folder_ sends output to a PDF file.
 * Device() applies the held paper and orientation codes on every use, so each measurement reflects
 * the current settings. Sizes are in twips: 20 per point for page geometry, and 1440 per inch over
 * the device resolution for text.
 */
#include "util/ui/QtPrinter.h"

#include "platform/vb/Ansi.h"
#include "platform/vb/Date.h"
#include "platform/vb/Services.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kPrinterError = 482;
constexpr int kInvalidPropertyValue = 380;
constexpr double kTwipsPerPoint = 20;
constexpr double kTwipsPerInch = 1440;
constexpr int kFontSize = 10;

// "a\r\nb" counts 2, and an empty text still counts 1.
int LineCount(const QString& text) {
    return int(text.count(QStringLiteral("\r\n"))) + 1;
}

} // namespace

QtPrinter::QtPrinter() : font_(QStringLiteral("Sans Serif"), kFontSize) {}

QtPrinter::QtPrinter(const QPrinterInfo& info) : QtPrinter() {
    name_ = info.printerName();
    device_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    // A windowsId of 0 means the size has no such code, so the A4 default stays.
    const int code = info.defaultPageSize().windowsId();
    if (code > 0) paper_ = code;
}

std::unique_ptr<QtPrinter> QtPrinter::Pdf(const QString& folder) {
    std::unique_ptr<QtPrinter> printer(new QtPrinter);
    printer->name_ = QStringLiteral("PDF");
    printer->folder_ = folder;
    printer->device_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->device_->setOutputFormat(QPrinter::PdfFormat);
    // Starts on Letter where the system locale measures in US units, else on A4.
    const bool us = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
    printer->paper_ = us ? printing::vbPRPSLetter : printing::vbPRPSA4;
    return printer;
}

QtPrinter::~QtPrinter() = default;

vb::String QtPrinter::DeviceName() const {
    return vb::ToAnsi(name_);
}

void QtPrinter::PaperSize(std::int32_t code) {
    // A code that QPageSize cannot map to a known size is refused and the paper stays unchanged.
    if (QPageSize::id(code) == QPageSize::Custom) vb::Raise(kInvalidPropertyValue);
    paper_ = code;
}

void QtPrinter::Orientation(std::int32_t code) {
    if (code != printing::vbPRORPortrait && code != printing::vbPRORLandscape)
        vb::Raise(kInvalidPropertyValue);
    orientation_ = code;
}

QPrinter& QtPrinter::Device() {
    // Full-page mode puts the origin at the paper's corner, so positions are measured from the
    // paper edge.
    device_->setFullPage(true);
    device_->setPageSize(QPageSize(QPageSize::id(paper_)));
    device_->setPageOrientation(orientation_ == printing::vbPRORLandscape ? QPageLayout::Landscape
                                                                          : QPageLayout::Portrait);
    return *device_;
}

std::int32_t QtPrinter::Width() {
    // A page 612 points wide, such as US Letter, gives 12240 twips.
    return static_cast<std::int32_t>(
        std::lround(Device().pageLayout().fullRectPoints().width() * kTwipsPerPoint));
}

std::int32_t QtPrinter::Height() {
    return static_cast<std::int32_t>(
        std::lround(Device().pageLayout().fullRectPoints().height() * kTwipsPerPoint));
}

// The printable area is the paper less the device's unprintable edges.
double QtPrinter::PrintableLeft() {
    QPageLayout layout = Device().pageLayout();
    layout.setUnits(QPageLayout::Point);
    // Switching the layout to points first makes the factor of 20 apply to the margins.
    return layout.minimumMargins().left() * kTwipsPerPoint;
}

double QtPrinter::PrintableTop() {
    QPageLayout layout = Device().pageLayout();
    layout.setUnits(QPageLayout::Point);
    return layout.minimumMargins().top() * kTwipsPerPoint;
}

double QtPrinter::PrintableWidth() {
    QPageLayout layout = Device().pageLayout();
    layout.setUnits(QPageLayout::Point);
    const QMarginsF m = layout.minimumMargins();
    // Width() is already in twips: with 18-point side margins, 12240 - 720 leaves 11520.
    return Width() - (m.left() + m.right()) * kTwipsPerPoint;
}

double QtPrinter::PrintableHeight() {
    QPageLayout layout = Device().pageLayout();
    layout.setUnits(QPageLayout::Point);
    const QMarginsF m = layout.minimumMargins();
    return Height() - (m.top() + m.bottom()) * kTwipsPerPoint;
}

QFont QtPrinter::CurrentFont() const {
    QFont font = font_;
    // Measuring follows the current bold setting, while Render takes bold from each item.
    font.setBold(FontBold());
    return font;
}

double QtPrinter::TwipsPerDot() {
    // At 1200 dots per inch one dot is 1.2 twips.
    return kTwipsPerInch / Device().resolution();
}

double QtPrinter::TextWidth(const vb::String& sText) {
    const QFontMetricsF metrics(CurrentFont(), &Device());
    double widest = 0;
    for (const QString& line : vb::ToQString(sText).split(QStringLiteral("\r\n")))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest * TwipsPerDot();
}

double QtPrinter::TextHeight(const vb::String& sText) {
    const QFontMetricsF metrics(CurrentFont(), &Device());
    // Each line counts a full font height, including the last.
    return metrics.height() * LineCount(vb::ToQString(sText)) * TwipsPerDot();
}

void QtPrinter::Output(const std::vector<printing::PrintedPage>& pages) {
    QPrinter& device = Device();
    if (folder_.isEmpty()) {
        device.setOutputFormat(QPrinter::NativeFormat);
        Render(device, pages);
        return;
    }
    // The file appears only once it is complete.
    if (!QDir().mkpath(folder_)) vb::Raise(kPrinterError);
    QTemporaryFile part(QDir(folder_).filePath(QStringLiteral(".Corvane-XXXXXX.pdf")));
    if (!part.open()) vb::Raise(kPrinterError);
    // The temporary file only reserves a name; it is closed so that QPrinter can write to that
    // path.
    part.close();
    device.setOutputFileName(part.fileName());
    Render(device, pages);
    const QString file = NextFileName();
    if (!part.rename(file)) vb::Raise(kPrinterError);
    // The rename succeeded, so the file must survive when `part` goes out of scope.
    part.setAutoRemove(false);
    lastFile_ = file;
}

void QtPrinter::Render(QPrinter& device, const std::vector<printing::PrintedPage>& pages) {
    device.setDocName(QStringLiteral("Corvane"));
    const double dotsPerTwip = 1 / TwipsPerDot();
    QPainter painter;
    if (!painter.begin(&device)) vb::Raise(kPrinterError);
    bool ok = true;
    for (std::size_t i = 0; ok && i < pages.size(); ++i) {
        // Page breaks come only between pages, and a failed one ends the loop.
        if (i > 0) ok = device.newPage();
        for (const printing::PrintedText& item : pages[i]) {
            QFont font = font_;
            font.setBold(item.bold);
            painter.setFont(font);
            const QFontMetricsF metrics(font, &device);
            // item.y is the top of the text, but drawText takes the baseline, so the ascent is
            // added.
            double y = item.y * dotsPerTwip + metrics.ascent();
            for (const QString& line : vb::ToQString(item.text).split(QStringLiteral("\r\n"))) {
                painter.drawText(QPointF(item.x * dotsPerTwip, y), line);
                y += metrics.height();
            }
        }
    }
    // After a failed page break the job is aborted before the error is raised.
    if (!ok) device.abort();
    if (!painter.end() || !ok) vb::Raise(kPrinterError);
}

// "Corvane 2026-12-14 094800.pdf", numbered on when that exists.
QString QtPrinter::NextFileName() const {
    // The stamp resolves only to the second, so documents made in the same second get " (2)", "
    // (3)" and so on.
    const vb::String stamp = vb::Format(vb::Now(), "yyyy-mm-dd hhnnss");
    const QString base = QStringLiteral("Corvane ") + vb::ToQString(stamp);
    QString file = QDir(folder_).filePath(base + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(file); ++n)
        file = QDir(folder_).filePath(base + QStringLiteral(" (%1).pdf").arg(n));
    return file;
}
