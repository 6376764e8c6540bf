// The Options and Custom tabs: each control sets the runtime library's
// matching option (or the error client's) at once, so the next
// demonstration shows its effect.

#include "demo/CErrorClient.h"
#include "demo/Controls.h"
#include "demo/FDemo.h"
#include "demo/MMain.h"
#include "platform/forms/Geometry.h"
#include "platform/forms/KeyPress.h"
#include "platform/forms/Screen.h"
#include "platform/help/ContextHelp.h"
#include "platform/vb/Ansi.h"
#include "platform/vb/Number.h"
#include "runtime/client/ErrorBlock.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyleOptionButton>

namespace {

vb::String TextOf(const QLineEdit* box) {
    return vb::ToAnsi(box->text());
}

// A check box's caption may leave a gap of blanks for a text box: where
// the gap begins, in the container's twips, after the text `before`.
int GapLeft(const QCheckBox* check, const QString& before) {
    QStyleOptionButton option;
    option.initFrom(check);
    option.rect = check->rect();
    const int text =
        check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check).left();
    const int width = check->fontMetrics().horizontalAdvance(before + QLatin1Char(' '));
    return forms::Left(check) + forms::ToTwipsX(text + width);
}

} // namespace

void FDemo::BuildOptionsTab(QWidget* page) {
    chkAllowRetry = demo::Check(page, "chkAllowRetry", "Allow Retry", 240, 240, 4575);
    chkAutoRetry =
        demo::Check(page, "chkAutoRetry", "Automatic Retry Every          Seconds", 240, 660, 4575);
    txtRetry =
        demo::TextBox(page, QStringLiteral("txtRetry"), "20",
                      GapLeft(chkAutoRetry, QStringLiteral("Automatic Retry Every")), 645, 435);
    txtRetry->setMaxLength(2);
    chkMsgBox = demo::Check(page, "chkMsgBox", "Use Message Box", 240, 1080, 4575);
    chkReplacement =
        demo::Check(page, "chkReplacement", "Use Replacement Dialogue", 240, 1500, 4575);
    chkRemarks = demo::Check(page, "chkRemarks", "Allow User Remarks", 240, 1920, 4575);
    chkTrace = demo::Check(page, "chkTrace", "Show Trace Window", 240, 2340, 4575);
    chkCustom = demo::Check(page, "chkCustom", "Show Custom Action Buttons", 240, 2760, 4575);

    chkAllowRetry->setChecked(true);
    txtRetry->setEnabled(false);
    // The box shows whether tracing is on, as the command line (or the
    // program's stored settings) left it.
    chkTrace->setChecked(goErrorHandler && goErrorHandler->Trace());

    for (QWidget* retry : {static_cast<QWidget*>(chkAllowRetry),
                           static_cast<QWidget*>(chkAutoRetry), static_cast<QWidget*>(txtRetry)})
        help::SetHelpContextID(retry, 9190);
    help::SetHelpContextID(chkReplacement, 9150);
    help::SetHelpContextID(chkMsgBox, 9160);
    help::SetHelpContextID(chkRemarks, 9170);
    help::SetHelpContextID(chkCustom, 9180);
    help::SetHelpContextID(chkTrace, 9200);

    connect(chkAllowRetry, &QCheckBox::toggled, this, [this](bool set) {
        UpdateOptionStates();
        goErrorHandler->SetAllowRetry(set);
    });
    connect(chkAutoRetry, &QCheckBox::toggled, this, [this](bool set) {
        UpdateOptionStates();
        goErrorHandler->SetAutoRetry(set);
    });
    connect(chkMsgBox, &QCheckBox::toggled, this, [this](bool set) {
        UpdateOptionStates();
        goErrorHandler->SetUseMessageBox(set);
    });
    connect(chkReplacement, &QCheckBox::toggled, this, [this](bool set) {
        UpdateOptionStates();
        MMain::goErrorClient->pbReplacementDialog = set;
    });
    connect(chkRemarks, &QCheckBox::toggled, this,
            [](bool set) { goErrorHandler->SetAllowRemarks(set); });
    connect(chkTrace, &QCheckBox::toggled, this, [](bool set) { goErrorHandler->SetTrace(set); });
    connect(chkCustom, &QCheckBox::toggled, this, [this] { chkCustom_Click(); });
    connect(txtRetry, &QLineEdit::textChanged, this, [this] { txtRetry_Change(); });
    forms::OnKeyPress(txtRetry, [](std::int16_t& KeyAscii) {
        if (KeyAscii != 8 && (KeyAscii < '0' || KeyAscii > '9')) KeyAscii = 0;
    });
}

void FDemo::BuildCustomTab(QWidget* page) {
    demo::Label(page, "Label6", "Caption", 1680, 240, 2160);
    demo::Label(page, "Label7", "ToolTip", 3960, 240, 3240);
    demo::Label(page, "Label1", "Frame Caption", 240, 660, 1320);
    txtCustomTitle = demo::TextBox(page, QStringLiteral("txtCustomTitle"),
                                   "XYZ Corporation Custom Actions", 1680, 630, 5520);
    help::SetHelpContextID(txtCustomTitle, 9180);
    connect(txtCustomTitle, &QLineEdit::textChanged, this,
            [this] { goErrorHandler->SetCustomFrameCaption(TextOf(txtCustomTitle)); });

    const struct {
        const char* label;
        const char* caption;
        const char* toolTip;
    } rows[] = {
        {"Button 1", "Email", "Email a Problem Report"},
        {"Button 2", "Internet", "Submit Problem Report on Internet"},
        {"Button 3", "XYZ Help Desk", "Submit Problem Report to XYZ Help Desk System"},
    };
    for (std::int16_t index = 1; index <= 3; ++index) {
        const auto& row = rows[index - 1];
        const int top = 630 + 420 * index;
        const std::string labelName = "Label" + std::to_string(index + 1);
        demo::Label(page, labelName.c_str(), row.label, 240, top + 30, 1320);
        txtCustom[index] = demo::TextBox(page, forms::ArrayName(QStringLiteral("txtCustom"), index),
                                         row.caption, 1680, top, 2160);
        txtToolTip[index] =
            demo::TextBox(page, forms::ArrayName(QStringLiteral("txtToolTip"), index), row.toolTip,
                          3960, top, 3240);
        help::SetHelpContextID(txtCustom[index], 9180);
        help::SetHelpContextID(txtToolTip[index], 9180);
        connect(txtCustom[index], &QLineEdit::textChanged, this, [this, index] {
            goErrorHandler->SetCustomCaption(index, TextOf(txtCustom[index]));
        });
        connect(txtToolTip[index], &QLineEdit::textChanged, this, [this, index] {
            goErrorHandler->SetCustomToolTip(index, TextOf(txtToolTip[index]));
        });
    }
}

// Greys the options that the chosen dialog does not offer; their values
// stay as they are in the library.
void FDemo::UpdateOptionStates() {
    const bool messageBox = chkMsgBox->checkState() == Qt::Checked;
    const bool replacement = chkReplacement->checkState() == Qt::Checked;
    const bool free = !messageBox && !replacement;
    chkMsgBox->setEnabled(!replacement);
    chkRemarks->setEnabled(free);
    chkAllowRetry->setEnabled(free);
    chkAutoRetry->setEnabled(free && chkAllowRetry->isChecked());
    txtRetry->setEnabled(free && chkAllowRetry->isChecked() && chkAutoRetry->isChecked());
    chkCustom->setEnabled(free);
}

void FDemo::chkCustom_Click() {
    goErrorHandler->SetCustomFrameCaption(TextOf(txtCustomTitle));
    for (std::int16_t index = 1; index <= 3; ++index)
        goErrorHandler->SetCustomCaption(index, TextOf(txtCustom[index]));
    for (std::int16_t index = 1; index <= 3; ++index)
        goErrorHandler->SetCustomToolTip(index, TextOf(txtToolTip[index]));
    goErrorHandler->SetShowCustom(chkCustom->isChecked());
}

void FDemo::txtRetry_Change() {
    goErrorHandler->SetRetryInterval(vb::CInt(vb::Val(TextOf(txtRetry))));
}
