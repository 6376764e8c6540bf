#pragma once
// A printer surface over QPrinter: one of the system's printers, or the file
// printer "PDF", which writes each document as a PDF file into a folder.
// Text is measured and drawn in a 10-point sans-serif font at the device's
// resolution. A document reaches the device only at EndDoc: a PDF file is
// written under a temporary name and renamed once complete, so a failed
// document leaves no file behind.

#include "util/PrinterSurface.h"

#include <QFont>
#include <QString>
#include <memory>

class QPrinter;
class QPrinterInfo;

class QtPrinter : public printing::PrinterSurface {
public:
    // The system's printer of that description.
    explicit QtPrinter(const QPrinterInfo& info);
    // The file printer "PDF", writing into `folder` (created when missing).
    static std::unique_ptr<QtPrinter> Pdf(const QString& folder);
    ~QtPrinter() override;

    vb::String DeviceName() const override;
    std::int32_t PaperSize() const override { return paper_; }
    void PaperSize(std::int32_t code) override;
    std::int32_t Orientation() const override { return orientation_; }
    void Orientation(std::int32_t code) override;

    std::int32_t Width() override;
    std::int32_t Height() override;
    double PrintableLeft() override;
    double PrintableTop() override;
    double PrintableWidth() override;
    double PrintableHeight() override;

    double TextWidth(const vb::String& sText) override;
    double TextHeight(const vb::String& sText) override;

    // The file the last document was written to (the "PDF" printer only).
    const QString& LastFile() const { return lastFile_; }

protected:
    void Output(const std::vector<printing::PrintedPage>& pages) override;

private:
    QtPrinter();
    // The device set to the paper and orientation.
    QPrinter& Device();
    QFont CurrentFont() const;
    double TwipsPerDot();
    QString NextFileName() const;
    void Render(QPrinter& device, const std::vector<printing::PrintedPage>& pages);

    std::unique_ptr<QPrinter> device_;
    QString name_;
    QString folder_; // empty for a system printer
    std::int32_t paper_ = printing::vbPRPSA4;
    std::int32_t orientation_ = printing::vbPRORPortrait;
    QFont font_;
    QString lastFile_;
};
