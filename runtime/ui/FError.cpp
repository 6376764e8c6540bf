/*
 * The error dialog form: it builds its controls once, then for each error it either lays out and
 * runs a modal dialog or falls back to a chain of message boxes, and yields 2 (cancel), 3 (end the
 * application) or 4 (retry). Display picks the path. ShowDialog fills the caption, custom and
 * action buttons from the owner's settings, sizes the description box with ErrorBoxHeight and the
 * frames below it, then blocks in ShowModal until the form is hidden. The buttons and the
 * one-second timer end in Choose or SetRetryTimer, which share dialogResult_ and countdown_ with
 * ShowDialog. Remarks come back only from the dialog, trimmed.
 */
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
#include <QShowEvent>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

// Design geometry, twips.
constexpr int kClientWidth = 6540;
constexpr int kClientHeight = 5025;
constexpr int kFirstFrameTop = 660;
// Design heights of the four frames, indexed like fraFrame_: description, remarks, custom buttons,
// actions; ShowDialog leaves a hidden frame's height out of the layout.
constexpr std::array<int, 4> kFrameHeight = {1635, 1155, 795, 795};
constexpr int kButtonHeight = 345;
constexpr int kErrorBoxHeight = 1200;
// The description box grows to show a text of up to this many lines whole.
constexpr int kMostLines = 8;
constexpr int kRemarksBoxHeight = 675;

struct ActionButton {
    const char* caption;
    const char* toolTip;
};
// Captions and tool tips of the first three action buttons, in cmdButton_ order; the fourth
// button's caption is built in ShowDialog from the countdown, and & marks the mnemonic letter.
constexpr std::array<ActionButton, 3> kActions = {{
    {"E&xit Application", "Close the Application"},
    {"&Cancel Action", "Cancel the Failed Action"},
    {"&Retry Now", "Retry the Failed Action Immediately"},
}};

// Drawn at run time: a red disc with a white diagonal cross, antialiased on a transparent 32-pixel
// ground.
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

// The timer starts disabled with a 1000 ms interval; each tick lowers countdown_ by one, so the
// owner's RetryInterval counts seconds.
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
    // The caption's width stops 1700 twips short of the right edge, leaving the About button (1600
    // wide) room beside it.
    forms::Move(lblCaption_, 720, 240, kClientWidth - 720 - 1700, 400);

    cmdAbout_ = new QPushButton(QStringLiteral("About Corvane..."), this);
    cmdAbout_->setObjectName(QStringLiteral("cmdAbout"));
    cmdAbout_->setToolTip(QStringLiteral("About Corvane from Mirrowen"));
    // Placed against the design width here; ShowDialog moves it again once the window's real width
    // is known.
    forms::Move(cmdAbout_, kClientWidth - 90 - 1600, 60, 1600, kButtonHeight);
    connect(cmdAbout_, &QPushButton::clicked, this, [this] { AboutClicked(); });

    // The custom-buttons frame gets no title here; ShowDialog sets it from the owner each time it
    // shows.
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
    // A text the box holds whole shows no scroll bar.
    txtError_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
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
    // Typing a remark stops the automatic retry, so the dialog does not retry while the user
    // writes; settingRemarks_ keeps ShowDialog's own clear() from doing so.
    connect(txtRemarks_, &QPlainTextEdit::textChanged, this, [this] {
        if (!settingRemarks_) SetRetryTimer(false);
    });

    // Slot 0 stays empty so that the custom buttons keep the owner's indexes 1 to 3, which
    // CustomClicked passes on unchanged.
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
    // Exit answers 3, Cancel 2 and Retry 4. The fourth button only toggles the retry timer and
    // never closes the dialog.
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

// The dialog is tried first unless bUseMessageBox is set, and any exception from it falls through
// to the message boxes. If those fail too, the answer is 3 and the error goes to the owner: a
// vb::Error as it is, any other std::exception as number 5 with its what() text.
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
        // Ending the application is the answer when no choice could be asked at all.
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

// One Abort/Retry/Ignore box shows the error, suggestion and notes, then lines telling which
// buttons apply. Picking one that is not available brings an information box and asks again.
// Ignore maps to cancel (2), Retry to retry (4), and Abort or any other answer to end (3).
std::int16_t FError::ShowMessageBox(const vb::String& component, const vb::String& text,
                                    const vb::String& suggestion, const vb::String& notes,
                                    bool allowRetry, bool allowCancel) {
    // Retry needs both the caller's flag and the owner's AllowRetry, and the owner is asked afresh
    // at each check.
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

// Lays the entries out left to right from 180 twips. An entry with an empty caption is hidden and
// takes no room; the others are as wide as their caption plus 210 twips, 90 apart. The return
// value is the right edge plus 90, the width the frame needs. Example: captions 1000 and 1500
// twips wide give buttons at 180 (1210 wide) and 1480 (1710 wide); x ends at 3280 and 3370 is
// returned.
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

// The box's height, in twips, for its text wrapped at `width` twips: tall
// enough for the whole text up to kMostLines lines, never lower than the
// design, nor higher than `limit`. A longer text scrolls in a box of whole
// lines, so that no line shows cut. (Such a box keeps the document's margin
// above its first line only; below the last one it would show the top of
// the next.)
int FError::ErrorBoxHeight(int width, int limit) const {
    const QTextDocument* document = txtError_->document();
    const int frame = txtError_->frameWidth();
    const double margin = document->documentMargin();
    // Vertical chrome is the frame above and below plus the document margin above the first line
    // only, rounded up to whole pixels.
    const int chromeY = 2 * frame + static_cast<int>(std::ceil(margin));
    // Each paragraph wrapped as the box wraps it, within its margins and
    // beside the cursor.
    const double room = forms::ToPixelsX(width) - 2 * frame - 2 * margin - txtError_->cursorWidth();
    // line is the first laid-out line's height and serves as the unit of every line count; text
    // sums the heights of all wrapped lines.
    double line = 0;
    double text = 0;
    for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next()) {
        QTextLayout layout(block.text(), txtError_->font());
        layout.setTextOption(document->defaultTextOption());
        layout.beginLayout();
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLeadingIncluded(true);
            l.setLineWidth(room);
            text += l.height();
            if (line <= 0) line = l.height();
        }
        layout.endLayout();
    }
    // When no line was laid out, the design height stands.
    if (line <= 0) return kErrorBoxHeight;
    const auto linesIn = [&](int twips) {
        return static_cast<int>((forms::ToPixelsY(twips) - chromeY) / line);
    };
    const auto linesHigh = [&](int lines) {
        return forms::ToTwipsY(chromeY + static_cast<int>(std::ceil(lines * line)));
    };
    // least is the number of lines the design height holds, at least one. most is up to
    // kMostLines, as far as limit allows, but never below least.
    const int least = std::max(1, linesIn(kErrorBoxHeight));
    const int most = std::max(least, std::min(kMostLines, linesIn(limit)));
    // The 0.01 absorbs rounding, so a text exactly three lines high (45 px at 15 px a line) counts
    // as 3 lines, not 4.
    const int lines = static_cast<int>(std::ceil(text / line - 0.01));
    if (lines <= most) {
        // The whole text, and the margin below it too (and the pixel the
        // box keeps under it), so that nothing scrolls.
        const int whole = forms::ToTwipsY(chromeY + static_cast<int>(std::ceil(margin + text)) + 1);
        if (whole <= limit) return std::max(whole, linesHigh(least));
    }
    // A text taller than the whole-text height gets a box of whole lines, between least and most,
    // and scrolls in it.
    return linesHigh(std::clamp(lines, least, most));
}

// Lays the dialog out for this error and runs it modally. It returns the dialogResult_ left by the
// button or timer that closed it. The screen's mouse pointer is set to default for the dialog and
// restored afterwards.
std::int16_t FError::ShowDialog(const vb::String& component, const vb::String& text,
                                const vb::String& suggestion, const vb::String& notes,
                                bool allowRetry, bool allowCancel, vb::String& remarks) {
    ErrorDialogOwner& owner = *oErrorHandler;
    const int pointer = forms::ScreenMousePointer();
    forms::SetScreenMousePointer(forms::vbDefault);

    // Twips per pixel, used for the remarks box's few-pixel offsets.
    const int p = forms::TwipsPerPixelX();
    const int bw = forms::BorderWidth(this);
    const int bh = forms::BorderHeight(this);
    const int sb = forms::VScrollBarWidth();

    lblCaption_->setText(Q("Error In " + component));

    // W is the frames' width in twips. Each row of buttons and the text can widen it, and it is
    // capped at 80% of the screen width.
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

    // The countdown restarts from the owner's interval for every error; the timer button's caption
    // shows it.
    countdown_ = owner.RetryInterval();
    const bool autoRetry = owner.AutoRetry();
    const bool retryShown = owner.AllowRetry();
    cmdButton_[0]->setEnabled(true);
    // The caller's flags disable Cancel and the retry buttons; the owner's settings hide the retry
    // buttons further down.
    cmdButton_[1]->setEnabled(allowCancel);
    cmdButton_[2]->setEnabled(allowRetry);
    cmdButton_[3]->setEnabled(allowRetry && autoRetry);
    std::vector<Entry> actions;
    for (int i = 0; i < 3; ++i)
        actions.push_back({kActions[i].caption, kActions[i].toolTip, cmdButton_[i]});
    actions.push_back({" Don't Retry = " + std::to_string(countdown_) + " ",
                       "Cancel Automatic Retry Timer", cmdButton_[3]});
    // Every action caption is non-empty, so ArrangeButtons places all four, and the row keeps room
    // for the retry buttons even when the next lines hide them.
    W = std::max(W, ArrangeButtons(actions));
    cmdButton_[2]->setVisible(retryShown);
    cmdButton_[3]->setVisible(retryShown && autoRetry);

    // The suggestion and the notes are each preceded by a blank line, and only when they are not
    // empty.
    vb::String full = text;
    if (!suggestion.empty()) full += "\r\n\r\n" + suggestion;
    if (!notes.empty()) full += "\r\n\r\n" + notes;
    const QString shown = Q(full);

    // The box holds its widest line without wrapping: beside the scroll bar,
    // Qt draws a frame and document margins around the text.
    const int chromeX = 2 * txtError_->frameWidth() +
                        static_cast<int>(std::ceil(2 * txtError_->document()->documentMargin())) +
                        txtError_->cursorWidth();
    // Room for the widest unwrapped text, the scroll bar, 180 twips on each side and Qt's frame,
    // margins and cursor, at least 90 twips for these.
    W = std::max(W, forms::TextWidth(txtError_->font(), shown) + sb + 360 +
                        std::max(90, forms::ToTwipsX(chromeX)));
    const double limit = 0.8 * forms::ScreenWidth();
    if (W > limit) W = static_cast<int>(std::lround(limit));

    const bool allowRemarks = owner.AllowRemarks();
    fraFrame_[1]->setVisible(allowRemarks);
    // settingRemarks_ keeps the clear() from stopping the retry timer through textChanged.
    settingRemarks_ = true;
    txtRemarks_->clear();
    settingRemarks_ = false;
    forms::Move(txtRemarks_, 180 - 3 * p, 300, W - 360 + 5 * p, kRemarksBoxHeight);

    // The description box, and with it its frame and the window, grow for
    // the text, as far as the screen has room.
    int designTop = kFirstFrameTop;
    // designTop is the height the visible frames take at design size. Example: screen 11520 twips,
    // border 400, all frames visible: designTop = 660 + 1725 + 1245 + 885 + 885 = 5400, so the box
    // may grow to 1200 + 11520 - 400 - 5400 = 6920 twips.
    for (int i = 0; i < 4; ++i)
        if (!fraFrame_[i]->isHidden()) designTop += kFrameHeight[i] + 90;
    // The text is set before measuring, because ErrorBoxHeight lays out the document's own blocks.
    txtError_->setPlainText(shown);
    const int boxHeight =
        ErrorBoxHeight(W - 360, kErrorBoxHeight + forms::ScreenHeight() - bh - designTop);
    forms::Move(txtError_, 180, 300, W - 360, boxHeight);

    int top = kFirstFrameTop;
    for (int i = 0; i < 4; ++i) {
        if (fraFrame_[i]->isHidden()) continue;
        // Only the description frame grows, by as much as its box grew beyond its design height.
        const int height =
            kFrameHeight[i] + (i == 0 ? std::max(0, boxHeight - kErrorBoxHeight) : 0);
        forms::Move(fraFrame_[i], 90, top, W, height);
        top += height + 90;
    }
    // The outer width adds 90 twips of margin on each side and the border; the height is the last
    // frame's bottom plus its gap and the border.
    forms::SetOuterSize(this, W + 180 + bw, bh + top);
    forms::Move(cmdAbout_, W + 180 - 90 - 1600, 60, 1600, kButtonHeight);

    // If the form closes by neither a button nor the timer, the answer is 2, cancel.
    dialogResult_ = 2;
    // Automatic retry runs only when the caller and the owner both allow retry and the owner asks
    // for it.
    tmrTimer_->setEnabled(allowRetry && retryShown && autoRetry);

    if (!placed_) {
        CenterOnScreen();
        placed_ = true;
    }
    ShowModal();
    // ShowModal returns once the form is hidden; stopping the timer here keeps a late tick from
    // changing the answer.
    tmrTimer_->setEnabled(false);

    QCoreApplication::processEvents();
    vb::services().sleep(200);
    forms::SetScreenMousePointer(pointer);
    // The remarks come back converted to ANSI and trimmed, including when the remarks frame is
    // hidden.
    remarks = vb::Trim(vb::ToAnsi(txtRemarks_->toPlainText()));
    return dialogResult_;
}

void FError::showEvent(QShowEvent* event) {
    // Fitting the captions on showing moves the boxes below their frames'
    // titles, so only now is their place in the window known.
    forms::Form::showEvent(event);
    // A spontaneous show, one coming from the window system, leaves the alignment as it is; only
    // the program's own show re-aligns.
    if (event->spontaneous()) return;
    forms::AlignToDevicePixels(txtError_);
    forms::AlignToDevicePixels(txtRemarks_);
}

// Hiding the form ends ShowModal in ShowDialog, which then returns this result.
void FError::Choose(std::int16_t result) {
    dialogResult_ = result;
    hide();
}

// Runs each second while the timer runs, and once whenever SetRetryTimer enables it. Example: with
// an interval of 3 the button first reads 3, then 2, 1 and 0; at 0 the timer stops and the dialog
// answers retry (4).
void FError::Tick() {
    --countdown_;
    cmdButton_[3]->setText(Q("Don't Retry = " + std::to_string(countdown_)));
    cmdButton_[3]->setToolTip(QStringLiteral("Cancel Automatic Retry Timer"));
    if (countdown_ < 1) {
        tmrTimer_->setEnabled(false);
        Choose(4);
    }
}

// Enabling ticks at once, so resuming uses up one count. Disabling keeps countdown_ and relabels
// the button "Retry = n", which pressing again resumes.
void FError::SetRetryTimer(bool enable) {
    tmrTimer_->setEnabled(enable);
    if (enable) {
        Tick();
    } else {
        cmdButton_[3]->setText(Q("Retry = " + std::to_string(countdown_)));
        cmdButton_[3]->setToolTip(QStringLiteral("Resume Automatic Retry Timer"));
    }
}

// Stops the retry timer first, so the dialog does not retry while the owner's click handler runs.
void FError::CustomClicked(int index) {
    SetRetryTimer(false);
    oErrorHandler->CallCustomClick(static_cast<std::int16_t>(index));
}

// Stops the retry timer, then shows the About box with this form as its parent.
void FError::AboutClicked() {
    SetRetryTimer(false);
    FAbout::Display(version_, this);
}

} // namespace corvane
