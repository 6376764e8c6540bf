/*
 * Tests the file, font and page choosers and their effect on the mouse pointer. Each test queues
 * its answer with Answer before calling Show, because Show blocks in the dialog's modal loop, and
 * the queued timer runs inside that loop. The answer acts on the dialog the way a user would, by
 * finding its child widgets by object name and accepting or rejecting it. The test then checks the
 * chooser's fields and, for the page chooser, which printer is current. The file tests use a
 * temporary folder holding three files. The page tests install two recording printers.
 */
#include "forms/QtApp.h"
#include "platform/forms/Screen.h"
#include "platform/forms/WidgetServices.h"
#include "support/RecordingPrinter.h"
#include "support/TempDir.h"
#include "util/ui/CXChooseFile.h"
#include "util/ui/CXChooseFont.h"
#include "util/ui/CXChoosePage.h"
#include "util/ui/Printers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSize>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Answers the next modal dialog of type D with `answer` (which accepts or
// rejects it), as a user would.
template <class D> void Answer(std::function<void(D&)> answer) {
    // A 0 ms timer fires once the modal loop is running, so activeModalWidget is the dialog just
    // opened. A failed ASSERT only leaves the lambda and does not close the dialog.
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(*dialog);
    });
}

void Type(QFileDialog& d, const QString& text) {
    // The line edit is found by its object name, so the dialog must be one whose children carry
    // these names.
    d.findChild<QLineEdit*>("fileNameEdit")->setText(text);
}

// Presses Open or Save.
void Confirm(QFileDialog& d) {
    auto* buttons = d.findChild<QDialogButtonBox*>("buttonBox");
    // A save dialog has a Save button and an open dialog an Open button, so the accept mode picks
    // which one to click.
    const bool save = d.acceptMode() == QFileDialog::AcceptSave;
    buttons->button(save ? QDialogButtonBox::Save : QDialogButtonBox::Open)->click();
}

class ChooseFileTest : public ::testing::Test {
protected:
    ChooseFileTest() {
        // The folder gets two .dat files and one .txt file, so both filters match something.
        for (const char* name : {"a.dat", "b.dat", "c.txt"})
            std::ofstream(dir.file(name)) << "x";
        chooser.Directory = dir.path();
        // One filter uses the "name | pattern" form and the other the "name:pattern" form.
        chooser.Filters = {"Template Files (*.dat) | *.dat", "Text Files:*.txt"};
    }
    QApplication& app = TestApp();
    testing_support::TempDir dir;
    CXChooseFile chooser;
};

TEST_F(ChooseFileTest, OneFileGivesItsPathAndFolder) {
    Answer<QFileDialog>([](QFileDialog& d) {
        Type(d, "a.dat");
        Confirm(d);
    });
    // Show(0) opens the file for reading and returns true when the dialog is accepted.
    ASSERT_TRUE(chooser.Show(0));
    EXPECT_EQ(chooser.FileName, dir.file("a.dat"));
    ASSERT_TRUE(chooser.FileNames.has_value());
    // With one file chosen, FileNames is present but empty, and the folder comes back with a
    // trailing slash.
    EXPECT_TRUE(chooser.FileNames->empty());
    EXPECT_EQ(chooser.Directory, dir.path() + "/");
    // FilterIndex counts from 1.
    EXPECT_EQ(chooser.FilterIndex, 1);
}

TEST_F(ChooseFileTest, SeveralFilesGiveTheirNamesAndNoFileName) {
    chooser.MultiSelect = true;
    chooser.FileName = "old";
    Answer<QFileDialog>([](QFileDialog& d) {
        // Quoted names select several files at once.
        Type(d, "\"a.dat\" \"b.dat\"");
        Confirm(d);
    });
    ASSERT_TRUE(chooser.Show(0));
    // With several files chosen, FileName is cleared and FileNames holds bare names without the
    // folder.
    EXPECT_EQ(chooser.FileName, "");
    EXPECT_EQ(*chooser.FileNames, (std::vector<vb::String>{"a.dat", "b.dat"}));
    EXPECT_EQ(chooser.Directory, dir.path() + "/");
}

TEST_F(ChooseFileTest, FiltersSplitAtBarOrColonAndTheIndexGoesBothWays) {
    chooser.FilterIndex = 2;
    QStringList offered;
    QString selected;
    Answer<QFileDialog>([&](QFileDialog& d) {
        offered = d.nameFilters();
        selected = d.selectedNameFilter();
        Type(d, "c.txt");
        Confirm(d);
    });
    ASSERT_TRUE(chooser.Show(0));
    // Each offered filter is its name followed by its pattern in parentheses, even when the name
    // already shows the pattern.
    EXPECT_EQ(offered, (QStringList{"Template Files (*.dat) (*.dat)", "Text Files (*.txt)"}));
    EXPECT_EQ(selected, "Text Files"); // shown without its patterns
    EXPECT_EQ(chooser.FilterIndex, 2);
}

TEST_F(ChooseFileTest, CancelChangesNothing) {
    chooser.FileName = "a.dat";
    chooser.FilterIndex = 1;
    Answer<QFileDialog>([](QFileDialog& d) { d.reject(); });
    // A cancelled dialog leaves FileNames without a value, which is not the same as an empty list.
    EXPECT_FALSE(chooser.Show(0));
    EXPECT_EQ(chooser.FileName, "a.dat");
    EXPECT_EQ(chooser.Directory, dir.path());
    EXPECT_FALSE(chooser.FileNames.has_value());
    EXPECT_EQ(chooser.FilterIndex, 1);
}

TEST_F(ChooseFileTest, SaveInTheRootFolderEndsInOneSlash) {
    chooser.Filters.clear();
    Answer<QFileDialog>([](QFileDialog& d) {
        // Show(1) opens a save dialog.
        EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptSave);
        Type(d, "/corvane-nowhere.dat");
        Confirm(d);
    });
    ASSERT_TRUE(chooser.Show(1));
    EXPECT_EQ(chooser.FileName, "/corvane-nowhere.dat");
    // A file in the root folder gives "/" as the folder, not "//".
    EXPECT_EQ(chooser.Directory, "/");
}

TEST_F(ChooseFileTest, ReadOnlyBoxWhenNotHidden) {
    chooser.HideReadOnly = false;
    Answer<QFileDialog>([](QFileDialog& d) {
        // The read-only box exists only because HideReadOnly is false.
        d.findChild<QCheckBox*>("chkReadOnly")->setChecked(true);
        Type(d, "a.dat");
        Confirm(d);
    });
    ASSERT_TRUE(chooser.Show(0));
    EXPECT_TRUE(chooser.ReadOnly);
}

TEST_F(ChooseFileTest, NamesMustFitTheBuffer) {
    chooser.BufferSize = 4;
    chooser.FileName = "abcde";
    try {
        // The five-character FileName does not fit a buffer of 4, so error 5 is raised before any
        // dialog opens.
        chooser.Show(0); // fails before any dialog
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 5);
    }

    chooser.FileName = "";
    // The buffer is as long as the chosen path, with no room left for the final zero.
    chooser.BufferSize = int(dir.file("a.dat").size()); // one short of the final zero
    Answer<QFileDialog>([](QFileDialog& d) {
        Type(d, "a.dat");
        Confirm(d);
    });
    try {
        chooser.Show(0);
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        // 0x3003 is 12291, the number shown in the description.
        EXPECT_EQ(e.number(), 0x3003);
        EXPECT_EQ(e.err().Source, "comdlg32.dll");
        EXPECT_EQ(e.err().Description, "Common Dialog Error 12291");
    }
    // After this failure FileName and Directory keep their old values.
    EXPECT_EQ(chooser.FileName, "");
    EXPECT_EQ(chooser.Directory, dir.path());
}

class ChooseFontTest : public ::testing::Test {
protected:
    QApplication& app = TestApp();
    CXChooseFont chooser;
};

TEST_F(ChooseFontTest, ChosenFontGoesIntoANewObjectOrTheOneGiven) {
    Answer<QFontDialog>([](QFontDialog& d) {
        QFont f("DejaVu Sans", 12);
        f.setBold(true);
        d.setCurrentFont(f);
        d.accept();
    });
    // Font was null, so Show makes a new font object for the choice.
    ASSERT_TRUE(chooser.Show());
    ASSERT_NE(chooser.Font, nullptr);
    EXPECT_EQ(chooser.Font->family(), "DejaVu Sans");
    EXPECT_EQ(chooser.Font->pointSizeF(), 12);
    EXPECT_TRUE(chooser.Font->bold());

    const auto given = std::make_shared<QFont>(QApplication::font().family(), 9);
    given->setUnderline(true);
    chooser.Font = given;
    bool effectsShown = true;
    Answer<QFontDialog>([&](QFontDialog& d) {
        // The effects group is found as the group box that holds a check box, and the test records
        // whether it is shown.
        for (QGroupBox* g : d.findChildren<QGroupBox*>())
            if (g->findChild<QCheckBox*>()) effectsShown = !g->isHidden();
        QFont f = d.currentFont();
        f.setPointSize(14);
        d.setCurrentFont(f);
        d.accept();
    });
    ASSERT_TRUE(chooser.Show());
    // Given an existing font, Show writes into that same object instead of replacing it.
    EXPECT_EQ(chooser.Font, given);
    EXPECT_EQ(given->pointSizeF(), 14);
    EXPECT_TRUE(given->underline()); // effects not offered: kept
    EXPECT_FALSE(effectsShown);
}

TEST_F(ChooseFontTest, CancelChangesNothing) {
    Answer<QFontDialog>([](QFontDialog& d) { d.reject(); });
    EXPECT_FALSE(chooser.Show());
    EXPECT_EQ(chooser.Font, nullptr);
}

TEST_F(ChooseFontTest, SizesAreKeptWithinTheLimits) {
    struct Case {
        int minSize, maxSize, chosen, kept;
    };
    for (const Case c :
         {Case{10, 20, 8, 10}, Case{10, 20, 24, 20}, Case{8, 0, 200, 144}, Case{0, 0, 200, 200}}) {
        chooser.MinSize = c.minSize;
        chooser.MaxSize = c.maxSize;
        // A fresh font each time stops one case's size from carrying into the next.
        chooser.Font = std::make_shared<QFont>(QApplication::font());
        Answer<QFontDialog>([&](QFontDialog& d) {
            QFont f = d.currentFont();
            f.setPointSize(c.chosen);
            d.setCurrentFont(f);
            d.accept();
        });
        ASSERT_TRUE(chooser.Show());
        EXPECT_EQ(chooser.Font->pointSizeF(), c.kept) << c.chosen;
    }
}

class ChoosePageTest : public ::testing::Test {
protected:
    // This name is longer than 31 characters.
    static constexpr const char* kLongName = "Second floor colour laser printer by the stairs";

    ChoosePageTest() {
        std::vector<std::unique_ptr<printing::PrinterSurface>> list;
        list.push_back(std::make_unique<testing_support::RecordingPrinter>("Office"));
        list.push_back(std::make_unique<testing_support::RecordingPrinter>(kLongName));
        // Index 0 makes "Office" the current printer.
        printing::InstallPrinters(std::move(list), 0);
        // In the default scale, 500 shows as 0.5 in the margin boxes.
        chooser.LeftMargin = chooser.TopMargin = chooser.RightMargin = chooser.BottomMargin = 500;
    }
    QApplication& app = TestApp();
    CXChoosePage chooser;
};

TEST_F(ChoosePageTest, ChoiceComesBackAndMakesThePrinterCurrent) {
    Answer<QDialog>([](QDialog& d) {
        auto* printer = d.findChild<QComboBox*>("cboPrinter");
        EXPECT_EQ(printer->currentText(), "Office");
        EXPECT_EQ(d.findChild<QDoubleSpinBox*>("txtLeft")->value(), 0.5);
        printer->setCurrentText(kLongName);
        auto* paper = d.findChild<QComboBox*>("cboPaper");
        // The paper list stores page size ids as item data; choosing A4 comes back as PaperSize 9.
        paper->setCurrentIndex(paper->findData(int(QPageSize::A4)));
        d.findChild<QRadioButton*>("optLandscape")->setChecked(true);
        // A value of 1 comes back as 1000, the same scale that showed 500 as 0.5.
        d.findChild<QDoubleSpinBox*>("txtLeft")->setValue(1);
        d.accept();
    });
    ASSERT_TRUE(chooser.Show());
    EXPECT_EQ(chooser.LeftMargin, 1000);
    // A margin the user did not touch keeps its value.
    EXPECT_EQ(chooser.RightMargin, 500);
    EXPECT_EQ(chooser.DeviceName, kLongName);
    EXPECT_EQ(chooser.PaperSize, 9);
    EXPECT_EQ(chooser.Orientation, 2);
    // A name longer than the platform's 31 characters still finds its printer.
    EXPECT_EQ(printing::Printer().DeviceName(), kLongName);
    EXPECT_EQ(printing::Printer().PaperSize(), 9);
    EXPECT_EQ(printing::Printer().Orientation(), 2);
}

TEST_F(ChoosePageTest, CancelChangesNothing) {
    Answer<QDialog>([](QDialog& d) {
        d.findChild<QComboBox*>("cboPrinter")->setCurrentText(kLongName);
        d.reject();
    });
    EXPECT_FALSE(chooser.Show());
    EXPECT_EQ(chooser.LeftMargin, 500);
    // On cancel, DeviceName stays empty and "Office" stays current, though another printer was
    // picked before cancelling.
    EXPECT_EQ(chooser.DeviceName, "");
    EXPECT_EQ(printing::Printer().DeviceName(), "Office");
}

TEST_F(ChoosePageTest, MarginsInHundredthsOfAMillimetreAndDisabledParts) {
    // With ScaleMode 6, margins show as a hundredth of their value: 1270 shows as 12.7, and 20
    // comes back as 2000.
    chooser.ScaleMode = 6;
    chooser.LeftMargin = 1270;
    // The printer choice is disabled, yet DeviceName still reports the current printer, "Office".
    chooser.DisablePrinter = true;
    chooser.SetDefaultPrinter = false;
    Answer<QDialog>([](QDialog& d) {
        EXPECT_FALSE(d.findChild<QComboBox*>("cboPrinter")->isEnabled());
        EXPECT_EQ(d.findChild<QDoubleSpinBox*>("txtLeft")->value(), 12.7);
        d.findChild<QDoubleSpinBox*>("txtTop")->setValue(20);
        d.accept();
    });
    ASSERT_TRUE(chooser.Show());
    EXPECT_EQ(chooser.LeftMargin, 1270);
    EXPECT_EQ(chooser.TopMargin, 2000);
    EXPECT_EQ(chooser.DeviceName, "Office");
}

// The system's dialogs show the normal pointer while the program shows the
// hourglass over its own forms, which it shows again once they close.
TEST(SystemDialogs, ShowTheNormalPointerOverTheProgramsHourglass) {
    // The application must exist before any dialog can be shown.
    TestApp();
    std::vector<std::unique_ptr<printing::PrinterSurface>> list;
    list.push_back(std::make_unique<testing_support::RecordingPrinter>("Office"));
    printing::InstallPrinters(std::move(list), 0);
    // Each entry opens one system dialog and returns when it closes.
    const std::function<void()> dialogs[] = {
        [] {
            CXChooseFile chooser;
            chooser.Show(0);
        },
        [] {
            CXChooseFont chooser;
            chooser.Show();
        },
        [] {
            CXChoosePage chooser;
            chooser.Show();
        },
        [] { forms::WidgetServices().messageBox("Go on?", 1, "Test"); },
    };
    for (const auto& show : dialogs) {
        // Each round sets the hourglass before its dialog opens.
        forms::SetScreenMousePointer(forms::vbHourglass);
        bool normal = false;
        // This runs while the dialog is open. It records whether the override cursor was removed
        // while the program's own pointer setting still says hourglass, then closes the dialog.
        QTimer::singleShot(0, [&] {
            normal = QApplication::overrideCursor() == nullptr &&
                     forms::ScreenMousePointer() == forms::vbHourglass;
            QApplication::activeModalWidget()->close();
        });
        show();
        EXPECT_TRUE(normal);
        // Once the dialog closes, the wait cursor is put back as the override.
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // Resetting the pointer lets the next round start again from the default.
        forms::SetScreenMousePointer(forms::vbDefault);
    }
}

} // namespace
