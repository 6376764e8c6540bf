/*
 * A scroll area that keeps its text as a deque of complete lines plus one unfinished line, and
 * paints only the lines in view. Append splits on CR LF and drops the oldest lines beyond
 * kMaxChars. It then starts a 40 ms single-shot timer whose timeout updates the scroll bars,
 * scrolls to the end and repaints, and appends in between share that one refresh. The vertical
 * scroll bar counts lines; the horizontal one counts pixels.
 */
#include "runtime/ui/TextPane.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace corvane {

TextPane::TextPane(QWidget* parent) : QAbstractScrollArea(parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    refresh_.setSingleShot(true);
    refresh_.setInterval(40);
    connect(&refresh_, &QTimer::timeout, this, [this] {
        UpdateScrollBars();
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
        viewport()->update();
    });
}

void TextPane::Append(const QString& text) {
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = text.indexOf(QLatin1String("\r\n"), start);
        if (end < 0) break;
        // A line split across calls is joined. Example: Append("ab") then Append("c\r\nd") stores
        // the line "abc" and keeps "d" in partial_.
        QString line = partial_ + text.mid(start, end - start);
        partial_.clear();
        // Each line counts with its two terminator characters; the unfinished line is not counted.
        chars_ += line.size() + 2;
        longest_ = std::max(longest_, line.size());
        lines_.push_back(std::move(line));
        start = end + 2;
    }
    partial_ += text.mid(start);
    // Trimming removes whole lines from the front only, and never the unfinished line.
    while (chars_ > kMaxChars && !lines_.empty()) {
        chars_ -= lines_.front().size() + 2;
        lines_.pop_front();
    }
    if (!refresh_.isActive()) refresh_.start();
}

void TextPane::Clear() {
    lines_.clear();
    partial_.clear();
    chars_ = 0;
    longest_ = 0;
    UpdateScrollBars();
    viewport()->update();
}

QString TextPane::toPlainText() const {
    QString all;
    all.reserve(chars_);
    for (const QString& line : lines_)
        all += line + QLatin1Char('\n');
    return all + partial_;
}

void TextPane::UpdateScrollBars() {
    const QFontMetrics fm(font());
    const int lineHeight = std::max(1, fm.lineSpacing());
    const int visible = viewport()->height() / lineHeight;
    // The scroll value is the first visible line, and the maximum puts the last line at the bottom
    // of a full page.
    verticalScrollBar()->setRange(0, std::max(0, int(lines_.size()) - visible));
    verticalScrollBar()->setPageStep(std::max(1, visible));
    // The width is estimated as the longest line times the font's widest character, an upper bound
    // for proportional fonts.
    const int widest = int(longest_) * fm.maxWidth();
    horizontalScrollBar()->setRange(0, std::max(0, widest - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(fm.averageCharWidth());
}

void TextPane::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    p.setFont(font());
    p.setPen(palette().color(QPalette::Text));
    const QFontMetrics fm(font());
    const int lineHeight = std::max(1, fm.lineSpacing());
    const int first = verticalScrollBar()->value();
    const int x = 2 - horizontalScrollBar()->value();
    int y = fm.ascent();
    // Drawing stops at the first line that would start below the viewport.
    for (size_t i = first; i < lines_.size() && y - fm.ascent() < viewport()->height(); ++i) {
        p.drawText(x, y, lines_[i]);
        y += lineHeight;
    }
}

void TextPane::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void TextPane::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        UpdateScrollBars();
        viewport()->update();
    }
}

} // namespace corvane
