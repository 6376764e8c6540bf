/*
 * Tests the PDF printer and the program-wide printer list. A CXPrint writer drives a QtPrinter
 * that writes into a temporary folder. Results are checked through the folder's file listing and
 * through the text that pdftotext extracts from each file. The fixture builds the Qt application
 * first, then scripted services whose clock sets the timestamp in file names and header dates,
 * then the output folder.
 */
#include "forms/QtApp.h"
#include "support/ScriptedServices.h"
#include "support/TempDir.h"
#include "util/CXPrint.h"
#include "util/ui/Printers.h"
#include "util/ui/QtPrinter.h"

#include <QDir>
#include <QProcess>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace {

class QtPrinterTest : public ::testing::Test {
protected:
    // Hidden files are listed too, so a partial or dot-named leftover from an abandoned document
    // would also make a listing check fail.
    QStringList Files() const {
        return QDir(Folder()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    QString Folder() const { return QString::fromStdString(dir.path()); }
    // The text of a PDF file, as a reader extracts it.
    static QString PdfText(const QString& file) {
        QProcess reader;
        reader.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
        // A missing reader, a nonzero exit or a run longer than 30 seconds yields an empty string,
        // so the content checks fail instead of hanging.
        if (!reader.waitForFinished(30000) || reader.exitCode() != 0) return {};
        return QString::fromUtf8(reader.readAllStandardOutput());
    }

    QApplication& app = TestApp();
    testing_support::ScriptedServices services; // the clock: 2026-12-14 09:48
    testing_support::TempDir dir;
};

TEST_F(QtPrinterTest, PdfPrinterWritesAReadableReport) {
    auto pdf = QtPrinter::Pdf(Folder());
    {
        // The writer lives in its own block so it is destroyed after Finish and before the folder
        // is inspected.
        CXPrint w(*pdf);
        w.Header("Project Summary", "", "&[Date]");
        w.Footer("", "Page &[Page]", "");
        w.SetColumns({0, 3000});
        // Eighty rows overflow the first page, so the footer must appear with both page 1 and page
        // 2.
        for (int i = 1; i <= 80; ++i)
            w.PrintColumns({"Module" + std::to_string(i), "Form"});
        w.Finish();
    }
    EXPECT_EQ(Files(), QStringList{"Corvane 2026-12-14 094800.pdf"});
    EXPECT_EQ(pdf->LastFile(), QDir(Folder()).filePath("Corvane 2026-12-14 094800.pdf"));
    const QString text = PdfText(pdf->LastFile());
    // The header's date field must expand to the scripted clock's date, and both the first and the
    // last rows must survive pagination.
    for (const char* expected :
         {"Project Summary", "14-Dec-26", "Module1", "Module80", "Form", "Page 1", "Page 2"})
        EXPECT_TRUE(text.contains(expected)) << expected;

    // The next document does not overwrite the first.
    pdf->Print("again");
    // A second document printed straight to the printer, without a writer, must produce a new
    // file, and LastFile then names that newer file.
    pdf->EndDoc();
    EXPECT_EQ(Files().size(), 2);
    EXPECT_TRUE(PdfText(pdf->LastFile()).contains("again"));
}

TEST_F(QtPrinterTest, FailedOrUnfinishedDocumentLeavesNoFile) {
    auto pdf = QtPrinter::Pdf(Folder());
    {
        CXPrint w(*pdf);
        w.PrintLine("never printed");
    }
    // The writer is dropped without Finish, so the printer must have left its document and written
    // nothing.
    EXPECT_FALSE(pdf->Printing());
    EXPECT_TRUE(Files().isEmpty());

    // A file stands where the folder should be made.
    std::ofstream(dir.file("taken")) << "x";
    // The output folder cannot be created because a plain file sits where its parent should be.
    auto blocked = QtPrinter::Pdf(QDir(Folder()).filePath("taken/reports"));
    CXPrint w(*blocked);
    w.PrintLine("never printed");
    try {
        // Finish must raise error 482, and no partial file may be left beside the blocking file.
        w.Finish();
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 482);
    }
    EXPECT_EQ(Files(), QStringList{"taken"});
}

TEST_F(QtPrinterTest, PageFollowsPaperAndOrientation) {
    auto pdf = QtPrinter::Pdf(Folder());
    pdf->PaperSize(printing::vbPRPSA4);
    // Sizes are in twentieths of a point: A4's 595 x 842 points give 11900 x 16840.
    EXPECT_EQ(pdf->Width(), 11900); // 595 x 842 points
    EXPECT_EQ(pdf->Height(), 16840);
    pdf->Orientation(printing::vbPRORLandscape);
    // Landscape swaps the two sides, and a file printer reports no margin.
    EXPECT_EQ(pdf->Width(), 16840);
    EXPECT_EQ(pdf->PrintableLeft(), 0); // a file has no unprintable edge
    EXPECT_EQ(pdf->PrintableWidth(), 16840);
    pdf->PaperSize(printing::vbPRPSLetter);
    // Still in landscape, Letter's short side is its height: 612 points x 20 = 12240.
    EXPECT_EQ(pdf->Height(), 12240);
    // An unknown paper code or an orientation value of 3 must be rejected with an error.
    EXPECT_THROW(pdf->PaperSize(31999), vb::Error);
    EXPECT_THROW(pdf->Orientation(3), vb::Error);

    const double plain = pdf->TextWidth("Procedure");
    EXPECT_GT(plain, 0);
    pdf->FontBold(true);
    EXPECT_GT(pdf->TextWidth("Procedure"), plain);
    // A CR LF pair starts a second line, so the text is exactly two single lines tall.
    EXPECT_DOUBLE_EQ(pdf->TextHeight("a\r\nb"), 2 * pdf->TextHeight("a"));
}

TEST_F(QtPrinterTest, ProgramsKnowThePdfPrinter) {
    // The environment variable is saved here and put back at the end of the test.
    const QByteArray previous = qgetenv("CORVANE_PDF_FOLDER");
    ::setenv("CORVANE_PDF_FOLDER", dir.path().c_str(), 1);
    EXPECT_EQ(printing::PdfFolder(), Folder());
    const std::int32_t count = printing::PrinterCount();
    ASSERT_GE(count, 1);
    // The PDF printer comes last in the list, and an index equal to the count is out of range.
    EXPECT_EQ(printing::PrinterItem(count - 1).DeviceName(), "PDF");
    EXPECT_THROW(printing::PrinterItem(count), vb::Error);
    auto stranger = QtPrinter::Pdf(Folder());
    // SetPrinter accepts only printers taken from the list, not one built separately.
    EXPECT_THROW(printing::SetPrinter(*stranger), vb::Error);
    printing::SetPrinter(printing::PrinterItem(count - 1));
    printing::Printer().Print("to the folder");
    printing::Printer().EndDoc();
    // Output to the current printer lands in the folder named by the environment variable.
    EXPECT_EQ(Files().size(), 1);
    qputenv("CORVANE_PDF_FOLDER", previous);
}

TEST_F(QtPrinterTest, AMachineWithoutPrintersHasNoCurrentPrinter) {
    // Installing an empty list leaves no current printer, so Printer() raises 484.
    printing::InstallPrinters({});
    EXPECT_EQ(printing::PrinterCount(), 0);
    try {
        printing::Printer();
        ADD_FAILURE() << "a printer without printers";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 484);
    }
}

} // namespace
