#pragma once
// The tab-strip control: a row of tabs, each with a key and a caption ("&"
// marks the access key), above a framed client area. Unlike a tab widget it
// holds no pages: the form places its page controls over the client area
// and shows the page of the selected tab when Click is raised.
//
// Click is raised whenever the selected tab changes: the user picks one,
// code selects one, or adding or removing tabs moves the selection. The
// strip takes the keys of a tab strip on Windows (TabKeys.h).

#include <QWidget>

class QTabBar;

namespace forms {

class TabStrip : public QWidget {
    Q_OBJECT
public:
    explicit TabStrip(QWidget* parent = nullptr);

    // Inserts a tab at `index` (1 = first; 0 or past the end: last). A key
    // already used raises error 35602.
    void Add(int index, const QString& key, const QString& caption);
    // An unknown key raises error 35601.
    void Remove(const QString& key);
    int Count() const;
    // The key of tab `index`, 1 to Count; outside them error 35600.
    QString Key(int index) const;
    // 0 when no tab has the key.
    int IndexOf(const QString& key) const;

    // The selected tab's key; empty when there are no tabs.
    QString SelectedKey() const;
    void Select(const QString& key);

    // The area below the tabs, inside the frame, in twips in the
    // container's coordinates.
    int ClientLeft() const;
    int ClientTop() const;
    int ClientWidth() const;
    int ClientHeight() const;

signals:
    void Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Runs a change of the tabs and raises Click once when it moved the
    // selection.
    template <class Change> void Changing(Change&& change);
    QRect ClientRect() const; // pixels, in this widget

    QTabBar* bar_;
    bool changing_ = false;
};

} // namespace forms
