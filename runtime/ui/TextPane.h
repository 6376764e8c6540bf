#pragma once
// A read-only pane of text lines with both scroll bars, for text that only
// ever grows at its end (the procedure trace). Appending costs the same
// however long the pane is; the pane redraws at most every few hundredths
// of a second, and only its visible lines. Beyond a large limit the oldest
// lines go, so memory stays bounded.

#include <QAbstractScrollArea>
#include <QTimer>
#include <deque>

namespace corvane {

class TextPane : public QAbstractScrollArea {
public:
    explicit TextPane(QWidget* parent = nullptr);

    // Appends `text`, whose lines end with CR LF; the view follows the end.
    void Append(const QString& text);
    void Clear();
    // Every line followed by "\n".
    QString toPlainText() const;

    static constexpr qsizetype kMaxChars = 8 * 1024 * 1024;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void UpdateScrollBars();

    std::deque<QString> lines_;
    qsizetype chars_ = 0;
    qsizetype longest_ = 0; // characters in the longest line kept
    QString partial_;       // text after the last CR LF, waiting for its end
    QTimer refresh_;        // gathers the redraws of many appends into one
};

} // namespace corvane
