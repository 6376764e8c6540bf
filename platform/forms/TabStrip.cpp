/*
 * Wraps a QTabBar laid across the top and keeps each tab's key in its tab data; lookups by key are
 * linear scans, and indexes are 1-based. While code changes the tabs, changing_ silences the bar's
 * currentChanged signal. Changing then raises Click only when the selected key differs, and Select
 * always raises it. Resizing keeps the bar full width at its hinted height, and painting frames
 * the client area below it.
 */
#include "platform/forms/TabStrip.h"

#include "platform/forms/Screen.h"
#include "platform/forms/TabKeys.h"
#include "platform/vb/Error.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <algorithm>

namespace forms {
namespace {

constexpr int kIndexOutOfBounds = 35600;
constexpr int kElementNotFound = 35601;
constexpr int kKeyNotUnique = 35602;
constexpr int kFrame = 2; // pixels of the client area's frame

} // namespace

TabStrip::TabStrip(QWidget* parent) : QWidget(parent), bar_(new QTabBar(this)) {
    bar_->setDrawBase(false);
    bar_->setExpanding(false);
    bar_->setUsesScrollButtons(true);
    GiveTabStripKeys(bar_);
    // Only a change the user makes raises Click here; changes made in code raise it themselves.
    connect(bar_, &QTabBar::currentChanged, this, [this] {
        if (!changing_) emit Click();
    });
}

// Compares keys, not indexes: inserting a tab before the selected one shifts its index but keeps
// its key, so no Click; removing the selected tab selects another key, so Click is raised once.
template <class Change> void TabStrip::Changing(Change&& change) {
    const QString before = SelectedKey();
    changing_ = true;
    change();
    changing_ = false;
    if (SelectedKey() != before) emit Click();
}

void TabStrip::Add(int index, const QString& key, const QString& caption) {
    if (IndexOf(key) != 0) vb::Raise(kKeyNotUnique, {}, "Key is not unique in collection");
    // With 3 tabs, index 2 inserts at position 1 (second); index 0 or 5 appends at position 3.
    const int at = index >= 1 && index <= Count() ? index - 1 : Count();
    Changing([&] {
        bar_->insertTab(at, caption);
        bar_->setTabData(at, key);
    });
}

void TabStrip::Remove(const QString& key) {
    const int index = IndexOf(key);
    if (index == 0) vb::Raise(kElementNotFound, {}, "Element not found");
    Changing([&] { bar_->removeTab(index - 1); });
}

int TabStrip::Count() const {
    return bar_->count();
}

QString TabStrip::Key(int index) const {
    if (index < 1 || index > Count()) vb::Raise(kIndexOutOfBounds, {}, "Index out of bounds");
    return bar_->tabData(index - 1).toString();
}

int TabStrip::IndexOf(const QString& key) const {
    for (int i = 0; i < bar_->count(); ++i) {
        // The first tab with the key wins; the result is one more than the bar's position.
        if (bar_->tabData(i).toString() == key) return i + 1;
    }
    return 0;
}

QString TabStrip::SelectedKey() const {
    const int current = bar_->currentIndex();
    return current < 0 ? QString() : bar_->tabData(current).toString();
}

void TabStrip::Select(const QString& key) {
    const int index = IndexOf(key);
    if (index == 0) vb::Raise(kElementNotFound, {}, "Element not found");
    // Click is raised even when that tab was already selected.
    changing_ = true;
    bar_->setCurrentIndex(index - 1);
    changing_ = false;
    emit Click();
}

QRect TabStrip::ClientRect() const {
    // Below the bar's hinted height and inset by kFrame: a 300 by 200 strip with a 24-pixel bar
    // gives a client rectangle at 2, 26, 296 wide and 172 high.
    const int top = bar_->sizeHint().height();
    return QRect(kFrame, top + kFrame, width() - 2 * kFrame, height() - top - 2 * kFrame);
}

int TabStrip::ClientLeft() const {
    // Adds the strip's own position so the result is in the container's coordinates.
    return ToTwipsX(x() + ClientRect().left());
}

int TabStrip::ClientTop() const {
    return ToTwipsY(y() + ClientRect().top());
}

int TabStrip::ClientWidth() const {
    // A strip too small for its frame reports 0 rather than a negative size.
    return ToTwipsX(std::max(0, ClientRect().width()));
}

int TabStrip::ClientHeight() const {
    return ToTwipsY(std::max(0, ClientRect().height()));
}

void TabStrip::resizeEvent(QResizeEvent*) {
    bar_->setGeometry(0, 0, width(), bar_->sizeHint().height());
}

void TabStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    // The frame sits kFrame outside the client rectangle, so it starts at the strip's left edge
    // and just below the bar.
    frame.rect = ClientRect().adjusted(-kFrame, -kFrame, kFrame, kFrame);
    frame.lineWidth = kFrame;
    frame.frameShape = QFrame::StyledPanel;
    frame.state |= QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
}

} // namespace forms
