#pragma once
// PropertyList: the add-in's property grid. Named values in rows, one row
// per property, grouped under bold heading rows; each row shows its name, its
// value and an optional grey note. Below the rows a tip panel shows the
// selected row's name and its tip. Values are edited in place: typed into a
// text row, or picked from the drop-down list of a list row.
//
// Contract for the host:
// - Once after creating the grid: Tip(Id, Tip) for every tip text.
// - For every display: Clear; AddHeading and AddRow in display order;
//   ShowProperties; then, optionally, Row(n) to select a row. Read Row()
//   before a rebuild to select the same row again afterwards.
// - Every edit is reported by PropertyChange(Name, Value) and nothing else:
//   the grid stores no edited value (rows keep the value they were added
//   with). The handler may rebuild the grid (Clear ... Row) before it
//   returns; the grid does nothing after emitting. The grid's own clearing
//   and selecting never emit.
// - Row(n) with n outside 0 .. RowCount is ignored; Row(0) selects nothing.
//   Tip(Id) beyond the table is the empty text.
// - Texts are plain text, Windows-1252 as everywhere. The grid has no scroll
//   bar: rows beyond its height are cut off.
//
// Children carry the control names: lblName(i), lblValue(i), lblNote(i) and
// linHorz(i) for row i, linVert, linBorder(0) to linBorder(7), lblTip(0) to
// lblTip(2), and the editors txtValue, cmdPopup and lstPopup. Row widgets
// are kept for reuse rather than destroyed, so a rebuild from inside an
// event of one of them is safe.

#include "platform/vb/Error.h"
#include "util/CXLookup.h"

#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;
class QtListControl;
namespace forms {
class Line;
}

class PropertyList : public QWidget {
    Q_OBJECT
public:
    // PropertyRowType: any other value is a row without an editor.
    static constexpr int kTextRow = 1;
    static constexpr int kListRow = 2;
    static constexpr int kHeading = 999;

    explicit PropertyList(QWidget* parent = nullptr);
    ~PropertyList() override;

    // Appends a row, shown by the next ShowProperties. A list row picks its
    // values from Lookup, which the grid keeps until Clear.
    void AddRow(const vb::String& Name, const vb::String& Value, int PropertyType, bool Enabled,
                std::shared_ptr<const CXLookup> Lookup, const vb::String& Note = {},
                std::int32_t TipId = 0);
    // Appends a bold heading row: no value, never editable.
    void AddHeading(const vb::String& Name, std::int32_t TipId = 0);
    // Lays out every row added since Clear and shows the tip panel; selects
    // no row.
    void ShowProperties();
    // Removes every row and empties the tip panel; the tip texts stay.
    void Clear();

    vb::String Tip(std::int32_t Id) const;
    // Grows the table up to Id when needed, new entries empty.
    void Tip(std::int32_t Id, const vb::String& Tip);

    int Row() const; // the selected row, 0 when none
    void Row(int Row);
    int RowCount() const;

signals:
    void PropertyChange(const vb::String& Name, const vb::String& Value);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct PropertyRow {
        vb::String Name;
        vb::String Value;
        vb::String Note;
        std::int32_t TipId = 0;
        int PropertyType = 0;
        bool Locked = false;
        std::shared_ptr<const CXLookup> Lookup;
    };
    // The widgets that show one row; made once per row index and reused.
    struct RowDisplay {
        QLabel* lblName;
        QLabel* lblValue;
        QLabel* lblNote;
        forms::Line* linHorz;
    };

    // Layout (PropertyListLayout.cpp).
    void UserControl_Resize();
    RowDisplay& Display(int row);
    void PlaceBorder(int width, int height);
    void PlaceTipText();
    int ValueLeft() const;
    int RowTop(int row) const;
    int LineBelow(int row) const;

    // Selection and editing (PropertyListEditing.cpp).
    void SelectRow(int row);
    void TogglePopup();
    void HidePopup();
    void KeepFocus();
    void RowUp();
    void RowDown();
    void SetNameColours(int row, int back, int fore);
    bool UserControl_KeyDown(int key);
    void UserControl_EnterFocus();
    void UserControl_ExitFocus();
    void FocusChanged(QWidget* old, QWidget* now);
    void lblName_MouseDown(int row);
    void lblValue_MouseDown(int row, Qt::MouseButton button);
    void lblValue_DblClick(int row);
    void cmdPopup_MouseDown();
    void lstPopup_Click(int index);
    bool lstPopup_KeyDown(int key);
    void lstPopup_MouseUp();
    void txtValue_Change();

    std::vector<PropertyRow> matRows; // [0] is the empty "no row"
    std::vector<vb::String> masTips;  // by tip id; [0] exists
    int mlNameWidth = 0;              // twips
    int mlCurrentRow = 0;
    bool mbSelecting = false;
    int miTwipsX, miTwipsY, miTwipsX2, miTwipsY2;

    std::vector<RowDisplay> rows_; // rows_[i - 1] shows row i
    int shown_ = 0;                // rows laid out since the last Clear
    int listHeight_ = 0;           // of lstPopup, twips

    std::array<forms::Line*, 8> linBorder_;
    forms::Line* linVert_;
    std::array<QLabel*, 3> lblTip_;
    QLineEdit* txtValue_;
    QToolButton* cmdPopup_;
    QListWidget* lstPopup_;
    std::unique_ptr<QtListControl> popupList_;
    QMetaObject::Connection focusWatch_;
};
