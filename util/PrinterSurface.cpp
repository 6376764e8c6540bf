/*
 * Keeps the document as a list of pages of placed texts: Print and NewPage add to it, and EndDoc
 * or KillDoc empty it.
 */
#include "util/PrinterSurface.h"

namespace printing {
namespace {

constexpr int kInvalidPropertyValue = 380;

} // namespace

void PrinterSurface::ScaleMode(std::int32_t mode) {
    if (mode != kTwips) vb::Raise(kInvalidPropertyValue);
}

void PrinterSurface::Print(const vb::String& sText) {
    const double height = TextHeight(sText);
    if (pages_.empty()) pages_.emplace_back();
    pages_.back().push_back({x_, y_, sText, bold_});
    x_ = 0;
    y_ += height;
}

void PrinterSurface::NewPage() {
    if (pages_.empty()) pages_.emplace_back();
    pages_.emplace_back();
    x_ = 0;
    y_ = 0;
}

void PrinterSurface::EndDoc() {
    if (pages_.empty()) return;
    std::vector<PrintedPage> pages = std::move(pages_);
    Reset();
    // NewPage on no document makes two pages, so a document of nothing but NewPage still prints
    // one blank page.
    if (pages.size() > 1 && pages.back().empty()) pages.pop_back();
    Output(pages);
}

void PrinterSurface::KillDoc() {
    Reset();
}

void PrinterSurface::Reset() {
    pages_.clear();
    x_ = 0;
    y_ = 0;
}

} // namespace printing
