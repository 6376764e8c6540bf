#pragma once
// Scroller: an append-only log pane. Lines are only ever added at the end;
// the user can read, scroll, select and copy, never edit. Text is plain text
// and never wraps (both scroll bars are always there).
//
// Contract for the host: text goes in through Add and out only through the
// selection properties; Clear empties the pane; the font properties can only
// be set. The pane counts its text the way it is read back: every line ends
// in CR LF (2 characters), and selection positions count those too. Once the
// pane holds more than 32,000 characters, the next Add first drops the
// oldest characters in blocks of 1,024 until no more than 32,000 are left,
// so a trimmed pane usually starts in the middle of an old line. Setting the
// focus on the pane focuses its text box `txtScroller`. It raises no events.

#include "platform/vb/Error.h"

#include <QElapsedTimer>
#include <QWidget>
#include <cstdint>

class QPlainTextEdit;

class Scroller : public QWidget {
    Q_OBJECT
public:
    static constexpr std::int32_t kMaxLength = 32000;
    static constexpr std::int32_t kTrimBlock = 1024;

    explicit Scroller(QWidget* parent = nullptr);

    // Appends the text and a line end; the pane scrolls to show the end.
    void Add(const vb::String& Text);
    void Clear();

    // The selection, read only: writing changes nothing.
    vb::String SelText() const;
    void SelText(const vb::String& SelText);
    std::int32_t SelLength() const;
    void SelLength(std::int32_t SelLength);
    std::int32_t SelStart() const; // 0-based
    void SelStart(std::int32_t SelStart);

    // The font of the whole pane, one attribute at a time, write only.
    void FontName(const vb::String& Font);
    void FontSize(std::int32_t Size);     // whole points
    void FontBold(std::int32_t Bold);     // bold when non-zero
    void FontItalic(std::int32_t Italic); // italic when non-zero

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void UserControl_Resize();
    void Trim();
    void Repaint();
    std::int32_t RealLength() const;
    // A position in the text box's document as the pane counts it, and the
    // document position where the pane's first `offset` characters end.
    std::int32_t ToPaneOffset(int position) const;
    int EndOfFirst(std::int32_t offset) const;

    QPlainTextEdit* txtScroller_;
    std::int32_t mlLength = 0;
    QElapsedTimer lastPaint_;
};
