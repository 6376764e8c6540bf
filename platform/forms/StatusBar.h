#pragma once
// The status-bar control: panels side by side from the left, each with a
// width in twips, a text and a tag, drawn as sunken fields. The form places
// the bar along its bottom edge.

#include <QString>
#include <QWidget>
#include <vector>

namespace forms {

class StatusBar : public QWidget {
public:
    explicit StatusBar(QWidget* parent = nullptr);

    // Adds a panel after the others; returns its number (from 1).
    int AddPanel(int width);
    int PanelCount() const { return static_cast<int>(panels_.size()); }

    // Panel `index`, 1 to PanelCount; outside them error 35600.
    int PanelWidth(int index) const;
    void SetPanelWidth(int index, int width);
    QString PanelText(int index) const;
    void SetPanelText(int index, const QString& text);
    QString PanelTag(int index) const;
    void SetPanelTag(int index, const QString& tag);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Panel {
        int width = 0; // twips
        QString text;
        QString tag;
    };
    Panel& At(int index);
    const Panel& At(int index) const;

    std::vector<Panel> panels_;
};

} // namespace forms
