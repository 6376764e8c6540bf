// Selecting a row, the in-place editors, the mouse and the keys, and the one
// place every edit passes through: the text of txtValue.
//
// A text row is edited in txtValue lying over its value. A list row keeps
// txtValue out of sight (holding the value and the keyboard focus) and
// offers cmdPopup and lstPopup, whose choice is copied into txtValue. While
// mbSelecting is set the grid is changing txtValue itself and no
// PropertyChange is raised.

#include "controls/PropertyList.h"
#include "platform/forms/Geometry.h"
#include "platform/forms/Screen.h"
#include "platform/vb/Ansi.h"
#include "runtime/client/ErrorBlock.h"
#include "util/ui/QtListControl.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QToolButton>
#include <algorithm>
#include <limits>

namespace {

const char* const msModule = "PropertyList";
constexpr int kOutOfSight = -3000;
constexpr int kEntryHeight = 195;  // twips per entry of the drop-down list
constexpr int kOpenAboveGap = 225; // an upward list ends 15 twips into its row

bool IsEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

void PropertyList::SetNameColours(int row, int back, int fore) {
    if (row < 1 || row > shown_) return; // no row, or one without widgets
    QLabel* name = rows_[row - 1].lblName;
    QPalette pal = name->palette();
    pal.setColor(QPalette::Window, forms::SysColor(back));
    pal.setColor(QPalette::WindowText, forms::SysColor(fore));
    name->setPalette(pal);
}

// Hiding the focused editor would send the focus out of the grid, and the
// arrow keys with it; the grid keeps it instead.
void PropertyList::KeepFocus() {
    if (txtValue_->hasFocus() || lstPopup_->hasFocus()) setFocus();
}

void PropertyList::SelectRow(int row) {
    corvane::Procedure proc(msModule, "SelectRow");
    proc.Run(
        [&] {
            mbSelecting = true;
            SetNameColours(mlCurrentRow, 5, 18);
            KeepFocus();
            txtValue_->hide();
            lstPopup_->hide();
            mlCurrentRow = row;
            SetNameColours(row, 13, 14);

            const PropertyRow& current = matRows[row];
            const bool shown = row >= 1 && row <= shown_;
            const int valueTop = shown ? forms::Top(rows_[row - 1].lblValue) : RowTop(row);
            const QString value =
                shown ? rows_[row - 1].lblValue->text() : vb::ToQString(current.Value);
            if (current.PropertyType == kTextRow) {
                forms::Move(txtValue_, forms::Left(txtValue_), valueTop);
                txtValue_->setText(value);
                txtValue_->setReadOnly(current.Locked);
                txtValue_->setEnabled(true);
                if (current.Locked) {
                    // The value label stays in view; the keys stay here.
                    setFocus();
                } else {
                    txtValue_->show();
                    txtValue_->setFocus();
                }
                cmdPopup_->hide();
            } else if (current.PropertyType == kListRow) {
                forms::Move(txtValue_, forms::Left(txtValue_), kOutOfSight);
                txtValue_->setText(value);
                txtValue_->setReadOnly(true);
                txtValue_->setEnabled(true);
                txtValue_->show();
                txtValue_->setFocus();
                forms::Move(cmdPopup_, forms::Left(cmdPopup_), valueTop);
                if (!current.Lookup) vb::Raise(91); // a list row without its table
                current.Lookup->LoadListBox(*popupList_, vb::ToAnsi(txtValue_->text()), -1);
                const qint64 height =
                    qint64(kEntryHeight) * lstPopup_->count() + miTwipsY2; // any number of entries
                listHeight_ = int(std::min<qint64>(height, std::numeric_limits<int>::max() / 2));
                forms::Move(lstPopup_, forms::Left(lstPopup_), forms::Top(lstPopup_),
                            forms::Width(lstPopup_), listHeight_);
                cmdPopup_->setVisible(!current.Locked);
            } else {
                cmdPopup_->hide();
            }

            lblTip_[1]->setText(current.TipId != 0 ? vb::ToQString(current.Name) : QString());
            lblTip_[1]->adjustSize();
            if (current.TipId >= 0 && current.TipId < std::int32_t(masTips.size()))
                lblTip_[2]->setText(vb::ToQString(masTips[current.TipId]));
        },
        // Also when selecting failed: the grid must go on reporting edits.
        [&] { mbSelecting = false; });
}

void PropertyList::TogglePopup() {
    corvane::Procedure proc(msModule, "TogglePopup");
    proc.Run([&] {
        if (lstPopup_->isVisible()) {
            HidePopup();
            return;
        }
        if (matRows[mlCurrentRow].PropertyType != kListRow) return;
        int top = LineBelow(mlCurrentRow);
        // A list that would run past the bottom opens above its row.
        if (top + listHeight_ > forms::ScaleHeight(this)) top = top - listHeight_ - kOpenAboveGap;
        forms::Move(lstPopup_, forms::Left(lstPopup_), top, forms::Width(lstPopup_), listHeight_);
        lstPopup_->show();
        lstPopup_->raise();
        {
            // A list view taking the focus makes its first entry current
            // when none is; only the user picks an entry.
            const QSignalBlocker quiet(lstPopup_);
            const int current = lstPopup_->currentRow();
            lstPopup_->setFocus();
            if (lstPopup_->currentRow() != current) lstPopup_->setCurrentRow(current);
        }
    });
}

// Closing the list hands the keys back to the value's text box.
void PropertyList::HidePopup() {
    lstPopup_->hide();
    if (!txtValue_->isHidden()) txtValue_->setFocus();
}

void PropertyList::RowUp() {
    corvane::Procedure proc(msModule, "RowUp");
    proc.Run([&] {
        if (mlCurrentRow > 1) SelectRow(mlCurrentRow - 1);
    });
}

void PropertyList::RowDown() {
    corvane::Procedure proc(msModule, "RowDown");
    proc.Run([&] {
        if (mlCurrentRow < int(matRows.size()) - 1) SelectRow(mlCurrentRow + 1);
    });
}

void PropertyList::txtValue_Change() {
    corvane::Procedure proc(msModule, "txtValue_Change", cvnBoundaryVB);
    proc.Run([&] {
        if (mbSelecting || mlCurrentRow < 1 || mlCurrentRow >= int(matRows.size())) return;
        if (mlCurrentRow <= shown_) rows_[mlCurrentRow - 1].lblValue->setText(txtValue_->text());
        // Copies: the handler may clear the rows these come from.
        const vb::String name = matRows[mlCurrentRow].Name;
        const vb::String value = vb::ToAnsi(txtValue_->text());
        emit PropertyChange(name, value);
    });
}

void PropertyList::lblName_MouseDown(int row) {
    corvane::Procedure proc(msModule, "lblName_MouseDown", cvnBoundaryVB);
    proc.Run([&] { SelectRow(row); });
}

void PropertyList::lblValue_MouseDown(int row, Qt::MouseButton button) {
    corvane::Procedure proc(msModule, "lblValue_MouseDown", cvnBoundaryVB);
    proc.Run([&] {
        SelectRow(row);
        if (button == Qt::RightButton) TogglePopup();
    });
}

// Steps a list row's value to the next entry, from the last to the first.
void PropertyList::lblValue_DblClick(int row) {
    corvane::Procedure proc(msModule, "lblValue_DblClick", cvnBoundaryVB);
    proc.Run([&] {
        if (row != mlCurrentRow || matRows[row].PropertyType != kListRow) return;
        const int count = lstPopup_->count();
        if (count == 0) return;
        const int next = popupList_->ListIndex() + 1;
        popupList_->ListIndex(next < count ? next : 0);
    });
}

void PropertyList::cmdPopup_MouseDown() {
    corvane::Procedure proc(msModule, "cmdPopup_MouseDown", cvnBoundaryVB);
    proc.Run([&] { TogglePopup(); });
}

void PropertyList::lstPopup_Click(int index) {
    corvane::Procedure proc(msModule, "lstPopup_Click", cvnBoundaryVB);
    proc.Run([&] {
        if (index >= 0) txtValue_->setText(lstPopup_->item(index)->text());
    });
}

bool PropertyList::lstPopup_KeyDown(int key) {
    bool handled = false;
    corvane::Procedure proc(msModule, "lstPopup_KeyDown", cvnBoundaryVB);
    proc.Run([&] {
        // The choice made stays, Escape too.
        if (IsEnter(key) || key == Qt::Key_Escape) {
            HidePopup();
            handled = true;
        }
    });
    return handled;
}

void PropertyList::lstPopup_MouseUp() {
    corvane::Procedure proc(msModule, "lstPopup_MouseUp", cvnBoundaryVB);
    proc.Run([&] { HidePopup(); });
}

// Up and Down move between rows while the list is closed; with the list
// open every key is the list's.
bool PropertyList::UserControl_KeyDown(int key) {
    bool swallowed = false;
    corvane::Procedure proc(msModule, "UserControl_KeyDown", cvnBoundaryVB);
    proc.Run([&] {
        if (lstPopup_->isVisible()) return;
        if (key == Qt::Key_Up) {
            swallowed = true;
            RowUp();
        } else if (key == Qt::Key_Down) {
            swallowed = true;
            RowDown();
        }
    });
    return swallowed;
}

void PropertyList::FocusChanged(QWidget* old, QWidget* now) {
    const auto inside = [this](QWidget* w) { return w && (w == this || isAncestorOf(w)); };
    if (!inside(old) && inside(now)) UserControl_EnterFocus();
    if (inside(old) && !inside(now)) UserControl_ExitFocus();
}

void PropertyList::UserControl_EnterFocus() {
    corvane::Procedure proc(msModule, "UserControl_EnterFocus", cvnBoundaryVB);
    proc.Run([&] { SetNameColours(mlCurrentRow, 13, 14); });
}

void PropertyList::UserControl_ExitFocus() {
    corvane::Procedure proc(msModule, "UserControl_ExitFocus", cvnBoundaryVB);
    proc.Run([&] { SetNameColours(mlCurrentRow, 15, 18); });
}

void PropertyList::keyPressEvent(QKeyEvent* event) {
    if (UserControl_KeyDown(event->key())) return;
    QWidget::keyPressEvent(event);
}

bool PropertyList::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (UserControl_KeyDown(key)) return true;
        if (watched == lstPopup_) return lstPopup_KeyDown(key);
        return false;
    }
    case QEvent::MouseButtonPress: {
        const auto button = static_cast<QMouseEvent*>(event)->button();
        if (watched == cmdPopup_) {
            cmdPopup_MouseDown();
            return false;
        }
        for (int i = 1; i <= shown_; ++i) {
            const RowDisplay& d = rows_[i - 1];
            if (watched == d.lblName) {
                lblName_MouseDown(i);
                return true;
            }
            // A disabled (locked) value takes no clicks.
            if (watched == d.lblValue && d.lblValue->isEnabled()) {
                lblValue_MouseDown(i, button);
                return true;
            }
        }
        return false;
    }
    case QEvent::MouseButtonDblClick:
        for (int i = 1; i <= shown_; ++i) {
            const RowDisplay& d = rows_[i - 1];
            if (watched == d.lblValue && d.lblValue->isEnabled()) {
                lblValue_DblClick(i);
                return true;
            }
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (watched == lstPopup_->viewport()) lstPopup_MouseUp();
        return false;
    default:
        return false;
    }
}
