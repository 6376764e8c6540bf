#pragma once
// A printer that keeps every document it is given, with metrics simple
// enough to reckon with by hand: each character is 100 twips wide (120 in
// bold) and each line 240 high. The paper is Letter (12240 x 15840) with
// unprintable edges of 360 all round; every field can be changed. It can
// be told to fail when it measures a given text or when it takes a
// document, as a real printer fails part-way.

#include "util/PrinterSurface.h"

#include <algorithm>
#include <vector>

namespace testing_support {

class RecordingPrinter : public printing::PrinterSurface {
public:
    explicit RecordingPrinter(vb::String name = "Recorder") : name_(std::move(name)) {}

    std::int32_t width = 12240;
    std::int32_t height = 15840;
    double printableLeft = 360;
    double printableTop = 360;
    double printableWidth = 11520;
    double printableHeight = 15120;
    vb::String failOnText; // measuring this text raises error 482
    bool failOutput = false;
    std::vector<std::vector<printing::PrintedPage>> documents;

    vb::String DeviceName() const override { return name_; }
    std::int32_t PaperSize() const override { return paper_; }
    void PaperSize(std::int32_t code) override { paper_ = code; }
    std::int32_t Orientation() const override { return orientation_; }
    void Orientation(std::int32_t code) override { orientation_ = code; }

    std::int32_t Width() override { return width; }
    std::int32_t Height() override { return height; }
    double PrintableLeft() override { return printableLeft; }
    double PrintableTop() override { return printableTop; }
    double PrintableWidth() override { return printableWidth; }
    double PrintableHeight() override { return printableHeight; }

    double TextWidth(const vb::String& sText) override {
        Check(sText);
        double widest = 0;
        for (const vb::String& line : Lines(sText))
            widest = std::max(widest, double(line.size()) * (FontBold() ? 120 : 100));
        return widest;
    }
    double TextHeight(const vb::String& sText) override {
        Check(sText);
        return 240.0 * double(Lines(sText).size());
    }

protected:
    void Output(const std::vector<printing::PrintedPage>& pages) override {
        if (failOutput) vb::Raise(482);
        documents.push_back(pages);
    }

private:
    void Check(const vb::String& sText) const {
        if (!failOnText.empty() && sText == failOnText) vb::Raise(482);
    }
    static std::vector<vb::String> Lines(const vb::String& sText) {
        std::vector<vb::String> lines(1);
        for (std::size_t i = 0; i < sText.size(); ++i) {
            if (sText.compare(i, 2, "\r\n") == 0) {
                lines.emplace_back();
                ++i;
            } else {
                lines.back() += sText[i];
            }
        }
        return lines;
    }

    vb::String name_;
    std::int32_t paper_ = printing::vbPRPSLetter;
    std::int32_t orientation_ = printing::vbPRORPortrait;
};

} // namespace testing_support
