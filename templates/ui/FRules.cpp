/*
 * A modal Rules dialog over the MRules globals. Build creates a tab strip with five pages of
 * controls, laid out in the design's twips, and connects each control's signal to a handler that
 * runs as a corvane::Procedure. Display creates the form, reopens the last tab from the registry,
 * fills the controls from the globals and shows the form modally. On OK, it writes the controls
 * back, calls MRules::SetRules and saves the tab. The constructor opens the form's registry key
 * and restores the position, and the destructor saves it. mbLoaded keeps the warning boxes quiet
 * while the controls are being filled.
 */
#include "templates/ui/FRules.h"

#include "platform/forms/CheckBox.h"
#include "platform/forms/Geometry.h"
#include "platform/forms/Screen.h"
#include "platform/forms/TabKeys.h"
#include "platform/help/ContextHelp.h"
#include "platform/vb/Ansi.h"
#include "platform/vb/Number.h"
#include "platform/vb/Services.h"
#include "runtime/client/ErrorBlock.h"
#include "templates/MRules.h"
#include "templates/ValueTables.h"
#include "util/AddInKey.h"
#include "util/MXRegistry.h"
#include "util/ui/MXForm.h"
#include "util/ui/MXHTMLHelp.h"
#include "util/ui/QtListControl.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyleOptionButton>
#include <QTabBar>
#include <algorithm>

namespace {

// Names this module in every Procedure and, appended to the Rizovar key, the form's registry
// subkey.
const char* const msModule = "FRules";
// The list item for no template: FillControls shows it for an empty default, and StoreControls
// turns it back into an empty name.
const char* const msNone = "(none)";
// Pages are numbered 1 to kTabs, while the tab strip's indexes run from 0, so each move between
// the two adds or subtracts 1.
constexpr int kTabs = 5;
// The design's right edge of the pages and of the buttons below them, twips.
constexpr int kPagesRight = 120 + 6120;
constexpr int kButtonsRight = 5040 + 1095;
// Help context of each page.
constexpr std::int32_t kHelpContext[kTabs + 1] = {0, 2710, 2720, 2730, 2740, 2750};

// Shown by the chkBoundary and chkBoundaryExpert handlers, only once mbLoaded is set.
const char* const msBoundaryWarning = "Switching off this option may cause Corvane\r\n"
                                      "Error Handling to function inappropriately for your "
                                      "Project!";
const char* const msExpertWarning = "Switching off the Property Expert may cause Corvane\r\n"
                                    "Error Handling to function inappropriately for your "
                                    "Project!";

// Builds a control-array style name from a base and an index, so the pages and option buttons keep
// their indexed names.
QString Name(const char* base, int index) {
    return forms::ArrayName(QString::fromLatin1(base), index);
}

// Sets the object name and places the widget in twips; every control below goes through this or
// forms::Move.
template <class W>
W* Place(W* widget, const QString& name, int left, int top, int width, int height) {
    widget->setObjectName(name);
    forms::Move(widget, left, top, width, height);
    return widget;
}

// Plain text, so a caption is never read as rich text; word wrap for the long questions, which get
// heights of two lines.
QLabel* Label(QWidget* parent, const char* name, const char* caption, int left, int top, int width,
              int height = 255) {
    auto* label = Place(new QLabel(QString::fromLatin1(caption), parent), QString::fromLatin1(name),
                        left, top, width, height);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

QGroupBox* Group(QWidget* parent, const char* name, const char* caption, int left, int top,
                 int width, int height) {
    return Place(new QGroupBox(QString::fromLatin1(caption), parent), QString::fromLatin1(name),
                 left, top, width, height);
}

// A fixed-height list the user can only pick from; making it the label's buddy lets the label's &
// key focus the list.
QComboBox* List(QWidget* parent, const char* name, QLabel* label, int left, int top, int width) {
    auto* list = Place(new QComboBox(parent), QString::fromLatin1(name), left, top, width, 315);
    list->setEditable(false);
    if (label) label->setBuddy(list);
    return list;
}

// forms::CheckBox takes the object name itself, so this places it directly instead of going
// through Place.
forms::CheckBox* Check(QWidget* parent, const char* name, const char* caption, int left, int top,
                       int width, int height = 285) {
    auto* check =
        new forms::CheckBox(QString::fromLatin1(caption), parent, QString::fromLatin1(name));
    forms::Move(check, left, top, width, height);
    return check;
}

// Where the gap of a button's caption begins, in its container's twips: the
// caption's text starts after the button's indicator, and `before` is the
// text shown ahead of the gap.
int GapLeft(QAbstractButton* button, QStyle::SubElement contents, const QString& before) {
    // Measured with the button's own style: the left edge of its caption area in pixels, plus the
    // width of the shown text before the gap and one blank, converted to twips and added to the
    // button's left edge.
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = button->rect();
    const int text = button->style()->subElementRect(contents, &option, button).left();
    const int width = button->fontMetrics().horizontalAdvance(before + QLatin1Char(' '));
    return forms::Left(button) + forms::ToTwipsX(text + width);
}

// A text box in the gap of a button's caption.
QLineEdit* GapBox(QWidget* parent, const char* name, QAbstractButton* button,
                  QStyle::SubElement contents, const char* before, int maxLength) {
    // Width grows with the characters allowed: maxLength 2 gives 400 twips and 3 gives 500. The
    // box sits 15 twips above the button's top, and raise() keeps it drawn over the button's blank
    // caption gap.
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(maxLength);
    forms::Move(box, GapLeft(button, contents, QString::fromLatin1(before)),
                forms::Top(button) - 15, 200 + 100 * maxLength, 285);
    box->raise();
    return box;
}

// Each event handler of the dialog is one procedure with the VB boundary.
template <class Body> void Handler(const char* procedure, Body&& body) {
    // Every handler runs with the VB boundary, under the handler's event name.
    corvane::Procedure proc(msModule, procedure, cvnBoundaryVB);
    proc.Run(std::forward<Body>(body));
}

// A table that no template file has created yet raises error 91 here, before any list is loaded
// from it.
std::shared_ptr<CXLookup> Required(const std::shared_ptr<CXLookup>& lookup) {
    if (!lookup) vb::Raise(91); // the value tables come first
    return lookup;
}

} // namespace

// ---- Form_Load ------------------------------------------------------------------

FRules::FRules() : forms::Form(QStringLiteral("FRules")) {
    // Build comes before Form_Load so that the registry key and position work on a form whose
    // controls already exist.
    setWindowTitle(QStringLiteral("Rules"));
    SetBorderStyle(vbFixedDialog);
    Build();
    Handler("Form_Load", [&] {
        // Opened for full access because the destructor writes the position and Display reads and
        // writes "Current Tab" through this handle.
        mhKey = MXRegistry::OpenRegKey(win::HKEY_CURRENT_USER,
                                       vb::String(MXRegistry::kRizovarKey) + msModule,
                                       win::KEY_ALL_ACCESS);
        // The form is sized and centred first; RestorePosition then applies whatever the key
        // holds.
        forms::SetOuterSize(this, 6480, 4680);
        MXForm::Center(this);
        MXForm::RestorePosition(this, mhKey, false);
    });
}

// Form_QueryUnload: the position is kept each time, however the dialog ends.
FRules::~FRules() {
    // An exception must not leave a destructor, which would end the program, so failures in saving
    // the position are swallowed.
    try {
        if (mhKey) {
            MXForm::SavePosition(this, mhKey, false);
            MXRegistry::CloseRegKey(mhKey);
        }
    } catch (...) {
    }
}

void FRules::Build() {
    // The strip spans the same 120 to 6240 twips as the pages below it, which start at 495 = 120 +
    // 375.
    tabOption = Place(new QTabBar(this), QStringLiteral("tabOption"), 120, 120, 6120, 375);
    for (const char* caption :
         {"&Defaults", "Pre&cedence", "Boundary &Management", "Line &Numbering", "&General"})
        tabOption->addTab(QString::fromLatin1(caption));
    // No scroll buttons and no elision, so every caption shows whole and the strip widens as
    // needed; LineUpPages then matches the pages to it.
    tabOption->setUsesScrollButtons(false);
    tabOption->setElideMode(Qt::ElideNone);
    forms::GiveTabStripKeys(tabOption);
    // The pages share one place below the tab strip.
    // F1 on a page's controls opens the page's topic.
    for (int i = 1; i <= kTabs; ++i) {
        // All five pages take the same rectangle, and ShowTab makes only one of them visible at a
        // time.
        fraOption[i] = Place(new QWidget(this), Name("fraOption", i), 120, 495, 6120, 3195);
        help::SetHelpContextID(fraOption[i], kHelpContext[i]);
    }

    // Page 1: the default values, each list beside its label.
    QWidget* page = fraOption[1];
    Label(page, "lblDefaults", "What Default Values do you want Rizovar to suggest for Properties?",
          120, 60, 5880, 480);
    QGroupBox* mod = Group(page, "fraModDefaults", "Module Defaults", 120, 600, 2880, 2100);
    cboModTemplate = List(mod, "cboModTemplate",
                          Label(mod, "lblModTemplate", "&Template", 120, 360, 840), 960, 330, 1800);
    lblModSeverity = Label(mod, "lblModSeverity", "&Severity", 120, 780, 840);
    cboModSeverity = List(mod, "cboModSeverity", lblModSeverity, 960, 750, 1800);
    lblModRetry = Label(mod, "lblModRetry", "&Retry", 120, 1200, 840);
    cboModRetry = List(mod, "cboModRetry", lblModRetry, 960, 1170, 1800);
    QGroupBox* proc = Group(page, "fraProcDefaults", "Procedure Defaults", 3120, 600, 2880, 2100);
    cboProcTemplate =
        List(proc, "cboProcTemplate", Label(proc, "lblProcTemplate", "T&emplate", 120, 360, 840),
             960, 330, 1800);
    lblSeverity = Label(proc, "lblSeverity", "Se&verity", 120, 780, 840);
    cboSeverity = List(proc, "cboSeverity", lblSeverity, 960, 750, 1800);
    lblRetry = Label(proc, "lblRetry", "Retr&y", 120, 1200, 840);
    cboRetry = List(proc, "cboRetry", lblRetry, 960, 1170, 1800);
    lblTrace = Label(proc, "lblTrace", "Tra&cing", 120, 1620, 840);
    cboTrace = List(proc, "cboTrace", lblTrace, 960, 1590, 1800);

    // Page 2: Leave (index 0) or Replace (index 1) the current values.
    page = fraOption[2];
    QGroupBox* precedence =
        Group(page, "fraPrecedence", "Property Value Precedence", 120, 60, 5880, 3000);
    Label(precedence, "lblPrecedence",
          "Do you want Rizovar to suggest Leaving Current Property values or to suggest "
          "Replacing values according to the Default Value Rules?",
          120, 300, 5640, 645);
    // One row for each value: button 0 is Leave and button 1 is Replace, matching a
    // gb...Precedence flag that is true for Replace.
    const struct {
        std::array<QRadioButton*, 2>* pair;
        const char* name;
        const char* label;
        const char* leave;
        const char* replace;
    } pairs[] = {
        {&optTemplatePrecedence, "optTemplatePrecedence", "&Template", "Leave Current",
         "Replace with Default"},
        {&optSeverityPrecedence, "optSeverityPrecedence", "&Severity", "Leave", "Replace"},
        {&optRetryPrecedence, "optRetryPrecedence", "&Retry", "Leave", "Replace"},
        {&optTracePrecedence, "optTracePrecedence", "Tra&cing", "Leave", "Replace"},
    };
    // Rows are 450 twips apart: 1080, 1530, 1980, 2430.
    int top = 1080;
    for (const auto& p : pairs) {
        QLabel* label = Label(precedence, "", p.label, 240, top + 30, 1200);
        // "lbl" plus the name after its first three letters, so optTemplatePrecedence gives
        // lblTemplatePrecedence.
        label->setObjectName(QString::fromLatin1("lbl") + QString::fromLatin1(p.name + 3));
        // All eight buttons share one parent, so without a group per row they would all be
        // mutually exclusive; each group limits this to its own pair.
        auto* group = new QButtonGroup(precedence);
        for (int i = 0; i < 2; ++i) {
            (*p.pair)[i] =
                Place(new QRadioButton(QString::fromLatin1(i ? p.replace : p.leave), precedence),
                      Name(p.name, i), i ? 3600 : 1560, top, i ? 2160 : 1920, 315);
            group->addButton((*p.pair)[i]);
        }
        // The label's & key moves focus to the row's Leave button.
        label->setBuddy((*p.pair)[0]);
        top += 450;
    }

    // Page 3: the boundary analysis.
    page = fraOption[3];
    QGroupBox* boundaryDefault =
        Group(page, "fraBoundaryDefault", "Boundary Default", 120, 60, 5880, 1560);
    chkBoundaryExpert =
        Check(boundaryDefault, "chkBoundaryExpert",
              "Do you want Rizovars' Property &Expert to suggest Boundary Property Values based on "
              "Project Analysis (recommended)?",
              240, 300, 5520, 540);
    lblBoundary =
        Label(boundaryDefault, "lblBoundary",
              "Or do you want Rizovar to suggest &this Default Boundary?", 240, 990, 3480, 420);
    cboBoundary = List(boundaryDefault, "cboBoundary", lblBoundary, 3840, 990, 1800);
    QGroupBox* boundaryPrecedence =
        Group(page, "fraBoundaryPrecedence", "Boundary Precedence", 120, 1740, 5880, 1320);
    chkFirewall = Check(boundaryPrecedence, "chkFirewall",
                        "Do you want Rizovar to suggest Leaving Current &Firewall Boundary Values "
                        "that you have set?",
                        240, 300, 5520, 420);
    chkBoundary = Check(boundaryPrecedence, "chkBoundary",
                        "Do you want Rizovar to suggest Replacing &Other Current Boundary Values "
                        "(recommended with Property Expert)?",
                        240, 780, 5520, 420);

    // Page 4: line numbering.
    page = fraOption[4];
    QGroupBox* action = Group(page, "fraAction", "Line Numbering Action", 120, 60, 2160, 1560);
    QGroupBox* what = Group(page, "fraWhat", "What to Line Number", 2400, 60, 3600, 1560);
    const char* actions[] = {"&Insert/Refresh", "&Leave", "&Remove"};
    // The blanks in the caption leave room for txtWhatLines, which GapBox places after "Every".
    const char* whats[] = {"&Every Line", "E&very          Lines",
                           "L&ogic Control Statements Only"};
    // Each set of three lies in its own group box, so the action and the choice of what to number
    // exclude only within their own box.
    for (int i = 0; i < 3; ++i) {
        optAction[i] = Place(new QRadioButton(QString::fromLatin1(actions[i]), action),
                             Name("optAction", i), 240, 300 + 360 * i, 1800, 315);
        optWhat[i] = Place(new QRadioButton(QString::fromLatin1(whats[i]), what),
                           Name("optWhat", i), 240, 300 + 360 * i, 3240, 315);
    }
    txtWhatLines =
        GapBox(what, "txtWhatLines", optWhat[1], QStyle::SE_RadioButtonContents, "Every", 2);
    QGroupBox* skip = Group(page, "fraSkip", "What to Skip", 120, 1740, 5880, 1320);
    chkSkipData = Check(skip, "chkSkipData", "D&ata Declarations", 240, 300, 5400);
    chkSkipEnd = Check(skip, "chkSkipEnd", "&Simple End Statements", 240, 630, 5400);
    // The blanks leave the gap where txtSkipShort sits.
    chkSkipShort =
        Check(skip, "chkSkipShort", "Procedures s&horter than            Lines", 240, 960, 5400);
    txtSkipShort = GapBox(skip, "txtSkipShort", chkSkipShort, QStyle::SE_CheckBoxContents,
                          "Procedures shorter than", 3);

    // Page 5: read-only files.
    page = fraOption[5];
    QGroupBox* readOnly = Group(page, "fraReadOnly", "ReadOnly Files", 120, 60, 5880, 780);
    chkSkipReadOnly =
        Check(readOnly, "chkSkipReadOnly", "Always &Skip ReadOnly Files", 240, 300, 5400);

    cmdOK = Place(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("cmdOK"), 2640, 3810,
                  1095, 345);
    cmdCancel = Place(new QPushButton(QStringLiteral("Cancel"), this), QStringLiteral("cmdCancel"),
                      3840, 3810, 1095, 345);
    cmdHelp = Place(new QPushButton(QStringLiteral("&Help"), this), QStringLiteral("cmdHelp"), 5040,
                    3810, 1095, 345);
    // Enter presses OK.
    cmdOK->setDefault(true);

    // The lookups load and read the lists through these wrappers, which supply ListIndex and
    // ItemData to LoadListBox and StoreControls.
    lstModTemplate_ = std::make_unique<QtListControl>(cboModTemplate);
    lstModSeverity_ = std::make_unique<QtListControl>(cboModSeverity);
    lstModRetry_ = std::make_unique<QtListControl>(cboModRetry);
    lstProcTemplate_ = std::make_unique<QtListControl>(cboProcTemplate);
    lstSeverity_ = std::make_unique<QtListControl>(cboSeverity);
    lstRetry_ = std::make_unique<QtListControl>(cboRetry);
    lstTrace_ = std::make_unique<QtListControl>(cboTrace);
    lstBoundary_ = std::make_unique<QtListControl>(cboBoundary);

    // Nothing can be pasted into the interval box; it takes digits only.
    txtWhatLines->installEventFilter(this);
    txtWhatLines->setContextMenuPolicy(Qt::NoContextMenu);
    txtWhatLines->setAcceptDrops(false);

    // ---- the control rules ----
    connect(tabOption, &QTabBar::currentChanged, this,
            [this](int index) { Handler("tabOption_Click", [&] { ShowTab(index + 1); }); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] {
        // Help opens the topic that ShowTab last gave the tab strip.
        Handler("cmdHelp_Click", [&] { MXHTMLHelp::ShowHelpTOC(help::HelpContextID(tabOption)); });
    });
    connect(cboModTemplate, &QComboBox::currentIndexChanged, this,
            [this] { Handler("cboModTemplate_Click", [&] { EnableModuleValues(); }); });
    connect(cboProcTemplate, &QComboBox::currentIndexChanged, this,
            [this] { Handler("cboProcTemplate_Click", [&] { EnableProcedureValues(); }); });
    // The default boundary list follows the box every time. Warning the user and turning on
    // chkBoundary happen only after loading, so FillControls never triggers them. The chkBoundary
    // toggle this causes is one to checked, so its own handler shows no warning.
    connect(chkBoundaryExpert, &QCheckBox::toggled, this, [this](bool checked) {
        Handler("chkBoundaryExpert_Click", [&] {
            EnableDefaultBoundary();
            if (!mbLoaded) return;
            if (!checked)
                vb::MsgBox(msExpertWarning, vb::vbExclamation | vb::vbOKOnly);
            else if (!chkBoundary->isChecked())
                chkBoundary->setChecked(true);
        });
    });
    // Warns only when Replacing Other values is switched off while the Property Expert is on.
    connect(chkBoundary, &QCheckBox::toggled, this, [this](bool checked) {
        Handler("chkBoundary_Click", [&] {
            if (mbLoaded && !checked && chkBoundaryExpert->isChecked())
                vb::MsgBox(msBoundaryWarning, vb::vbExclamation | vb::vbOKOnly);
        });
    });
    connect(chkSkipShort, &QCheckBox::toggled, this, [this](bool checked) {
        Handler("chkSkipShort_Click", [&] { txtSkipShort->setEnabled(checked); });
    });
    // toggled fires for the button switched off as well as the one switched on, so only the one
    // switched on records its index.
    for (int i = 0; i < 3; ++i) {
        connect(optAction[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) Handler("optAction_Click", [&] { mlLineNumberAction = i; });
        });
        connect(optWhat[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on) return;
            Handler("optWhat_Click", [&] {
                mlLineNumberWhat = i;
                // Only the middle choice, every N lines, takes the interval box.
                txtWhatLines->setEnabled(i == 1);
            });
        });
    }
    // mbOK is set before hide ends the modal loop, so Display can read it afterwards; Cancel hides
    // without touching it.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        Handler("cmdOK_Click", [&] {
            mbOK = true;
            hide();
        });
    });
    connect(cmdCancel, &QPushButton::clicked, this,
            [this] { Handler("cmdCancel_Click", [&] { hide(); }); });
}

// Returning true swallows the event before txtWhatLines sees it; any other watched object goes to
// the base class.
bool FRules::eventFilter(QObject* watched, QEvent* event) {
    if (watched != txtWhatLines) return forms::Form::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+V and Shift+Insert would paste.
        if (key->matches(QKeySequence::Paste) ||
            (key->key() == Qt::Key_Insert && (key->modifiers() & Qt::ShiftModifier)))
            return true;
        // Editing and navigation keys pass through unfiltered.
        switch (key->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            return false;
        default:
            break;
        }
        // Of the characters typed, only the digits stay.
        const QString text = key->text();
        // A key with no text, such as an arrow or Home, passes. So does a single digit: "7"
        // returns false and is typed, while "a" returns true and is dropped.
        return !text.isEmpty() && !(text.size() == 1 && text[0] >= u'0' && text[0] <= u'9');
    }
    // Both press and release of the middle button are swallowed.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        // The middle button pastes the selection on X11.
        return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton;
    default:
        return false;
    }
}

void FRules::showEvent(QShowEvent* event) {
    forms::Form::showEvent(event); // the captions are fitted first
    // The show from ShowModal is not spontaneous, so the pages are lined up then; a spontaneous
    // show, such as a restore by the window system, leaves the layout as it is.
    if (!event->spontaneous()) LineUpPages();
}

// Fitting the captions grew the tab strip and each page by its own needs:
// the pages share one place again, as wide as the strip or the widest of
// them, and the buttons keep the design's distance from their right edge.
void FRules::LineUpPages() {
    // Pixels from here on: right is the farthest right edge of the strip or of any page, and
    // height is the tallest page.
    int right = tabOption->x() + tabOption->width();
    int height = 0;
    for (int i = 1; i <= kTabs; ++i) {
        right = std::max(right, fraOption[i]->x() + fraOption[i]->width());
        height = std::max(height, fraOption[i]->height());
    }
    for (int i = 1; i <= kTabs; ++i)
        fraOption[i]->setGeometry(fraOption[i]->x(), fraOption[i]->y(), right - fraOption[i]->x(),
                                  height);
    // dx is how far Help's right edge falls short of right minus the design gap. For example, with
    // right at 440 px and the 105 twips converting to 7 px, Help ending at 409 px gives dx = 24,
    // and all three buttons move 24 px right. The buttons are never moved left.
    const int dx =
        right - forms::ToPixelsX(kPagesRight - kButtonsRight) - (cmdHelp->x() + cmdHelp->width());
    if (dx <= 0) return;
    for (QPushButton* button : {cmdOK, cmdCancel, cmdHelp})
        button->move(button->x() + dx, button->y());
}

// ---- Display --------------------------------------------------------------------

bool FRules::Display() {
    bool bOK = false;
    // A QPointer becomes null if the form is deleted while modal, which the check after ShowModal
    // relies on.
    QPointer<FRules> form;
    corvane::Procedure proc(msModule, "Display");
    proc.Run(
        [&] {
            form = new FRules;
            // Kept false while the controls are set, so the checkbox handlers skip their warnings
            // and automatic changes.
            form->mbLoaded = false;
            // Stored 1-based; a missing or out-of-range value opens page 1.
            std::int32_t tab = MXRegistry::GetRegLong(form->mhKey, "Current Tab", 1);
            if (tab < 1 || tab > kTabs) tab = 1;
            form->tabOption->setCurrentIndex(tab - 1);
            // setCurrentIndex emits nothing when the index is already current, for example 0 on a
            // new strip, so the page is shown explicitly.
            form->ShowTab(tab);
            form->cmdHelp->setEnabled(MXHTMLHelp::HelpExists());
            form->FillControls();
            form->mbLoaded = true;
            forms::SetScreenMousePointer(forms::vbDefault);
            form->ShowModal();

            // The hourglass is back before the rules are stored and applied.
            forms::SetScreenMousePointer(forms::vbHourglass); // the caller restores it
            // Nothing is stored on Cancel, nor when the form no longer exists, and then the saved
            // tab stays as it was.
            if (!form || !form->mbOK) return;                 // closed from outside, or cancelled
            form->StoreControls();
            MRules::SetRules();
            MXRegistry::SetRegLong(form->mhKey, "Current Tab", form->tabOption->currentIndex() + 1);
            bOK = true;
        },
        [&] { delete form.data(); });
    return bOK;
}

void FRules::ShowTab(int tab) {
    // Exactly one page is visible: the one whose number is tab.
    for (int i = 1; i <= kTabs; ++i)
        fraOption[i]->setVisible(i == tab);
    // The tab strip carries the page's topic, for its Help button and F1;
    // the form too, so F1 on the buttons below the pages opens it as well.
    help::SetHelpContextID(tabOption, kHelpContext[tab]);
    help::SetHelpContextID(this, kHelpContext[tab]);
}

void FRules::FillControls() {
    using namespace MRules;
    // An empty stored template is shown as the "(none)" item.
    auto templateName = [](const vb::String& name) {
        return name.empty() ? vb::String(msNone) : name;
    };
    Required(MRizovar::goLookupModTemplates)
        ->LoadListBox(*lstModTemplate_, templateName(gsDefaultModTemplate), -1);
    Required(MRizovar::goLookupSeverity)->LoadListBox(*lstModSeverity_, {}, geModSeverityDefault);
    Required(MRizovar::goLookupRetry)->LoadListBox(*lstModRetry_, {}, geModRetryDefault);
    Required(MRizovar::goLookupProcTemplates)
        ->LoadListBox(*lstProcTemplate_, templateName(gsDefaultProcTemplate), -1);
    // Already checked by Required for the module lists just above, so these two are used directly.
    MRizovar::goLookupSeverity->LoadListBox(*lstSeverity_, {}, geSeverityDefault);
    MRizovar::goLookupRetry->LoadListBox(*lstRetry_, {}, geRetryDefault);
    Required(MRizovar::goLookupTrace)->LoadListBox(*lstTrace_, {}, geTraceDefault);
    Required(MRizovar::goLookupBoundary)->LoadListBox(*lstBoundary_, {}, geBoundaryDefault);

    // A true flag selects Replace (index 1), and a false flag selects Leave.
    optTemplatePrecedence[gbTemplatePrecedence ? 1 : 0]->setChecked(true);
    optSeverityPrecedence[gbSeverityPrecedence ? 1 : 0]->setChecked(true);
    optRetryPrecedence[gbRetryPrecedence ? 1 : 0]->setChecked(true);
    optTracePrecedence[gbTracePrecedence ? 1 : 0]->setChecked(true);
    chkBoundaryExpert->setChecked(gbBoundaryExpert);
    chkBoundary->setChecked(gbBoundaryPrecedence);
    // The box asks about Leaving Firewall values, while the flag is for the opposite, so it is
    // inverted here and again in StoreControls.
    chkFirewall->setChecked(!gbBoundaryFirewallPrecedence);
    chkSkipData->setChecked(gbLineNumberSkipData);
    chkSkipEnd->setChecked(gbLineNumberSkipEnd);
    chkSkipShort->setChecked(gbLineNumberSkipShort);
    chkSkipReadOnly->setChecked(gbSkipReadOnly);
    // A stored choice outside the groups selects no button and is kept.
    mlLineNumberAction = glLineNumberAction;
    mlLineNumberWhat = glLineNumberWhat;
    if (glLineNumberAction >= 0 && glLineNumberAction < 3)
        optAction[glLineNumberAction]->setChecked(true);
    if (glLineNumberWhat >= 0 && glLineNumberWhat < 3) optWhat[glLineNumberWhat]->setChecked(true);
    txtWhatLines->setText(vb::ToQString(vb::CStr(glLineNumberInterval)));
    txtSkipShort->setText(vb::ToQString(vb::CStr(glLineNumberSkipShortSize)));

    // Whatever the clicks above set already, the dependent controls follow
    // the values now shown.
    EnableModuleValues();
    EnableProcedureValues();
    EnableDefaultBoundary();
    txtWhatLines->setEnabled(mlLineNumberWhat == 1);
    txtSkipShort->setEnabled(chkSkipShort->isChecked());
}

void FRules::StoreControls() {
    using namespace MRules;
    // A list with no selection (its stored rule is none of its items)
    // leaves its rule as it was.
    auto storeTemplate = [](ListControl& list, const std::shared_ptr<CXLookup>& lookup,
                            vb::String& rule) {
        // The list rows are 0-based and the lookup's items are 1-based, so row 0 reads item 1.
        const std::int32_t row = list.ListIndex();
        if (row < 0) return;
        const vb::String name = lookup->Item(row + 1);
        // The "(none)" item is stored back as an empty name.
        rule = name == msNone ? vb::String() : name;
    };
    auto storeValue = [](ListControl& list, std::int32_t& rule) {
        const std::int32_t row = list.ListIndex();
        // A value rule takes the selected row's item data, the number that LoadListBox attached to
        // it.
        if (row >= 0) rule = list.ItemData(row);
    };
    storeTemplate(*lstModTemplate_, MRizovar::goLookupModTemplates, gsDefaultModTemplate);
    storeValue(*lstModSeverity_, geModSeverityDefault);
    storeValue(*lstModRetry_, geModRetryDefault);
    storeTemplate(*lstProcTemplate_, MRizovar::goLookupProcTemplates, gsDefaultProcTemplate);
    storeValue(*lstSeverity_, geSeverityDefault);
    storeValue(*lstRetry_, geRetryDefault);
    storeValue(*lstTrace_, geTraceDefault);
    storeValue(*lstBoundary_, geBoundaryDefault);

    // Replace (index 1) checked gives true.
    gbTemplatePrecedence = optTemplatePrecedence[1]->isChecked();
    gbSeverityPrecedence = optSeverityPrecedence[1]->isChecked();
    gbRetryPrecedence = optRetryPrecedence[1]->isChecked();
    gbTracePrecedence = optTracePrecedence[1]->isChecked();
    gbBoundaryExpert = chkBoundaryExpert->isChecked();
    // Checked means Leave, so the flag stores the opposite.
    gbBoundaryFirewallPrecedence = !chkFirewall->isChecked();
    gbBoundaryPrecedence = chkBoundary->isChecked();
    gbLineNumberSkipData = chkSkipData->isChecked();
    gbLineNumberSkipEnd = chkSkipEnd->isChecked();
    gbLineNumberSkipShort = chkSkipShort->isChecked();
    gbSkipReadOnly = chkSkipReadOnly->isChecked();
    // The line-numbering choices come from the members that the option handlers kept, not from the
    // buttons, so an out-of-range stored choice survives.
    glLineNumberAction = mlLineNumberAction;
    glLineNumberWhat = mlLineNumberWhat;
    // Val reads the leading number of the text, so an empty box stores 0.
    glLineNumberInterval = vb::CLng(vb::Val(vb::ToAnsi(txtWhatLines->text())));
    glLineNumberSkipShortSize = vb::CLng(vb::Val(vb::ToAnsi(txtSkipShort->text())));
}

// A template is chosen: its values are worth choosing.
void FRules::EnableModuleValues() {
    const int row = lstModTemplate_->ListIndex();
    // Severity and retry are enabled only when a row is selected and its item data is above 0.
    const bool on = row >= 0 && lstModTemplate_->ItemData(row) > 0;
    for (QWidget* w :
         std::initializer_list<QWidget*>{cboModSeverity, cboModRetry, lblModSeverity, lblModRetry})
        w->setEnabled(on);
}

void FRules::EnableProcedureValues() {
    const int row = lstProcTemplate_->ListIndex();
    // Same rule as EnableModuleValues, applied to the three procedure values and their labels.
    const bool on = row >= 0 && lstProcTemplate_->ItemData(row) > 0;
    for (QWidget* w : std::initializer_list<QWidget*>{cboSeverity, cboRetry, cboTrace, lblSeverity,
                                                      lblRetry, lblTrace})
        w->setEnabled(on);
}

void FRules::EnableDefaultBoundary() {
    // The default boundary can be picked only when the Property Expert is not suggesting one.
    const bool on = !chkBoundaryExpert->isChecked();
    cboBoundary->setEnabled(on);
    lblBoundary->setEnabled(on);
}
