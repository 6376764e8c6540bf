/*
 * Writes a paged report through a PrinterSurface. Setters and print calls run inside Guarded,
 * which wraps the standard error block and kills the printer document when the body fails. The
 * destructor does the same when Finish never ran, and started_ and finished_ decide whether there
 * is a document to drop. Every body call begins with BodyStep. It prints the first header once and
 * measures the coming line. When the line would cross the limit above the footer band, it prints
 * the footer, starts a page and prints the next header. PrintBand draws the three aligned texts of
 * a header or footer after substituting the date, time and page codes.
 */
#include "util/CXPrint.h"

#include "platform/vb/Date.h"
#include "platform/vb/Services.h"
#include "runtime/client/ErrorBlock.h"
#include "util/MXString.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace {

const char* const msModule = "CXPrint";
// All four margins start here in twips; the constructor raises each one to the printer's
// unprintable edge.
constexpr std::int32_t kStartMargin = 500;
constexpr std::int32_t kColumnGap = 100;
// Raised for a column index outside the columns and for PrintColumns before any SetColumns.
constexpr int kSubscriptOutOfRange = 9;
// PrintBand loops from kLeft to kRight and uses each value as the index into its array of three
// texts, so this order must match that array.
enum Align { kLeft, kCenter, kRight };

} // namespace

CXPrint::CXPrint(printing::PrinterSurface& oPrinter) : printer_(oPrinter) {
    corvane::Procedure proc(msModule, "Class_Initialize");
    proc.Run([&] {
        // Going through the setters clamps each start margin. HeaderMargin and FooterMargin are
        // plain fields and are not clamped.
        LeftMargin(kStartMargin);
        RightMargin(kStartMargin);
        TopMargin(kStartMargin);
        BottomMargin(kStartMargin);
        HeaderMargin = kStartMargin;
        FooterMargin = kStartMargin;
        mbFirstPage = true;
    });
}

// A writer that goes without Finish drops what it printed.
CXPrint::~CXPrint() {
    // Before the first body call or Finish there is no document to drop. finished_ stops a second
    // drop after Finish or after an earlier failure. Exceptions are swallowed because one escaping
    // a destructor would end the program.
    if (started_ && !finished_) {
        try {
            DropDocument();
        } catch (...) {
        }
    }
}

// Runs a member with the standard error block; when it leaves with an
// error, the document is dropped before the error goes on to the caller.
template <class Body> void CXPrint::Guarded(const char* sName, Body&& body) {
    // The error block can end the body either by throwing, which is caught below, or by returning
    // before completed is set. Both paths drop a started document.
    bool completed = false;
    try {
        corvane::Procedure proc(msModule, sName);
        proc.Run([&] {
            proc.Unit(body);
            completed = true;
        });
    } catch (...) {
        if (started_) DropDocument();
        // Rethrowing after the drop lets the caller still see the error.
        throw;
    }
    if (!completed && started_) DropDocument();
}

void CXPrint::DropDocument() {
    // This is set before KillDoc, so even a throwing KillDoc is not retried by the destructor.
    finished_ = true;
    if (printer_.Printing()) printer_.KillDoc();
}

std::int32_t CXPrint::Whole(double v) const {
    // nearbyint rounds in the current mode, by default to nearest even: 2.5 gives 2 and 3.5 gives
    // 4.
    return static_cast<std::int32_t>(std::nearbyint(v));
}

void CXPrint::LeftMargin(std::int32_t Margin) {
    // For example, a requested 200 against a printable left edge of 360.4 gives a margin of 360.
    Guarded("LeftMargin",
            [&] { mlLeftMargin = std::max(Margin, Whole(printer_.PrintableLeft())); });
}

void CXPrint::TopMargin(std::int32_t Margin) {
    Guarded("TopMargin", [&] { mlTopMargin = std::max(Margin, Whole(printer_.PrintableTop())); });
}

void CXPrint::RightMargin(std::int32_t Margin) {
    Guarded("RightMargin", [&] {
        // The right unprintable strip is the width minus the printable left and the printable
        // width. For example, 12240 - 360 - 11520 gives 360.
        mlRightMargin = std::max(
            Margin, Whole(printer_.Width() - printer_.PrintableLeft() - printer_.PrintableWidth()));
    });
}

void CXPrint::BottomMargin(std::int32_t Margin) {
    Guarded("BottomMargin", [&] {
        mlBottomMargin = std::max(Margin, Whole(printer_.Height() - printer_.PrintableTop() -
                                                printer_.PrintableHeight()));
    });
}

void CXPrint::Header(vb::String Left, vb::String Center, vb::String Right) {
    Guarded("Header", [&] {
        msHeaderLeft = std::move(Left);
        msHeaderCenter = std::move(Center);
        msHeaderRight = std::move(Right);
    });
}

void CXPrint::Footer(vb::String Left, vb::String Center, vb::String Right) {
    Guarded("Footer", [&] {
        msFooterLeft = std::move(Left);
        msFooterCenter = std::move(Center);
        msFooterRight = std::move(Right);
    });
}

double CXPrint::TextX(const vb::String& sText, int iAlign) {
    switch (iAlign) {
    case kLeft:
        return mlLeftMargin;
    case kCenter:
        // Halved toward zero: a text wider than the space starts left of
        // the margin by half the excess.
        return mlLeftMargin +
               Whole(printer_.Width() - mlLeftMargin - mlRightMargin - printer_.TextWidth(sText)) /
                   2;
    default:
        // A right-aligned text ends on the right margin. One wider than the page starts left of
        // the left margin.
        return printer_.Width() - mlRightMargin - printer_.TextWidth(sText);
    }
}

void CXPrint::PrintHeader() {
    corvane::Procedure proc(msModule, "PrintHeader");
    proc.Run([&] {
        PrintBand({&msHeaderLeft, &msHeaderCenter, &msHeaderRight}, false);
        // Body output resumes below the header band. For example, a top margin of 500 plus a
        // HeaderMargin of 500 puts the first line at 1000.
        printer_.CurrentY(mlTopMargin + HeaderMargin);
        // PrintBand switched to regular type, so the body's bold setting is restored here.
        printer_.FontBold(FontBold);
    });
}

void CXPrint::PrintFooter() {
    corvane::Procedure proc(msModule, "PrintFooter");
    proc.Run([&] {
        PrintBand({&msFooterLeft, &msFooterCenter, &msFooterRight}, true);
        printer_.FontBold(FontBold);
    });
}

// The left, centre and right texts of a header or footer, in regular type:
// a header's top edge on the top margin, a footer's lower edge on the
// bottom margin.
void CXPrint::PrintBand(const std::array<const vb::String*, 3>& texts, bool bFooter) {
    printer_.FontBold(false);
    for (int align = kLeft; align <= kRight; ++align) {
        // Substituting at print time makes each page's band show its own page number.
        const vb::String s = DoSubstitutions(*texts[align]);
        printer_.CurrentX(TextX(s, align));
        // For a footer: page height 15840, bottom margin 500 and text height 240 put the text's
        // top at 15100.
        printer_.CurrentY(bFooter ? printer_.Height() - mlBottomMargin - printer_.TextHeight(s)
                                  : mlTopMargin);
        printer_.Print(s);
    }
}

vb::String CXPrint::DoSubstitutions(const vb::String& sText) {
    vb::String result;
    corvane::Procedure proc(msModule, "DoSubstitutions");
    proc.Run([&] {
        const vb::Date now = vb::Now();
        // One Now() serves both codes, so the date and the time in one band agree.
        result = MXString::StringReplace(sText, "&[Date]", vb::Format(now, "Medium Date"));
        result = MXString::StringReplace(result, "&[Time]", vb::Format(now, "Short Time"));
        result = MXString::StringReplace(result, "&[Page]", std::to_string(printer_.Page()));
    });
    return result;
}

template <class Height> bool CXPrint::BodyStep(Height&& height) {
    // This is set before anything is printed, so a failure in the first header still drops the
    // document.
    started_ = true;
    printer_.FontBold(FontBold);
    if (mbFirstPage) {
        PrintHeader();
        mbFirstPage = false;
    }
    // Measured after the first header has restored the body font, so the height is taken in body
    // type.
    const std::int32_t h = height();
    // For example, height 15840, bottom margin 500 and FooterMargin 500 give a limit of 14840. A
    // 240-twip line at Y 14600 still fits, and one of 241 breaks.
    const std::int32_t limit = printer_.Height() - mlBottomMargin - FooterMargin;
    if (printer_.CurrentY() + h <= limit) return false;
    PrintFooter();
    // After the new page, PrintHeader leaves CurrentY at the top margin plus HeaderMargin, where
    // this line then prints.
    printer_.NewPage();
    PrintHeader();
    return true;
}

void CXPrint::PrintLine(const vb::String& Line) {
    Guarded("PrintLine", [&] {
        std::int32_t h = 0;
        // h is kept for the advance below. For example, a TextHeight of 240 at SpaceAfter 0.5
        // gives 360.
        BodyStep([&] { return h = Whole(printer_.TextHeight(Line) * (1 + SpaceAfter)); });
        // CurrentY is read after BodyStep, so after a page break the line starts below the new
        // header.
        const std::int32_t y0 = Whole(printer_.CurrentY());
        printer_.CurrentX(mlLeftMargin);
        printer_.Print(Line);
        // Print moves CurrentY by itself; setting y0 + h replaces that so the spacing follows
        // SpaceAfter.
        printer_.CurrentY(y0 + h);
    });
}

void CXPrint::PrintBlank() {
    Guarded("PrintBlank", [&] {
        std::int32_t h = 0;
        const bool newPage =
            BodyStep([&] { return h = Whole(printer_.TextHeight(" ") * (1 + SpaceAfter)); });
        // When BodyStep broke the page, the blank is dropped and the new page starts at the header
        // position.
        if (!newPage) printer_.CurrentY(Whole(printer_.CurrentY()) + h);
    });
}

void CXPrint::CheckPage(std::int16_t Lines) {
    Guarded("CheckPage", [&] {
        // The line count multiplies before rounding: 3 lines of 240 at SpaceAfter 0.25 ask for
        // 900. A count of 0 or less breaks only when CurrentY is already past the limit.
        BodyStep([&] { return Whole(printer_.TextHeight(" ") * (1 + SpaceAfter) * Lines); });
    });
}

void CXPrint::PrintColumns(const std::vector<vb::String>& Column) {
    Guarded("PrintColumns", [&] {
        // SetColumns refuses empty input, so the column list is empty only before SetColumns runs.
        if (malColumnLeft.empty()) vb::Raise(kSubscriptOutOfRange);
        // Fewer values than columns stop early. An empty row gives -1, prints no value, yet still
        // passes through BodyStep.
        const std::int32_t k = std::min(mlLastColumn, static_cast<std::int32_t>(Column.size()) - 1);
        vb::String s;
        for (std::int32_t i = 0; i <= k; ++i)
            s += Column[i];
        std::int32_t h = 0;
        BodyStep([&] { return h = Whole(printer_.TextHeight(s) * (1 + SpaceAfter)); });
        const std::int32_t y0 = Whole(printer_.CurrentY());
        for (std::int32_t i = 0; i <= k; ++i) {
            printer_.CurrentX(malColumnLeft[i]);
            // Print moves CurrentY down, so each value is put back on the row's top.
            printer_.CurrentY(y0);
            const double width = malColumnWidth[i];
            printer_.Print(mabColumnIsPath[i]
                               ? MXString::TrimPathToFit(Column[i], printer_, width, true)
                               : MXString::TrimToFit(Column[i], printer_, width));
        }
        printer_.CurrentY(y0 + h);
    });
}

void CXPrint::SetColumns(const std::vector<std::int32_t>& x) {
    Guarded("SetColumns", [&] {
        if (x.empty()) vb::Raise(kSubscriptOutOfRange);
        // n is the index of the last column and becomes mlLastColumn.
        const std::size_t n = x.size() - 1;
        mlLastColumn = static_cast<std::int32_t>(n);
        malColumnLeft.assign(n + 1, 0);
        malColumnWidth.assign(n + 1, 0);
        mabColumnIsPath.assign(n + 1, false);
        for (std::size_t i = 0; i <= n; ++i)
            malColumnLeft[i] = mlLeftMargin + x[i];
        for (std::size_t i = 0; i <= n; ++i) {
            // For example, a left margin of 500 with x {0, 2000} gives edges 500 and 2500. Column
            // 0 is then 1900 wide, and the last column is the page width - 2500 - the right
            // margin. A negative width becomes 0.
            const std::int32_t width = i < n ? malColumnLeft[i + 1] - malColumnLeft[i] - kColumnGap
                                             : printer_.Width() - malColumnLeft[i] - mlRightMargin;
            malColumnWidth[i] = std::max(0, width);
        }
    });
}

void CXPrint::Finish() {
    Guarded("Finish", [&] {
        // Finish with no body call prints only the footer, because the first header comes from
        // BodyStep.
        started_ = true;
        PrintFooter();
        printer_.EndDoc();
        // This is set only after EndDoc succeeds; if EndDoc fails, Guarded drops the document
        // instead.
        finished_ = true;
    });
}

std::size_t CXPrint::ColumnSlot(std::int16_t Index) const {
    // Bounds come from mabColumnIsPath, which is empty before SetColumns, so any index raises 9
    // then.
    if (Index < 0 || static_cast<std::size_t>(Index) >= mabColumnIsPath.size())
        vb::Raise(kSubscriptOutOfRange);
    return static_cast<std::size_t>(Index);
}

bool CXPrint::ColumnIsPath(std::int16_t Index) const {
    bool result = false;
    corvane::Procedure proc(msModule, "ColumnIsPath");
    // The getter uses a bare Procedure, so a bad index raises without dropping the document; the
    // setter, under Guarded, does drop it.
    proc.Run([&] { result = mabColumnIsPath[ColumnSlot(Index)]; });
    return result;
}

void CXPrint::ColumnIsPath(std::int16_t Index, bool bColumnIsPath) {
    Guarded("ColumnIsPath", [&] { mabColumnIsPath[ColumnSlot(Index)] = bColumnIsPath; });
}
