#pragma once
// A printer as report code draws on it. Everything is in twips, in the
// drawing coordinates of the page: the origin is the paper's top left
// corner, and the printable area lies inside it at PrintableLeft/Top.
//
// Drawing is text only. Print draws a text with its top left corner at the
// current position and moves the position to the start of the next line.
// The first Print or NewPage starts a document; pages are collected until
// EndDoc hands the whole document to the device at once, so a document
// ended by KillDoc (or never ended) reaches no printer and no file. A
// device that fails while taking the document raises its error from
// EndDoc, and the document is dropped.

#include "platform/vb/Error.h"
#include "util/TextSurface.h"

#include <cstdint>
#include <vector>

namespace printing {

// The platform's codes for the paper and its orientation.
enum PaperSizeCode : std::int32_t { vbPRPSLetter = 1, vbPRPSA4 = 9 };
enum OrientationCode : std::int32_t { vbPRORPortrait = 1, vbPRORLandscape = 2 };

struct PrintedText {
    double x = 0;
    double y = 0;
    vb::String text;
    bool bold = false;
};
using PrintedPage = std::vector<PrintedText>;

class PrinterSurface : public TextSurface {
public:
    // The printer's name, as printer lists show it.
    virtual vb::String DeviceName() const = 0;

    virtual std::int32_t PaperSize() const = 0;
    virtual void PaperSize(std::int32_t code) = 0;
    virtual std::int32_t Orientation() const = 0;
    virtual void Orientation(std::int32_t code) = 0;

    // The drawing unit: twips (1) is the only one.
    std::int32_t ScaleMode() const { return kTwips; }
    void ScaleMode(std::int32_t mode);

    // The paper's size in whole twips, as oriented.
    virtual std::int32_t Width() = 0;
    virtual std::int32_t Height() = 0;
    // The part of the paper the printer can print on.
    virtual double PrintableLeft() = 0;
    virtual double PrintableTop() = 0;
    virtual double PrintableWidth() = 0;
    virtual double PrintableHeight() = 0;

    // Sizes of a text in the current font, bold counting; a text of
    // several lines (CR LF) is as high as all of them.
    double TextWidth(const vb::String& sText) override = 0;
    virtual double TextHeight(const vb::String& sText) = 0;

    double CurrentX() const { return x_; }
    void CurrentX(double x) { x_ = x; }
    double CurrentY() const { return y_; }
    void CurrentY(double y) { y_ = y; }
    bool FontBold() const { return bold_; }
    void FontBold(bool bold) { bold_ = bold; }

    void Print(const vb::String& sText);
    // Ends the page and starts the next; the position goes back to 0, 0.
    void NewPage();
    // Hands the document to the device. A last page left empty by NewPage
    // is not printed; without a document nothing happens.
    void EndDoc();
    // Drops the document.
    void KillDoc();
    // The number of the page being drawn, 1 on the first.
    std::int32_t Page() const {
        return pages_.empty() ? 1 : static_cast<std::int32_t>(pages_.size());
    }
    // A document has been started and neither ended nor dropped.
    bool Printing() const { return !pages_.empty(); }

protected:
    // Takes the finished document; raises when the device fails.
    virtual void Output(const std::vector<PrintedPage>& pages) = 0;

private:
    static constexpr std::int32_t kTwips = 1;
    void Reset();

    std::vector<PrintedPage> pages_;
    double x_ = 0;
    double y_ = 0;
    bool bold_ = false;
};

} // namespace printing
