/*
 * Builds and runs the Options dialog: a one-tab strip over a page holding three framed font
 * samples (code, Results and errors), each with a Change button. Display creates the form modally
 * and fills each sample from the stored MOptions values, reached through kFonts. On OK it copies
 * each sample's font back into those same values, then calls MOptions::SetOptions. A sample keeps
 * the chosen font in its label and the face name in msFace, and cmdFont_Click updates both through
 * the font dialog. Cancel, or any close without OK, leaves mbOK false, and nothing is written.
 */
#include "addin/FOptions.h"

#include "addin/MOptions.h"
#include "addin/OptionFont.h"
#include "platform/forms/Geometry.h"
#include "platform/forms/TabKeys.h"
#include "platform/vb/Ansi.h"
#include "platform/vb/Number.h"
#include "util/ui/CXChooseFont.h"
#include "util/ui/MXHTMLHelp.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>

namespace {

const char* const msModule = "FOptions";

// The stored values of one pane's font.
struct FontOption {
    // Pointers into the stored MOptions values, so one table serves both reading and writing them.
    vb::String* face;
    std::int32_t* size;
    bool* bold;
    bool* italic;
};

// The order matches the frames and samples: 0 code, 1 Results, 2 errors.
const std::array<FontOption, 3> kFonts = {{
    {&MOptions::gsCodeFontFace, &MOptions::glCodeFontSize, &MOptions::gbCodeFontBold,
     &MOptions::gbCodeFontItalic},
    {&MOptions::gsResultsFontFace, &MOptions::glResultsFontSize, &MOptions::gbResultsFontBold,
     &MOptions::gbResultsFontItalic},
    {&MOptions::gsErrorFontFace, &MOptions::glErrorFontSize, &MOptions::gbErrorFontBold,
     &MOptions::gbErrorFontItalic},
}};

const char* const kFrameCaptions[] = {"&Code Font", "&Results Font", "&Errors Font"};
// Frame tops down the page, one for each entry of kFrameCaptions.
constexpr int kFrameTops[] = {120, 1080, 2050};

QString Name(const char* base, int index) {
    return forms::ArrayName(QString::fromLatin1(base), index);
}

} // namespace

// Form_Load
FOptions::FOptions() : AddInDialog(msModule, "Options", 2300, msModule, false) {
    tabOption = new QTabBar(this);
    tabOption->setObjectName(QStringLiteral("tabOption"));
    tabOption->addTab(QStringLiteral("&General"));
    forms::GiveTabStripKeys(tabOption);
    forms::Move(tabOption, 60, 120, 6255, 375);
    auto* page = new QFrame(this);
    page->setObjectName(QStringLiteral("fraOption(1)"));
    page->setFrameShape(QFrame::StyledPanel);
    forms::Move(page, 240, 540, 6000, 3100);
    fraOption1 = page;
    for (int i = 0; i < 3; ++i) {
        Frame1[i] = new QGroupBox(QString::fromLatin1(kFrameCaptions[i]), page);
        Frame1[i]->setObjectName(Name("Frame1", i));
        forms::Move(Frame1[i], 0, kFrameTops[i], 5910, 795);
        lblFont[i] = new QLabel(Frame1[i]);
        lblFont[i]->setObjectName(Name("lblFont", i));
        lblFont[i]->setTextFormat(Qt::PlainText);
        forms::Move(lblFont[i], 300, 360);
        cmdFont[i] = Button(Name("cmdFont", i), "Change...", 4560, 300, 1095, 345, Frame1[i]);
        // i is captured by value, so each Change button opens the dialog for its own sample.
        connect(cmdFont[i], &QPushButton::clicked, this, [this, i] { cmdFont_Click(i); });
    }
    cmdOK = Button(QStringLiteral("cmdOK"), "OK", 2475, 3900, 1200, 345);
    cmdOK->setDefault(true);
    cmdCancel = Button(QStringLiteral("cmdCancel"), "Cancel", 3795, 3900, 1200, 345);
    cmdHelp = Button(QStringLiteral("cmdHelp"), "&Help", 5115, 3900, 1200, 345);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        Handler("cmdOK_Click", [&] {
            // mbOK is set before hide so that Display sees it after the modal show; Cancel only
            // hides, leaving mbOK false.
            mbOK = true;
            hide();
        });
    });
    connect(cmdCancel, &QPushButton::clicked, this,
            [this] { Handler("cmdCancel_Click", [&] { hide(); }); });
    connect(cmdHelp, &QPushButton::clicked, this,
            [this] { Handler("cmdHelp_Click", [&] { ShowHelp(); }); });

    Handler("Form_Load", [&] {
        tabOption->setCurrentIndex(0);
        DesignSize(6480, 4680);
        Place();
    });
}

// The caption names the face and the size (with its fraction, if any).
void FOptions::ShowFont(int i, const QFont& font, const vb::String& sFace, double dSize) {
    // For face F and size 10.5, the caption reads F  10.5 pt.
    msFace[i] = sFace;
    lblFont[i]->setFont(font);
    lblFont[i]->setText(vb::ToQString(sFace + "  " + vb::CStr(dSize) + " pt"));
    lblFont[i]->adjustSize();
}

void FOptions::cmdFont_Click(int Index) {
    Handler("cmdFont_Click", [&] {
        CXChooseFont oFont;
        oFont.hWnd = this;
        oFont.Effects = true; // underline and strike-out show in the sample only
        // The font dialog starts from the sample's current font; if it is dismissed without a
        // choice, the sample stays as it was.
        oFont.Font = std::make_shared<QFont>(lblFont[Index]->font());
        if (!oFont.Show()) return;
        ShowFont(Index, *oFont.Font, vb::ToAnsi(oFont.Font->family()), oFont.Font->pointSizeF());
    });
}

bool FOptions::Display() {
    bool bOK = false;
    corvane::Procedure proc(msModule, "Display", cvnBoundaryNone, cvnSeverityNormal, cvnRetryLine,
                            "", false);
    proc.Run([&] {
        ModalLife<FOptions> form(new FOptions);
        form->mbOK = false;
        form->cmdHelp->setEnabled(MXHTMLHelp::HelpExists());
        for (int i = 0; i < 3; ++i) {
            const FontOption& o = kFonts[i];
            form->ShowFont(i, OptionFont(*o.face, *o.size, *o.bold, *o.italic), *o.face, *o.size);
        }
        if (!form.Show() || !form->mbOK) return;
        // Sizes are read back from the samples, so a fractional pick of 10.5 is stored as 10 and
        // 11.5 as 12.
        for (int i = 0; i < 3; ++i) {
            const QFont font = form->lblFont[i]->font();
            const FontOption& o = kFonts[i];
            *o.face = form->msFace[i];
            *o.size = vb::CLng(font.pointSizeF()); // whole points, a half to the even one
            *o.bold = font.bold();
            *o.italic = font.italic();
        }
        // Reached only after OK; bOK stays false on any earlier return.
        MOptions::SetOptions();
        bOK = true;
    });
    return bOK;
}
