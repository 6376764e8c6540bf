/*
 * Runs the Custom Select dialog over a procedure list view. Display creates the form, hands it the
 * list, restores the last name pattern and fills the event list box with each distinct handler
 * kind found in the list's kind column, then shows the form modally. OK hides the form and runs
 * DoSelection, which builds a bar-delimited set of the chosen kinds and selects each row whose
 * kind is in that set or whose name matches the Like pattern; the pattern is stored afterwards.
 * The Get, Set and Let boxes are enabled only while Properties is checked.
 */
#include "addin/FSelectCustom.h"

#include "platform/forms/CheckBox.h"
#include "platform/forms/Geometry.h"
#include "platform/forms/ListView.h"
#include "platform/vb/Ansi.h"
#include "util/MXRegistry.h"
#include "util/MXString.h"
#include "util/VBLike.h"
#include "util/ui/MXHTMLHelp.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

const char* const msModule = "FSelectCustom";
// Registry value name for the last pattern, kept beside the dialog's position under PositionKey().
const char* const msPatternValue = "Custom Select Pattern";

// Names a widget and places it within its parent through forms::Move, then returns it so creation
// and layout fit in one expression.
template <class W>
W* Placed(W* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QString::fromLatin1(name));
    forms::Move(widget, left, top, width, height);
    return widget;
}

// An entry of a sorted list box, which orders its entries by their text
// with letter case ignored.
class SortedEntry : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;
    // A list box with sorting on orders its entries through this operator, so "change" comes
    // before "Click" whatever their case.
    bool operator<(const QListWidgetItem& other) const override {
        return QString::compare(text(), other.text(), Qt::CaseInsensitive) < 0;
    }
};

// Builds a check box of fixed height 300 inside `parent`, in the same units as Placed.
forms::CheckBox* Check(QWidget* parent, const char* name, const char* caption, int left, int top,
                       int width) {
    auto* box =
        new forms::CheckBox(QString::fromLatin1(caption), parent, QString::fromLatin1(name));
    forms::Move(box, left, top, width, 300);
    return box;
}

} // namespace

// Form_Load
FSelectCustom::FSelectCustom() : AddInDialog(msModule, "Custom Select", 2800, msModule) {
    DesignSize(5820, 3690); // a client area of 5700 x 3285
    Frame1 = Placed(new QGroupBox(QStringLiteral("Procedure Types"), this), "Frame1", 120, 60, 2700,
                    2070);
    chkSub = Check(Frame1, "chkSub", "Su&b Procedures", 180, 330, 2400);
    chkFunction = Check(Frame1, "chkFunction", "&Function Procedures", 180, 720, 2400);
    chkProperty = Check(Frame1, "chkProperty", "&Properties", 180, 1110, 2400);
    chkGet = Check(Frame1, "chkGet", "&Get", 480, 1530, 660);
    chkSet = Check(Frame1, "chkSet", "&Set", 1200, 1530, 660);
    chkLet = Check(Frame1, "chkLet", "&Let", 1920, 1530, 660);
    // Get, Set and Let start checked but disabled because Properties starts unchecked;
    // chkProperty_Click enables them.
    for (forms::CheckBox* box : {chkGet, chkSet, chkLet}) {
        box->setChecked(true);
        box->setEnabled(false);
    }
    Frame2 = Placed(new QGroupBox(QStringLiteral("&Event Hanlder Types"), this), "Frame2", 2940, 60,
                    2640, 2070);
    lstEvent = Placed(new QListWidget(Frame2), "lstEvent", 120, 300, 2400, 1650);
    // With sorting on, entries appear in SortedEntry order whatever order Display adds them in.
    lstEvent->setSortingEnabled(true);
    // MultiSelection lets each click toggle an entry without a modifier key, so several event
    // kinds can be chosen.
    lstEvent->setSelectionMode(QAbstractItemView::MultiSelection);
    Frame3 = Placed(new QGroupBox(QStringLiteral("Procedures Li&ke"), this), "Frame3", 120, 2190,
                    5460, 540);
    txtPattern = Placed(new QLineEdit(Frame3), "txtPattern", 120, 210, 5220, 285);
    cmdOK = Button(QStringLiteral("cmdOK"), "OK", 1950, 2820, 1110, 375);
    cmdOK->setDefault(true);
    cmdCancel = Button(QStringLiteral("cmdCancel"), "Cancel", 3180, 2820, 1110, 375);
    cmdHelp = Button(QStringLiteral("cmdHelp"), "&Help", 4410, 2820, 1170, 375);

    // Wired to clicked, so only a user click, not a call to setChecked, changes the enabled state
    // of the three property boxes.
    connect(chkProperty, &QCheckBox::clicked, this,
            [this] { Handler("chkProperty_Click", [&] { chkProperty_Click(); }); });
    connect(cmdOK, &QPushButton::clicked, this,
            [this] { Handler("cmdOK_Click", [&] { cmdOK_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this,
            [this] { Handler("cmdCancel_Click", [&] { hide(); }); });
    connect(cmdHelp, &QPushButton::clicked, this,
            [this] { Handler("cmdHelp_Click", [&] { ShowHelp(); }); });
    Place();
}

void FSelectCustom::Display(forms::ListView* ListView) {
    corvane::Procedure proc(msModule, "Display");
    proc.Run([&] {
        ModalLife<FSelectCustom> form(new FSelectCustom);
        form->moListView = ListView;
        form->cmdHelp->setEnabled(MXHTMLHelp::HelpExists());
        // The pattern starts as the stored one, or empty when none is stored.
        form->txtPattern->setText(
            vb::ToQString(MXRegistry::GetRegString(form->PositionKey(), msPatternValue, "")));
        // The events the list's procedures handle, each once.
        for (int i = 1; i <= ListView->ItemCount(); ++i) {
            // Rows are 1-based here, and sub-item 1 holds the procedure's kind.
            const QString sType = ListView->SubItem(ListView->Item(i), 1);
            const vb::String sKind = vb::ToAnsi(sType);
            // Only kinds other than Sub, Function and "Property ..." are event kinds; for rows of
            // kind "Sub", "Click", "Property Get" and "Click" the box ends up holding just
            // "Click".
            if (sKind.empty() || sKind == "Sub" || sKind == "Function" ||
                MXString::StringStarts(sKind, "Property "))
                continue;
            // The exact, case-sensitive lookup keeps each kind to one entry.
            if (form->lstEvent->findItems(sType, Qt::MatchExactly | Qt::MatchCaseSensitive)
                    .isEmpty())
                form->lstEvent->addItem(new SortedEntry(sType));
        }
        // Returns only once the form is hidden, by OK, Cancel or the close box.
        form.Show();
    });
}

// Only the enabled state changes; the three boxes keep their checks, and DoSelection ignores them
// while Properties is unchecked.
void FSelectCustom::chkProperty_Click() {
    const bool bEnabled = chkProperty->isChecked();
    for (forms::CheckBox* box : {chkLet, chkSet, chkGet})
        box->setEnabled(bEnabled);
}

void FSelectCustom::cmdOK_Click() {
    // The form is hidden before any row changes, and the pattern is stored after the selection is
    // done.
    hide();
    DoSelection();
    MXRegistry::SetRegString(PositionKey(), msPatternValue, vb::ToAnsi(txtPattern->text()));
}

void FSelectCustom::DoSelection() {
    corvane::Procedure proc(msModule, "DoSelection");
    proc.Run([&] {
        // Starting with a bar and ending every kind with one lets the test below look for
        // "|kind|", so one kind never matches part of another; with "Click" and Sub chosen the set
        // is "|Click|Sub|" and a row of kind "Sub" is found.
        vb::String sKinds = "|";
        for (int i = 0; i < lstEvent->count(); ++i) {
            if (lstEvent->item(i)->isSelected())
                sKinds += vb::ToAnsi(lstEvent->item(i)->text()) + "|";
        }
        if (chkSub->isChecked()) sKinds += "Sub|";
        if (chkFunction->isChecked()) sKinds += "Function|";
        if (chkProperty->isChecked()) {
            if (chkLet->isChecked()) sKinds += "Property Let|";
            if (chkSet->isChecked()) sKinds += "Property Set|";
            if (chkGet->isChecked()) sKinds += "Property Get|";
        }
        const vb::String sPattern = vb::ToAnsi(txtPattern->text());
        // The pattern is prepared once, outside the row loop.
        const text::LikePattern oPattern(sPattern);
        for (int i = 1; i <= moListView->ItemCount(); ++i) {
            QTreeWidgetItem* oRow = moListView->Item(i);
            bool bChosen = MXString::StringContains(
                sKinds, "|" + vb::ToAnsi(moListView->SubItem(oRow, 1)) + "|");
            // The name pattern is tried only for rows whose kind was not chosen, and an empty
            // pattern selects no row by name.
            if (!bChosen && !sPattern.empty())
                bChosen = oPattern.Matches(vb::ToAnsi(oRow->text(0)));
            // Every row is set to selected or cleared, so the previous selection is replaced, not
            // added to.
            oRow->setSelected(bChosen);
        }
    });
}
