// The grid's rows, tip table and public members, and its fixed elements.

#include "controls/PropertyList.h"

#include "platform/forms/Geometry.h"
#include "platform/forms/Line.h"
#include "platform/forms/Screen.h"
#include "runtime/client/ErrorBlock.h"
#include "util/ui/QtListControl.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolButton>

namespace {

const char* const msModule = "PropertyList";

// Entries of the drop-down list are 195 twips high, whatever the style says,
// so that the list's height can be told from its number of entries.
class EntryHeight : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The style's width is kept and only the height is forced, converted from twips to pixels on
    // each call.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(forms::ToPixelsY(195));
        return size;
    }
};

// The drop-down button's picture: a black triangle pointing down, rows of
// 7, 5, 3 and 1 pixels centred in 13 x 13, on a transparent ground.
QPixmap DropDownArrow() {
    QPixmap picture(13, 13);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    // Row 0 is 7 pixels wide at x 3, y 5; each row below starts one pixel further right and is two
    // pixels shorter, ending with a single pixel at x 6, y 8.
    for (int row = 0; row < 4; ++row)
        p.fillRect(3 + row, 5 + row, 7 - 2 * row, 1, Qt::black);
    return picture;
}

// The grid's fixed face at 8.25 points; the tip panel's name label uses the bold variant.
QFont GridFont(bool bold) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(bold);
    return font;
}

// Copies the widget's palette, changes one role to a system colour and sets the copy back, so the
// other roles stay as they were.
void SetColour(QWidget* w, QPalette::ColorRole role, int sysColour) {
    QPalette pal = w->palette();
    pal.setColor(role, forms::SysColor(sysColour));
    w->setPalette(pal);
}

} // namespace

PropertyList::PropertyList(QWidget* parent) : QWidget(parent) {
    corvane::Procedure proc(msModule, "UserControl_Initialize", cvnBoundaryVB);
    proc.Run([&] {
        // Index 0 of the rows is a placeholder for "no row", so real rows are numbered from 1 and
        // RowCount is the size less one.
        matRows.resize(1);
        // Tip id 0 always exists, so rows added without a TipId find an empty tip.
        masTips.resize(1);
        miTwipsX = forms::TwipsPerPixelX();
        miTwipsY = forms::TwipsPerPixelY();
        // Two-pixel distances in twips, kept for the layout code.
        miTwipsX2 = 2 * miTwipsX;
        miTwipsY2 = 2 * miTwipsY;

        setFont(GridFont(false));
        setBackgroundRole(QPalette::Window);
        SetColour(this, QPalette::Window, 5);
        setAutoFillBackground(true);
        // The grid takes focus from clicks only, not from the Tab key.
        setFocusPolicy(Qt::ClickFocus);

        linVert_ = new forms::Line(this, QStringLiteral("linVert"));
        linVert_->SetBorderColor(forms::SysColor(15));
        linVert_->hide();

        for (int i = 0; i < 3; ++i) {
            lblTip_[i] = new QLabel(this);
            lblTip_[i]->setObjectName(forms::ArrayName(QStringLiteral("lblTip"), i));
            lblTip_[i]->setTextFormat(Qt::PlainText);
            lblTip_[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
        SetColour(lblTip_[0], QPalette::Window, 15); // the panel's ground
        lblTip_[0]->setAutoFillBackground(true);
        lblTip_[0]->hide();
        lblTip_[1]->setFont(GridFont(true));
        lblTip_[1]->adjustSize();
        lblTip_[2]->setWordWrap(true);

        txtValue_ = new QLineEdit(this);
        txtValue_->setObjectName(QStringLiteral("txtValue"));
        txtValue_->setFrame(false);
        txtValue_->hide();
        // Parked 1000 twips above the top, out of sight, until an edit places it.
        forms::Move(txtValue_, 0, -1000, 0, 240);
        // Every text change is passed to txtValue_Change as it is typed.
        connect(txtValue_, &QLineEdit::textChanged, this, [this] { txtValue_Change(); });

        cmdPopup_ = new QToolButton(this);
        cmdPopup_->setObjectName(QStringLiteral("cmdPopup"));
        cmdPopup_->setIcon(DropDownArrow());
        cmdPopup_->setIconSize(QSize(13, 13));
        // The button never takes the focus, so clicking it leaves the focus where it was.
        cmdPopup_->setFocusPolicy(Qt::NoFocus);
        cmdPopup_->hide();
        forms::Move(cmdPopup_, 0, -1000, 255, 240);

        lstPopup_ = new QListWidget(this);
        lstPopup_->setObjectName(QStringLiteral("lstPopup"));
        lstPopup_->setFrameShape(QFrame::Box); // one pixel all round
        lstPopup_->setLineWidth(1);
        lstPopup_->setUniformItemSizes(true);
        // Sized to hold every entry; what runs past the grid is cut off.
        lstPopup_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        lstPopup_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The delegate is owned by the list through its parent.
        lstPopup_->setItemDelegate(new EntryHeight(lstPopup_));
        lstPopup_->hide();
        popupList_ = std::make_unique<QtListControl>(lstPopup_);
        connect(lstPopup_, &QListWidget::currentRowChanged, this,
                [this](int index) { lstPopup_Click(index); });

        // Two sets of four lines, each set using the same colour order.
        const int colours[] = {16, 21, 15, 20, 16, 21, 15, 20};
        for (int i = 0; i < 8; ++i) {
            linBorder_[i] = new forms::Line(this, forms::ArrayName(QStringLiteral("linBorder"), i));
            linBorder_[i]->SetBorderColor(forms::SysColor(colours[i]));
        }

        // The grid sees every key first, and the clicks of its editors.
        for (QObject* child :
             {static_cast<QObject*>(txtValue_), static_cast<QObject*>(cmdPopup_),
              static_cast<QObject*>(lstPopup_), static_cast<QObject*>(lstPopup_->viewport())})
            child->installEventFilter(this);
        // The connection is kept so that the destructor can break it; while it lasts, focus
        // changes anywhere in the application reach FocusChanged.
        focusWatch_ = connect(qApp, &QApplication::focusChanged, this,
                              [this](QWidget* old, QWidget* now) { FocusChanged(old, now); });
    });
}

// Closing the window moves the focus; by then this grid is half gone.
PropertyList::~PropertyList() {
    disconnect(focusWatch_);
}

void PropertyList::AddRow(const vb::String& Name, const vb::String& Value, int PropertyType,
                          bool Enabled, std::shared_ptr<const CXLookup> Lookup,
                          const vb::String& Note, std::int32_t TipId) {
    corvane::Procedure proc(msModule, "AddRow");
    proc.Run([&] {
        // Locked is stored as the inverse of Enabled, and the Lookup pointer is moved into the
        // row, sharing ownership with the caller.
        matRows.push_back({Name, Value, Note, TipId, PropertyType, !Enabled, std::move(Lookup)});
    });
}

void PropertyList::AddHeading(const vb::String& Name, std::int32_t TipId) {
    corvane::Procedure proc(msModule, "AddHeading");
    // A heading is locked, has no value, note or lookup, and carries the kHeading type.
    proc.Run([&] { matRows.push_back({Name, {}, {}, TipId, kHeading, true, nullptr}); });
}

vb::String PropertyList::Tip(std::int32_t Id) const {
    vb::String result;
    corvane::Procedure proc(msModule, "Tip [Get]");
    proc.Run([&] {
        // Negative or unset ids give the empty text instead of an error.
        if (Id >= 0 && Id < std::int32_t(masTips.size())) result = masTips[Id];
    });
    return result;
}

void PropertyList::Tip(std::int32_t Id, const vb::String& Tip) {
    corvane::Procedure proc(msModule, "Tip [Let]");
    proc.Run([&] {
        // A negative id raises error 9, whereas the getter returns empty text for the same id.
        if (Id < 0) vb::Raise(9); // subscript out of range
        // Growing fills the gap with empty texts: with one entry, Id 5 resizes the table to six
        // and leaves ids 1 to 4 empty.
        if (Id >= std::int32_t(masTips.size())) masTips.resize(std::size_t(Id) + 1);
        masTips[Id] = Tip;
    });
}

int PropertyList::Row() const {
    int result = 0;
    corvane::Procedure proc(msModule, "Row [Get]");
    proc.Run([&] { result = mlCurrentRow; });
    return result;
}

void PropertyList::Row(int Row) {
    corvane::Procedure proc(msModule, "Row [Let]");
    proc.Run([&] {
        // RowCount counts real rows only, so with three rows added the values 0 to 3 pass, and 0
        // selects nothing.
        if (Row >= 0 && Row <= RowCount()) SelectRow(Row);
    });
}

int PropertyList::RowCount() const {
    int result = 0;
    corvane::Procedure proc(msModule, "RowCount [Get]");
    // The size less the placeholder at index 0, so an empty grid gives 0.
    proc.Run([&] { result = int(matRows.size()) - 1; });
    return result;
}
