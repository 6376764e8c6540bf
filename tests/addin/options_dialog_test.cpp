// The Options dialog: the stored fonts in their samples, a changed font
// stored in whole points on OK, and nothing stored on Cancel, the close box
// or when the dialog is closed from outside.

#include "DialogFixture.h"
#include "addin/FOptions.h"
#include "addin/MOptions.h"
#include "platform/vb/Ansi.h"
#include "util/AddInKey.h"
#include "util/MXRegistry.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace dialogtest {
namespace {

class OptionsDialogTest : public DialogTest {
protected:
    OptionsDialogTest() {
        MOptions::Initialize();
        MOptions::gsCodeFontFace = "DejaVu Sans Mono";
        MOptions::glCodeFontSize = 12;
        MOptions::gbCodeFontBold = true;
        MOptions::gsErrorFontFace = "DejaVu Serif";
        MOptions::glErrorFontSize = 10;
        MOptions::gbErrorFontItalic = true;
        MOptions::SetOptions();
    }
    ~OptionsDialogTest() override {
        MXRegistry::CloseRegKey(MOptions::ghOptionsKey);
        MXRegistry::CloseRegKey(MOptions::ghPageSetupKey);
    }

    static QLabel* Sample(QWidget& form, int i) {
        return Child<QLabel>(form, QString("lblFont(%1)").arg(i));
    }
    // Picks `font` in the font dialog that "Change..." of sample i opens.
    static void Change(QWidget& form, int i, const QFont& font) {
        QTimer::singleShot(0, [font] {
            auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->setCurrentFont(font);
            dialog->accept();
        });
        Click(form, QString("cmdFont(%1)").arg(i));
    }
    static std::vector<std::string> Stored() {
        MOptions::GetOptions(); // as the registry holds them
        using namespace MOptions;
        auto font = [](const vb::String& face, std::int32_t size, bool bold, bool italic) {
            return face + " " + std::to_string(size) + (bold ? " bold" : "") +
                   (italic ? " italic" : "");
        };
        return {font(gsCodeFontFace, glCodeFontSize, gbCodeFontBold, gbCodeFontItalic),
                font(gsResultsFontFace, glResultsFontSize, gbResultsFontBold, gbResultsFontItalic),
                font(gsErrorFontFace, glErrorFontSize, gbErrorFontBold, gbErrorFontItalic)};
    }
    const std::vector<std::string> before = {"DejaVu Sans Mono 12 bold", "MS Sans Serif 8",
                                             "DejaVu Serif 10 italic"};
};

TEST_F(OptionsDialogTest, SamplesShowTheStoredFonts) {
    WhenShown("FOptions", [](QWidget& form) {
        EXPECT_EQ(form.windowTitle(), "Options");
        EXPECT_EQ(dynamic_cast<AddInDialog&>(form).HelpContextID(), 2300);
        EXPECT_EQ(Child<QTabBar>(form, "tabOption")->tabText(0), "&General");
        const char* frames[] = {"&Code Font", "&Results Font", "&Errors Font"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Child<QGroupBox>(form, QString("Frame1(%1)").arg(i))->title(), frames[i]);
            EXPECT_EQ(Child<QPushButton>(form, QString("cmdFont(%1)").arg(i))->text(), "Change...");
        }
        EXPECT_EQ(Sample(form, 0)->text(), "DejaVu Sans Mono  12 pt");
        EXPECT_EQ(Sample(form, 0)->font().family(), "DejaVu Sans Mono");
        EXPECT_TRUE(Sample(form, 0)->font().bold());
        EXPECT_EQ(Sample(form, 1)->text(), "MS Sans Serif  8 pt");
        EXPECT_EQ(Sample(form, 1)->font().pointSizeF(), 8);
        EXPECT_TRUE(Sample(form, 2)->font().italic());
        EXPECT_FALSE(Child<QPushButton>(form, "cmdHelp")->isEnabled()); // no help file
        Click(form, "cmdCancel");
    });
    EXPECT_FALSE(FOptions::Display());
}

TEST_F(OptionsDialogTest, OkStoresTheChangedFontAndTheNextCancelNothing) {
    // The platform's font dialog offers whole sizes only.
    WhenShown("FOptions", [&](QWidget& form) {
        QFont font = QFontDatabase::font("DejaVu Sans", "Bold", 11);
        font.setUnderline(true); // shown in the sample only
        Change(form, 1, font);
        EXPECT_EQ(Sample(form, 1)->text(), "DejaVu Sans  11 pt");
        EXPECT_TRUE(Sample(form, 1)->font().underline());
        Click(form, "cmdOK");
    });
    EXPECT_TRUE(FOptions::Display());
    EXPECT_EQ(Stored(), (std::vector<std::string>{before[0], "DejaVu Sans 11 bold", before[2]}));
    // The other samples kept their stored faces, whatever font stood in for
    // them.
    EXPECT_EQ(MXRegistry::GetRegString(MOptions::ghOptionsKey, "Code Font Face", ""),
              "DejaVu Sans Mono");

    // Cancel in the next opening stores nothing and gives False.
    WhenShown("FOptions", [&](QWidget& form) {
        Change(form, 1, QFontDatabase::font("DejaVu Sans", "Book", 20));
        Click(form, "cmdCancel");
    });
    EXPECT_FALSE(FOptions::Display());
    EXPECT_EQ(Stored(), (std::vector<std::string>{before[0], "DejaVu Sans 11 bold", before[2]}));
}

TEST_F(OptionsDialogTest, EveryOtherWayOfClosingStoresNothing) {
    const std::function<void(QWidget&)> closers[] = {
        [](QWidget& form) { Click(form, "cmdCancel"); },
        [](QWidget& form) { QTest::keyClick(&form, Qt::Key_Escape); },
        [](QWidget& form) { form.close(); },
        [](QWidget& form) { // as the error client ends the add-in
            form.hide();
            form.deleteLater();
        },
    };
    for (const auto& close : closers) {
        WhenShown("FOptions", [&](QWidget& form) {
            const QFont font = QFontDatabase::font("DejaVu Sans", "Book", 20);
            Change(form, 0, font);
            Change(form, 2, font);
            close(form);
        });
        EXPECT_FALSE(FOptions::Display());
        EXPECT_EQ(Stored(), before);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Existing("FOptions"), nullptr);
    }
    // The next opening shows the stored fonts again.
    WhenShown("FOptions", [](QWidget& form) {
        EXPECT_EQ(Sample(form, 0)->text(), "DejaVu Sans Mono  12 pt");
        form.close();
    });
    FOptions::Display();
}

} // namespace
} // namespace dialogtest
