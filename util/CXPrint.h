#pragma once
// A paged report on a printer surface: body lines, blank lines and rows of
// columns between a header and a footer of three texts each (left, centre,
// right), with page breaks before the body would run into the band kept
// above the footer. In header and footer texts "&[Date]", "&[Time]" and
// "&[Page]" become today's date ("Medium Date"), the time ("Short Time")
// and the page number; the codes are case-sensitive.
//
// All lengths are twips; the surface must draw in twips. Margins are never
// smaller than the edges the printer cannot print on. The writer prints one
// document: configure it (margins, Header, Footer, SpaceAfter, FontBold),
// call SetColumns and then ColumnIsPath for path columns, print, and end
// with Finish. The first body call prints the first header. A line that
// ends exactly on the limit still fits.
//
// A document that fails part-way never reaches the printer: when an
// operation leaves with an error, and when the writer goes without Finish,
// the document is dropped (the error still reaches the caller).
// ColumnIsPath outside the columns, and PrintColumns before SetColumns,
// raise error 9 (subscript out of range).

#include "platform/vb/Error.h"
#include "util/PrinterSurface.h"

#include <array>
#include <cstdint>
#include <vector>

class CXPrint {
public:
    // Clamps the four margins of 500 against the printer's page.
    explicit CXPrint(printing::PrinterSurface& oPrinter);
    ~CXPrint();
    CXPrint(const CXPrint&) = delete;
    CXPrint& operator=(const CXPrint&) = delete;

    // From the top margin, where the header prints, to the first body line.
    std::int32_t HeaderMargin = 500;
    // The band above the bottom margin that the body may not enter.
    std::int32_t FooterMargin = 500;
    // Bold for all body output.
    bool FontBold = false;
    // Space below each body line, as a fraction of the line's height.
    float SpaceAfter = 0;

    std::int32_t LeftMargin() const { return mlLeftMargin; }
    void LeftMargin(std::int32_t Margin);
    std::int32_t TopMargin() const { return mlTopMargin; }
    void TopMargin(std::int32_t Margin);
    std::int32_t RightMargin() const { return mlRightMargin; }
    void RightMargin(std::int32_t Margin);
    std::int32_t BottomMargin() const { return mlBottomMargin; }
    void BottomMargin(std::int32_t Margin);

    void Header(vb::String Left, vb::String Center, vb::String Right);
    void Footer(vb::String Left, vb::String Center, vb::String Right);

    void PrintLine(const vb::String& Line);
    // A blank line that does not fit starts the next page and is dropped.
    void PrintBlank();
    // Starts a new page now unless `Lines` lines still fit; prints nothing.
    void CheckPage(std::int16_t Lines);
    // One row, value i in column i, each cut to its column's width (paths
    // by shortening their folders). Values beyond the last column are left
    // out; missing ones leave their columns empty.
    void PrintColumns(const std::vector<vb::String>& Column);
    // Columns by their left edges relative to the left margin (take the
    // margins first). Each column but the last keeps 100 twips clear of the
    // next; the last runs to the right margin. Clears the path flags.
    void SetColumns(const std::vector<std::int32_t>& x);
    // Prints the last footer and ends the document.
    void Finish();

    bool ColumnIsPath(std::int16_t Index) const;
    void ColumnIsPath(std::int16_t Index, bool bColumnIsPath);

private:
    void PrintHeader();
    void PrintFooter();
    void PrintBand(const std::array<const vb::String*, 3>& texts, bool bFooter);
    vb::String DoSubstitutions(const vb::String& sText);
    double TextX(const vb::String& sText, int iAlign);
    // The step every body call starts with; True when it began a new page.
    template <class Height> bool BodyStep(Height&& height);
    template <class Body> void Guarded(const char* sName, Body&& body);
    std::int32_t Whole(double v) const;
    std::size_t ColumnSlot(std::int16_t Index) const;
    void DropDocument();

    printing::PrinterSurface& printer_;
    std::int32_t mlLeftMargin = 0;
    std::int32_t mlTopMargin = 0;
    std::int32_t mlRightMargin = 0;
    std::int32_t mlBottomMargin = 0;
    vb::String msHeaderLeft, msHeaderCenter, msHeaderRight;
    vb::String msFooterLeft, msFooterCenter, msFooterRight;
    bool mbFirstPage = true;
    std::vector<std::int32_t> malColumnLeft;
    std::vector<std::int32_t> malColumnWidth;
    std::vector<bool> mabColumnIsPath;
    std::int32_t mlLastColumn = 0;
    bool started_ = false;
    bool finished_ = false;
};
