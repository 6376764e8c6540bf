// The grid's display: rows laid out in two columns with separator lines, the
// sunken border, the tip panel, and the editors parked out of sight.
//
// Every measure is in twips: px and py are one pixel (miTwipsX, miTwipsY);
// rows are 240 high with one pixel between them; the name column is as wide
// as the widest name (headings measured bold) plus 3 px; the value column
// starts 4 px after it and runs to 6 px before the right edge.

#include "controls/PropertyList.h"
#include "platform/forms/DrawingLock.h"
#include "platform/forms/Geometry.h"
#include "platform/forms/Line.h"
#include "platform/forms/Screen.h"
#include "platform/vb/Ansi.h"
#include "runtime/client/ErrorBlock.h"
#include "util/ui/QtListControl.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <algorithm>

namespace {

const char* const msModule = "PropertyList";
constexpr int kRowHeight = 240;
constexpr int kNoteOffset = 1000; // a note starts this far right of its value
constexpr int kNoteWidth = 1500;
constexpr int kButtonWidth = 255;
constexpr int kParked = -1000;      // editors wait above the visible area
constexpr int kTipTitle = 255;      // room for the tip title above the tip text
constexpr int kMinValueWidth = 300; // once the grid is resized

QLabel* RowLabel(QWidget* parent, const char* base, int row) {
    auto* label = new QLabel(parent);
    label->setObjectName(forms::ArrayName(QString::fromLatin1(base), row));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->hide();
    return label;
}

} // namespace

int PropertyList::ValueLeft() const {
    return mlNameWidth + 4 * miTwipsX;
}

int PropertyList::RowTop(int row) const {
    return (kRowHeight + miTwipsY) * (row - 1) + 3 * miTwipsY;
}

int PropertyList::LineBelow(int row) const {
    return (kRowHeight + miTwipsY) * row + miTwipsY2;
}

PropertyList::RowDisplay& PropertyList::Display(int row) {
    while (int(rows_.size()) < row) {
        const int i = int(rows_.size()) + 1;
        RowDisplay d{RowLabel(this, "lblName", i), RowLabel(this, "lblValue", i),
                     RowLabel(this, "lblNote", i),
                     new forms::Line(this, forms::ArrayName(QStringLiteral("linHorz"), i))};
        d.lblName->setAutoFillBackground(true);
        d.lblNote->setEnabled(false); // always grey
        // Clicks on a note reach the value below it.
        d.lblNote->setAttribute(Qt::WA_TransparentForMouseEvents);
        d.linHorz->SetBorderColor(forms::SysColor(15));
        d.linHorz->hide();
        d.lblName->installEventFilter(this);
        d.lblValue->installEventFilter(this);
        rows_.push_back(d);
    }
    return rows_[row - 1];
}

void PropertyList::ShowProperties() {
    corvane::Procedure proc(msModule, "ShowProperties");
    proc.Run([&] {
        const forms::DrawingLock lock(this);
        const int n = int(matRows.size()) - 1;
        const int w = forms::ScaleWidth(this);
        const int h = forms::ScaleHeight(this);

        // The name column fits the widest name; it only ever widens until
        // Clear.
        QFont measure = font();
        for (int i = 1; i <= n; ++i) {
            measure.setBold(matRows[i].PropertyType == kHeading);
            mlNameWidth =
                std::max(mlNameWidth, forms::TextWidth(measure, vb::ToQString(matRows[i].Name)));
        }
        mlNameWidth += 3 * miTwipsX;
        const int valueLeft = ValueLeft();
        const int valueWidth = std::max(w - mlNameWidth - 6 * miTwipsX, 0);

        for (int i = 1; i <= n; ++i) {
            const PropertyRow& row = matRows[i];
            RowDisplay& d = Display(i);
            QFont name = font();
            name.setBold(row.PropertyType == kHeading);
            d.lblName->setFont(name);
            d.lblName->setText(vb::ToQString(row.Name));
            SetNameColours(i, 5, 8);
            forms::Move(d.lblName, miTwipsX2, RowTop(i), mlNameWidth, kRowHeight);
            d.lblName->show();

            d.lblValue->setText(vb::ToQString(row.Value));
            forms::Move(d.lblValue, valueLeft, RowTop(i), valueWidth, kRowHeight);
            d.lblValue->setEnabled(!row.Locked);
            d.lblValue->show();

            d.lblNote->setText(vb::ToQString(row.Note));
            forms::Move(d.lblNote, valueLeft + kNoteOffset, RowTop(i), kNoteWidth, kRowHeight);
            d.lblNote->show();

            d.linHorz->SetPoints(0, LineBelow(i), w, LineBelow(i));
            d.linHorz->show();

            const int columnLine = mlNameWidth + miTwipsX2;
            linVert_->SetPoints(columnLine, 0, columnLine, LineBelow(i));
            linVert_->show();
            shown_ = i;
        }

        forms::Move(txtValue_, valueLeft, kParked, valueWidth, kRowHeight);
        forms::Move(cmdPopup_, valueLeft + valueWidth - kButtonWidth, kParked, kButtonWidth,
                    kRowHeight);
        forms::Move(lstPopup_, valueLeft - miTwipsX2, kParked, valueWidth + miTwipsX2, listHeight_);

        const int tipTop = (kRowHeight + miTwipsY) * n + 45;
        forms::Move(lblTip_[0], miTwipsX2, tipTop, std::max(w - 4 * miTwipsX, 0),
                    std::max(h - tipTop - miTwipsY2, 0));
        forms::Move(lblTip_[1], 3 * miTwipsX, tipTop + miTwipsY);
        PlaceTipText();
        lblTip_[0]->show();

        // New rows go to the top of the stack; the frame and the editors stay
        // above them.
        for (forms::Line* line : linBorder_)
            line->raise();
        txtValue_->raise();
        cmdPopup_->raise();
        lstPopup_->raise();
    });
}

void PropertyList::Clear() {
    corvane::Procedure proc(msModule, "Clear");
    proc.Run(
        [&] {
            const forms::DrawingLock lock(this);
            mbSelecting = true;
            KeepFocus();
            lstPopup_->hide();
            txtValue_->hide();
            cmdPopup_->hide();
            linVert_->hide();
            txtValue_->setText(QString());
            popupList_->Clear();
            for (int i = 1; i <= shown_; ++i) {
                RowDisplay& d = rows_[i - 1];
                for (QWidget* widget :
                     {static_cast<QWidget*>(d.lblName), static_cast<QWidget*>(d.lblValue),
                      static_cast<QWidget*>(d.lblNote), static_cast<QWidget*>(d.linHorz)})
                    widget->hide();
            }
            shown_ = 0;
            lblTip_[0]->hide();
            lblTip_[1]->clear();
            lblTip_[1]->adjustSize();
            lblTip_[2]->clear();
            matRows.resize(1);
            mlNameWidth = 0;
            mlCurrentRow = 0;
        },
        [&] { mbSelecting = false; });
}

void PropertyList::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    UserControl_Resize();
}

// Only the value column and the right ends follow the width; names, notes,
// row tops, the column line and the editors' tops stay.
void PropertyList::UserControl_Resize() {
    corvane::Procedure proc(msModule, "UserControl_Resize", cvnBoundaryVB);
    proc.Run([&] {
        const int w = forms::ScaleWidth(this);
        const int h = forms::ScaleHeight(this);
        const int valueLeft = ValueLeft();
        const int valueWidth = std::max(w - mlNameWidth - 6 * miTwipsX, kMinValueWidth);

        // Only rows laid out so far have widgets.
        for (int i = 1; i <= shown_; ++i) {
            RowDisplay& d = rows_[i - 1];
            forms::Move(d.lblValue, forms::Left(d.lblValue), forms::Top(d.lblValue), valueWidth,
                        kRowHeight);
            d.linHorz->SetPoints(d.linHorz->X1(), d.linHorz->Y1(), w, d.linHorz->Y2());
        }
        forms::Move(txtValue_, forms::Left(txtValue_), forms::Top(txtValue_), valueWidth,
                    kRowHeight);
        forms::Move(cmdPopup_, valueLeft + valueWidth - kButtonWidth, forms::Top(cmdPopup_),
                    kButtonWidth, kRowHeight);
        forms::Move(lstPopup_, forms::Left(lstPopup_), forms::Top(lstPopup_),
                    valueWidth + miTwipsX2, listHeight_);
        PlaceBorder(w, h);

        const int tipTop = forms::Top(lblTip_[0]);
        forms::Move(lblTip_[0], forms::Left(lblTip_[0]), tipTop, std::max(w - 4 * miTwipsX, 0),
                    std::max(h - tipTop - miTwipsY2, 0));
        PlaceTipText();
    });
}

// The tip text fills the panel below the title.
void PropertyList::PlaceTipText() {
    forms::Move(lblTip_[2], 3 * miTwipsX, forms::Top(lblTip_[0]) + kTipTitle,
                std::max(forms::Width(lblTip_[0]) - miTwipsX2, 0),
                std::max(forms::Height(lblTip_[0]) - kTipTitle, 0));
}

// Two pixels sunken: shadows outside and dark shadows inside on the left and
// top, highlights outside and button face inside on the right and bottom.
void PropertyList::PlaceBorder(int w, int h) {
    const int px = miTwipsX, py = miTwipsY;
    linBorder_[0]->SetPoints(0, 0, 0, h - py);
    linBorder_[1]->SetPoints(px, py, px, h - miTwipsY2);
    linBorder_[4]->SetPoints(px, 0, w - px, 0);
    linBorder_[5]->SetPoints(px, py, w - miTwipsX2, py);
    linBorder_[3]->SetPoints(w - px, 0, w - px, h - py);
    linBorder_[2]->SetPoints(w - miTwipsX2, py, w - miTwipsX2, h - miTwipsY2);
    linBorder_[7]->SetPoints(0, h - py, w, h - py);
    linBorder_[6]->SetPoints(px, h - miTwipsY2, w - px, h - miTwipsY2);
}
