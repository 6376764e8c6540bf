#include "runtime/ui/FError.h"

#include "platform/forms/Geometry.h"
#include "platform/forms/Screen.h"
#include "platform/vb/Ansi.h"
#include "platform/vb/Services.h"
#include "platform/vb/Strings.h"
#include "runtime/ui/ErrorDialogOwner.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <cmath>

namespace corvane {
namespace {

// Design geometry, twips.
constexpr int kClientWidth = 6540;
constexpr int kClientHeight = 5025;
constexpr int kFirstFrameTop = 660;
constexpr std::array<int, 4> kFrameHeight = {1635, 1155, 795, 795};
constexpr int kButtonHeight = 345;
constexpr int kErrorBoxHeight = 1200;
constexpr int kRemarksBoxHeight = 675;

struct ActionButton {
    const char* caption;
    const char* toolTip;
};
constexpr std::array<ActionButton, 3> kActions = {{
    {"E&xit Application", "Close the Application"},
    {"&Cancel Action", "Cancel the Failed Action"},
    {"&Retry Now", "Retry the Failed Action Immediately"},
}};

QPixmap ErrorIcon() {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(200, 0, 0));
    p.setPen(Qt::NoPen);
    p.drawEllipse(1, 1, 30, 30);
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(10, 10, 22, 22);
    p.drawLine(22, 10, 10, 22);
    return pm;
}

QString Q(const vb::String& s) {
    return vb::ToQString(s);
}

} // namespace

FError::FError(ErrorDialogOwner* owner, VersionData version)
    : forms::Form(QStringLiteral("FError")), oErrorHandler(owner), version_(std::move(version)),
      tmrTimer_(vb::services().createTimer()) {
    BuildControls();
    tmrTimer_->setInterval(1000);
    tmrTimer_->setEnabled(false);
    tmrTimer_->setHandler([this] { Tick(); });
}

FError::~FError() = default;

void FError::BuildControls() {
    setWindowTitle(QStringLiteral(" Corvane"));
    SetBorderStyle(vbFixedDialog, false); // no control box: only its buttons close it
    SetClosableByButtonsOnly(true);
    SetClientSize(kClientWidth, kClientHeight);

    image1_ = new QLabel(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setPixmap(ErrorIcon());
    forms::Move(image1_, 150, 120, 480, 480);

    lblCaption_ = new QLabel(this);
    lblCaption_->setObjectName(QStringLiteral("lblCaption"));
    lblCaption_->setTextFormat(Qt::PlainText);
    QFont bold = lblCaption_->font();
    bold.setFamily(QStringLiteral("MS Sans Serif"));
    bold.setPointSize(12);
    bold.setBold(true);
    lblCaption_->setFont(bold);
    forms::Move(lblCaption_, 720, 240, kClientWidth - 720 - 1700, 400);

    cmdAbout_ = new QPushButton(QStringLiteral("About Corvane..."), this);
    cmdAbout_->setObjectName(QStringLiteral("cmdAbout"));
    cmdAbout_->setToolTip(QStringLiteral("About Corvane from Mirrowen"));
    forms::Move(cmdAbout_, kClientWidth - 90 - 1600, 60, 1600, kButtonHeight);
    connect(cmdAbout_, &QPushButton::clicked, this, [this] { AboutClicked(); });

    const std::array<QString, 4> frameCaptions = {QStringLiteral("Error Description"),
                                                  QStringLiteral("Remarks"), QString(),
                                                  QStringLiteral("Action")};
    for (int i = 0; i < 4; ++i) {
        fraFrame_[i] = new QGroupBox(frameCaptions[i], this);
        fraFrame_[i]->setObjectName(forms::ArrayName(QStringLiteral("fraFrame"), i));
    }

    txtError_ = new QPlainTextEdit(fraFrame_[0]);
    txtError_->setObjectName(QStringLiteral("txtError"));
    txtError_->setReadOnly(true);
    txtError_->setFocusPolicy(Qt::NoFocus);
    txtError_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Lines longer than the box wrap, even inside a word: nothing is hidden
    // sideways.
    txtError_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtError_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QPalette face = txtError_->palette();
    face.setColor(QPalette::Base, forms::SysColor(15));
    txtError_->setPalette(face);

    txtRemarks_ = new QPlainTextEdit(fraFrame_[1]);
    txtRemarks_->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(txtRemarks_, &QPlainTextEdit::textChanged, this, [this] {
        if (!settingRemarks_) SetRetryTimer(false);
    });

    cmdCustom_[0] = nullptr;
    for (int k = 1; k <= 3; ++k) {
        cmdCustom_[k] = new QPushButton(fraFrame_[2]);
        cmdCustom_[k]->setObjectName(forms::ArrayName(QStringLiteral("cmdCustom"), k));
        connect(cmdCustom_[k], &QPushButton::clicked, this, [this, k] { CustomClicked(k); });
    }
    for (int i = 0; i < 4; ++i) {
        cmdButton_[i] = new QPushButton(fraFrame_[3]);
        cmdButton_[i]->setObjectName(forms::ArrayName(QStringLiteral("cmdButton"), i));
        cmdButton_[i]->setAutoDefault(false);
    }
    connect(cmdButton_[0], &QPushButton::clicked, this, [this] { Choose(3); });
    connect(cmdButton_[1], &QPushButton::clicked, this, [this] { Choose(2); });
    connect(cmdButton_[2], &QPushButton::clicked, this, [this] { Choose(4); });
    connect(cmdButton_[3], &QPushButton::clicked, this,
            [this] { SetRetryTimer(!tmrTimer_->enabled()); });

    // Tab order: remarks, custom buttons, action buttons, About.
    QWidget* prev = txtRemarks_;
    for (int k = 1; k <= 3; ++k)
        setTabOrder(prev, cmdCustom_[k]), prev = cmdCustom_[k];
    for (int i = 0; i < 4; ++i)
        setTabOrder(prev, cmdButton_[i]), prev = cmdButton_[i];
    setTabOrder(prev, cmdAbout_);
    cmdAbout_->setAutoDefault(false);
    for (int k = 1; k <= 3; ++k)
        cmdCustom_[k]->setAutoDefault(false);
}

void FError::Display(const vb::String& isComponentName, const vb::String& isErrorText,
                     const vb::String& isErrorSuggestion, const vb::String& isErrorNotes,
                     bool ibAllowRetry, bool ibAllowCancel, std::int16_t& onReturnValue,
                     vb::String& osUserRemarks, bool bUseMessageBox) {
    // A nested call while the dialog is on screen (a client timer or custom
    // button raising an error) must leave the open dialog alone.
    if (!bUseMessageBox && !isVisible()) {
        try {
            onReturnValue = ShowDialog(isComponentName, isErrorText, isErrorSuggestion,
                                       isErrorNotes, ibAllowRetry, ibAllowCancel, osUserRemarks);
            return;
        } catch (...) {
            // Fall back to the message box below.
        }
    }
    try {
        onReturnValue = ShowMessageBox(isComponentName, isErrorText, isErrorSuggestion,
                                       isErrorNotes, ibAllowRetry, ibAllowCancel);
    } catch (const vb::Error& e) {
        onReturnValue = 3;
        oErrorHandler->ReportInternalError("FError", "Display", e.err());
    } catch (const std::exception& e) {
        vb::ErrObject err;
        err.Number = 5;
        err.Description = e.what();
        onReturnValue = 3;
        oErrorHandler->ReportInternalError("FError", "Display", err);
    }
}

std::int16_t FError::ShowMessageBox(const vb::String& component, const vb::String& text,
                                    const vb::String& suggestion, const vb::String& notes,
                                    bool allowRetry, bool allowCancel) {
    const auto retryOffered = [&] { return allowRetry && oErrorHandler->AllowRetry(); };
    vb::String instructions =
        retryOffered() ? "Click Retry to Retry the Current Action" : "Retry is not available";
    instructions += "\r\n";
    instructions +=
        allowCancel ? "Click Ignore to Cancel the Current Action" : "Ignore is not available";
    instructions += "\r\nClick Abort to End the Application";
    const vb::String prompt =
        text + "\r\n\r\n" + suggestion + "\r\n\r\n" + notes + "\r\n\r\n" + instructions;
    for (;;) {
        const vb::MsgBoxResult answer =
            vb::MsgBox(prompt, vb::vbAbortRetryIgnore | vb::vbCritical, "Error In " + component);
        if (answer == vb::vbRetry && !retryOffered()) {
            vb::MsgBox("Retry is not Available\r\nPlease make another selection",
                       vb::vbInformation);
            continue;
        }
        if (answer == vb::vbIgnore && !allowCancel) {
            vb::MsgBox("Ignore is not Available\r\nPlease make another selection",
                       vb::vbInformation);
            continue;
        }
        switch (answer) {
        case vb::vbRetry:
            return 4;
        case vb::vbIgnore:
            return 2;
        default:
            return 3;
        }
    }
}

int FError::ArrangeButtons(const std::vector<Entry>& entries) {
    int x = 180;
    for (const Entry& e : entries) {
        const bool visible = !e.caption.empty();
        e.button->setVisible(visible);
        if (!visible) continue;
        e.button->setText(Q(e.caption));
        e.button->setToolTip(Q(e.toolTip));
        const int width =
            static_cast<int>(std::lround(forms::TextWidth(e.button->font(), Q(e.caption)) + 210.0));
        forms::Move(e.button, x, 300, width, kButtonHeight);
        x += width + 90;
    }
    return x + 90;
}

// The design height, trimmed to whole lines of text: below the last whole
// line the box ends, so no line shows cut. (The document's margin is kept
// above the first line only; below the last one it would show the top of
// the next.)
int FError::ErrorBoxHeight() const {
    const QTextBlock first = txtError_->document()->firstBlock();
    const double line = txtError_->document()->documentLayout()->blockBoundingRect(first).height() /
                        std::max(1, first.lineCount());
    const int chromeY = 2 * txtError_->frameWidth() +
                        static_cast<int>(std::ceil(txtError_->document()->documentMargin()));
    const int design = forms::ToPixelsY(kErrorBoxHeight);
    if (line <= 0 || design <= chromeY + line) return kErrorBoxHeight;
    const int lines = static_cast<int>((design - chromeY) / line);
    return forms::ToTwipsY(chromeY + static_cast<int>(std::floor(lines * line)));
}

std::int16_t FError::ShowDialog(const vb::String& component, const vb::String& text,
                                const vb::String& suggestion, const vb::String& notes,
                                bool allowRetry, bool allowCancel, vb::String& remarks) {
    ErrorDialogOwner& owner = *oErrorHandler;
    const int pointer = forms::ScreenMousePointer();
    forms::SetScreenMousePointer(forms::vbDefault);

    const int p = forms::TwipsPerPixelX();
    const int bw = forms::BorderWidth(this);
    const int bh = forms::BorderHeight(this);
    const int sb = forms::VScrollBarWidth();

    lblCaption_->setText(Q("Error In " + component));

    int W = 0;
    const bool showCustom = owner.ShowCustom();
    fraFrame_[2]->setVisible(showCustom);
    if (showCustom) {
        fraFrame_[2]->setTitle(Q(owner.CustomFrameCaption()));
        std::vector<Entry> custom;
        for (std::int16_t k = 1; k <= 3; ++k)
            custom.push_back({owner.CustomCaption(k), owner.CustomToolTip(k), cmdCustom_[k]});
        W = ArrangeButtons(custom);
    }

    countdown_ = owner.RetryInterval();
    const bool autoRetry = owner.AutoRetry();
    const bool retryShown = owner.AllowRetry();
    cmdButton_[0]->setEnabled(true);
    cmdButton_[1]->setEnabled(allowCancel);
    cmdButton_[2]->setEnabled(allowRetry);
    cmdButton_[3]->setEnabled(allowRetry && autoRetry);
    std::vector<Entry> actions;
    for (int i = 0; i < 3; ++i)
        actions.push_back({kActions[i].caption, kActions[i].toolTip, cmdButton_[i]});
    actions.push_back({" Don't Retry = " + std::to_string(countdown_) + " ",
                       "Cancel Automatic Retry Timer", cmdButton_[3]});
    W = std::max(W, ArrangeButtons(actions));
    cmdButton_[2]->setVisible(retryShown);
    cmdButton_[3]->setVisible(retryShown && autoRetry);

    vb::String full = text;
    if (!suggestion.empty()) full += "\r\n\r\n" + suggestion;
    if (!notes.empty()) full += "\r\n\r\n" + notes;
    const QString shown = Q(full);

    // The box holds its widest line without wrapping: beside the scroll bar,
    // Qt draws a frame and document margins around the text.
    const int chromeX = 2 * txtError_->frameWidth() +
                        static_cast<int>(std::ceil(2 * txtError_->document()->documentMargin())) +
                        txtError_->cursorWidth();
    W = std::max(W, forms::TextWidth(txtError_->font(), shown) + sb + 360 +
                        std::max(90, forms::ToTwipsX(chromeX)));
    const double limit = 0.8 * forms::ScreenWidth();
    if (W > limit) W = static_cast<int>(std::lround(limit));

    txtError_->setPlainText(shown);
    forms::Move(txtError_, 180, 300, W - 360, ErrorBoxHeight());

    const bool allowRemarks = owner.AllowRemarks();
    fraFrame_[1]->setVisible(allowRemarks);
    settingRemarks_ = true;
    txtRemarks_->clear();
    settingRemarks_ = false;
    forms::Move(txtRemarks_, 180 - 3 * p, 300, W - 360 + 5 * p, kRemarksBoxHeight);

    int top = kFirstFrameTop;
    for (int i = 0; i < 4; ++i) {
        if (fraFrame_[i]->isHidden()) continue;
        forms::Move(fraFrame_[i], 90, top, W, kFrameHeight[i]);
        top += kFrameHeight[i] + 90;
    }
    forms::SetOuterSize(this, W + 180 + bw, bh + top);
    forms::Move(cmdAbout_, W + 180 - 90 - 1600, 60, 1600, kButtonHeight);

    dialogResult_ = 2;
    tmrTimer_->setEnabled(allowRetry && retryShown && autoRetry);

    if (!placed_) {
        CenterOnScreen();
        placed_ = true;
    }
    ShowModal();
    tmrTimer_->setEnabled(false);

    QCoreApplication::processEvents();
    vb::services().sleep(200);
    forms::SetScreenMousePointer(pointer);
    remarks = vb::Trim(vb::ToAnsi(txtRemarks_->toPlainText()));
    return dialogResult_;
}

void FError::Choose(std::int16_t result) {
    dialogResult_ = result;
    hide();
}

void FError::Tick() {
    --countdown_;
    cmdButton_[3]->setText(Q("Don't Retry = " + std::to_string(countdown_)));
    cmdButton_[3]->setToolTip(QStringLiteral("Cancel Automatic Retry Timer"));
    if (countdown_ < 1) {
        tmrTimer_->setEnabled(false);
        Choose(4);
    }
}

void FError::SetRetryTimer(bool enable) {
    tmrTimer_->setEnabled(enable);
    if (enable) {
        Tick();
    } else {
        cmdButton_[3]->setText(Q("Retry = " + std::to_string(countdown_)));
        cmdButton_[3]->setToolTip(QStringLiteral("Resume Automatic Retry Timer"));
    }
}

void FError::CustomClicked(int index) {
    SetRetryTimer(false);
    oErrorHandler->CallCustomClick(static_cast<std::int16_t>(index));
}

void FError::AboutClicked() {
    SetRetryTimer(false);
    FAbout::Display(version_, this);
}

} // namespace corvane
