#include "controls/Scroller.h"

#include "platform/forms/DrawingLock.h"
#include "platform/forms/Geometry.h"
#include "platform/vb/Ansi.h"
#include "runtime/client/ErrorBlock.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

const char* const msModule = "Scroller";

// Repaints at once at most this often; in between the pane is only marked
// for repainting, so appending costs the same however fast lines come.
constexpr qint64 kRepaintMs = 40;

// The text box keeps one block per line, its separator standing for the
// line's CR LF: every CR LF, and any lone CR or LF, of a text starts a line.
QString AsBlocks(const vb::String& text) {
    QString lines = vb::ToQString(text);
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines;
}

} // namespace

Scroller::Scroller(QWidget* parent) : QWidget(parent) {
    corvane::Procedure proc(msModule, "UserControl_Initialize", cvnBoundaryVB);
    proc.Run([&] {
        txtScroller_ = new QPlainTextEdit(this);
        txtScroller_->setObjectName(QStringLiteral("txtScroller"));
        txtScroller_->setReadOnly(true);
        txtScroller_->setUndoRedoEnabled(false); // an undo history would grow without end
        txtScroller_->setLineWrapMode(QPlainTextEdit::NoWrap);
        txtScroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        txtScroller_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        txtScroller_->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                              Qt::TextSelectableByKeyboard);
        // The scroll area answers every change of a scroll range with a
        // queued call that only shows or hides its bars, which are always
        // shown here. Each line changes the range, and a long batch that
        // keeps the event loop from turning would pile the calls up.
        for (QScrollBar* bar :
             {txtScroller_->horizontalScrollBar(), txtScroller_->verticalScrollBar()}) {
            QObject::disconnect(bar, SIGNAL(rangeChanged(int, int)), txtScroller_,
                                SLOT(_q_showOrHideScrollBars()));
        }
        setFocusProxy(txtScroller_);
        lastPaint_.start();
    });
}

void Scroller::Add(const vb::String& Text) {
    corvane::Procedure proc(msModule, "Add");
    proc.Run([&] {
        {
            // Without the lock, following the end would move the pane's
            // pixels on every line.
            const forms::DrawingLock lock(txtScroller_);
            if (mlLength > kMaxLength) Trim();
            QTextCursor end(txtScroller_->document());
            end.movePosition(QTextCursor::End);
            end.insertText(AsBlocks(Text) + QLatin1Char('\n'));
            txtScroller_->setTextCursor(end); // the insertion point follows, the end shows
            mlLength = RealLength();
        }
        Repaint();
    });
}

void Scroller::Clear() {
    corvane::Procedure proc(msModule, "Clear");
    proc.Run([&] {
        txtScroller_->clear();
        mlLength = 0;
    });
}

// Drops the oldest characters in blocks until no more than the cap are
// left, in one edit under one drawing lock. A cut between a CR and its LF
// takes the LF too, so the pane never starts with half a line end.
void Scroller::Trim() {
    corvane::Procedure proc(msModule, "Trim");
    proc.Run([&] {
        const std::int32_t blocks = (mlLength - kMaxLength + kTrimBlock - 1) / kTrimBlock;
        const forms::DrawingLock lock(txtScroller_);
        QTextCursor cut(txtScroller_->document());
        cut.setPosition(EndOfFirst(blocks * kTrimBlock), QTextCursor::KeepAnchor);
        cut.removeSelectedText();
        mlLength = RealLength();
    });
}

void Scroller::Repaint() {
    if (lastPaint_.elapsed() >= kRepaintMs) {
        txtScroller_->viewport()->repaint();
        lastPaint_.restart();
    } else {
        txtScroller_->viewport()->update();
    }
}

std::int32_t Scroller::RealLength() const {
    const QTextDocument* doc = txtScroller_->document();
    // Characters without the document's closing separator, plus one more
    // for each line end (a separator stands for CR LF).
    return doc->characterCount() - 1 + doc->blockCount() - 1;
}

std::int32_t Scroller::ToPaneOffset(int position) const {
    return position + txtScroller_->document()->findBlock(position).blockNumber();
}

int Scroller::EndOfFirst(std::int32_t offset) const {
    std::int32_t start = 0; // where the block starts, as the pane counts
    for (QTextBlock block = txtScroller_->document()->begin(); block.isValid();
         block = block.next()) {
        const std::int32_t lineEnd = start + block.length() - 1; // its CR
        if (offset <= lineEnd) return block.position() + (offset - start);
        if (offset == lineEnd + 1) return block.position() + block.length();
        start = lineEnd + 2;
    }
    return txtScroller_->document()->characterCount() - 1;
}

vb::String Scroller::SelText() const {
    vb::String result;
    corvane::Procedure proc(msModule, "SelText [Get]");
    proc.Run([&] {
        QString text = txtScroller_->textCursor().selectedText();
        text.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
        result = vb::ToAnsi(text);
    });
    return result;
}

void Scroller::SelText(const vb::String&) {
    corvane::Procedure proc(msModule, "SelText [Let]");
    proc.Run([] {});
}

std::int32_t Scroller::SelLength() const {
    std::int32_t result = 0;
    corvane::Procedure proc(msModule, "SelLength [Get]");
    proc.Run([&] {
        const QTextCursor cursor = txtScroller_->textCursor();
        result = ToPaneOffset(cursor.selectionEnd()) - ToPaneOffset(cursor.selectionStart());
    });
    return result;
}

void Scroller::SelLength(std::int32_t) {
    corvane::Procedure proc(msModule, "SelLength [Let]");
    proc.Run([] {});
}

std::int32_t Scroller::SelStart() const {
    std::int32_t result = 0;
    corvane::Procedure proc(msModule, "SelStart [Get]");
    proc.Run([&] { result = ToPaneOffset(txtScroller_->textCursor().selectionStart()); });
    return result;
}

void Scroller::SelStart(std::int32_t) {
    corvane::Procedure proc(msModule, "SelStart [Let]");
    proc.Run([] {});
}

void Scroller::FontName(const vb::String& Font) {
    corvane::Procedure proc(msModule, "FontName [Let]");
    proc.Run([&] {
        QFont font = txtScroller_->font();
        font.setFamily(vb::ToQString(Font));
        txtScroller_->setFont(font);
    });
}

void Scroller::FontSize(std::int32_t Size) {
    corvane::Procedure proc(msModule, "FontSize [Let]");
    proc.Run([&] {
        if (Size <= 0) vb::Raise(380); // invalid property value
        QFont font = txtScroller_->font();
        font.setPointSize(Size);
        txtScroller_->setFont(font);
    });
}

void Scroller::FontBold(std::int32_t Bold) {
    corvane::Procedure proc(msModule, "FontBold [Let]");
    proc.Run([&] {
        QFont font = txtScroller_->font();
        font.setBold(Bold != 0);
        txtScroller_->setFont(font);
    });
}

void Scroller::FontItalic(std::int32_t Italic) {
    corvane::Procedure proc(msModule, "FontItalic [Let]");
    proc.Run([&] {
        QFont font = txtScroller_->font();
        font.setItalic(Italic != 0);
        txtScroller_->setFont(font);
    });
}

void Scroller::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    UserControl_Resize();
}

void Scroller::UserControl_Resize() {
    corvane::Procedure proc(msModule, "UserControl_Resize", cvnBoundaryVB);
    proc.Run([&] {
        forms::Move(txtScroller_, 0, 0, forms::ScaleWidth(this), forms::ScaleHeight(this));
    });
}
