#pragma once
// What a person reads on a window: every caption whole. Each label, check
// box, option button, button, frame title and tab shows all of its text
// inside its own area (a command button's clear of its edges); each shown control lies inside its
// parent, below the title of a frame; the window is wide enough for its title; no caption shows an
// access key's "&" as a character; and no separator of a menu carries text.

#include "platform/forms/CheckBox.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QWidget>
#include <gtest/gtest.h>

namespace testing_support {

namespace caption_check {

// The text marks an access key: an "&" before a letter or digit ("&&" is
// an "&" itself, and one before a space is a plain "&").
inline bool HasAccessKey(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        if (text[i + 1].isLetterOrNumber()) return true;
        if (text[i + 1] == QLatin1Char('&')) ++i;
    }
    return false;
}

inline std::string Describe(const QWidget* w) {
    QString path = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                             : w->objectName();
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
            path = p->objectName() + QLatin1Char('/') + path;
    return path.toStdString();
}

inline std::string Describe(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

// The room a check box's or option button's caption is drawn in: from the
// style's text area to the control's right edge, its whole height. The
// platform's check box wraps its caption there; Qt's do not.
inline QRect IndicatorButtonTextRoom(QAbstractButton* b) {
    QStyleOptionButton option;
    option.initFrom(b);
    option.text = b->text();
    const bool radio = qobject_cast<QRadioButton*>(b) != nullptr;
    QRect room = b->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, b);
    room.setRight(b->rect().right());
    room.setTop(0);
    room.setBottom(b->rect().bottom());
    return room;
}

inline void ExpectFits(const QWidget* w, const QString& text, const QRect& room, int flags) {
    const QRect need = w->fontMetrics().boundingRect(
        QRect(room.topLeft(), QSize(room.width(), 100000)), flags | Qt::TextShowMnemonic, text);
    EXPECT_TRUE(need.width() <= room.width() && need.height() <= room.height())
        << Describe(w) << " \"" << text.toStdString() << "\" needs " << need.width() << "x"
        << need.height() << ", has " << room.width() << "x" << room.height();
}

inline void CheckLabel(QLabel* label) {
    if (label->text().isEmpty()) return;
    // Without a buddy a label draws its "&" as a character.
    if (!label->buddy()) {
        EXPECT_FALSE(HasAccessKey(label->text()))
            << Describe(label) << " shows \"" << label->text().toStdString() << "\"";
    }
    if (label->wordWrap()) {
        EXPECT_LE(label->heightForWidth(label->width()), label->height())
            << Describe(label) << " \"" << label->text().toStdString() << "\" wraps below";
        EXPECT_LE(label->minimumSizeHint().width(), label->width())
            << Describe(label) << " \"" << label->text().toStdString() << "\" has a word too long";
    } else {
        const QSize need = label->sizeHint();
        EXPECT_TRUE(need.width() <= label->width() && need.height() <= label->height())
            << Describe(label) << " \"" << label->text().toStdString() << "\" needs "
            << need.width() << "x" << need.height() << ", has " << label->width() << "x"
            << label->height();
    }
}

inline void CheckButton(QAbstractButton* b) {
    if (b->text().isEmpty()) return;
    if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) {
        const bool wraps = dynamic_cast<forms::CheckBox*>(b) != nullptr;
        ExpectFits(b, b->text(), IndicatorButtonTextRoom(b), wraps ? Qt::TextWordWrap : 0);
        return;
    }
    QStyleOptionButton option;
    option.initFrom(b);
    option.text = b->text();
    QRect room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b);
    if (!b->icon().isNull()) room.setLeft(room.left() + b->iconSize().width() + 4);
    // Half the style's button margin clear of each side: a caption does not
    // touch its button's edges.
    const int margin = b->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, b);
    room.adjust(margin / 2, 0, -(margin - margin / 2), 0);
    ExpectFits(b, b->text(), room, 0);
}

inline QStyleOptionGroupBox GroupOption(QGroupBox* g) {
    QStyleOptionGroupBox option;
    option.initFrom(g);
    option.text = g->title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (g->isCheckable()) option.subControls |= QStyle::SC_GroupBoxCheckBox;
    return option;
}

inline void CheckGroup(QGroupBox* g) {
    if (g->title().isEmpty()) return;
    const QStyleOptionGroupBox option = GroupOption(g);
    const QRect title =
        g->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, g);
    EXPECT_TRUE(g->rect().contains(title))
        << Describe(g) << " title \"" << g->title().toStdString() << "\" at " << Describe(title)
        << " in " << Describe(g->rect());
    // The contents stand where the style puts a frame's contents: below the
    // title, inside the frame's line.
    const QRect contents =
        g->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, g);
    for (QWidget* child : g->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isVisibleTo(g) || child->isWindow()) continue;
        EXPECT_TRUE(contents.contains(child->geometry()))
            << Describe(child) << " at " << Describe(child->geometry()) << " leaves the contents "
            << Describe(contents) << " of " << Describe(g);
    }
}

inline void CheckTabs(QTabBar* bar) {
    for (int i = 0; i < bar->count(); ++i) {
        EXPECT_TRUE(bar->rect().contains(bar->tabRect(i)))
            << Describe(bar) << " tab \"" << bar->tabText(i).toStdString() << "\" at "
            << Describe(bar->tabRect(i)) << " in " << Describe(bar->rect());
    }
}

} // namespace caption_check

// The window is wide enough for its whole title: the title bar holds the
// title in bold beside an icon and three buttons, with their gaps, which on
// a desktop need about eight lines' height. A figure of the test's own, not
// the one the windows are sized by.
inline void ExpectWholeTitle(const QWidget* window) {
    QFont bold = window->font();
    bold.setBold(true);
    const QFontMetrics title(bold);
    EXPECT_LE(title.horizontalAdvance(window->windowTitle()) + 8 * title.height(), window->width())
        << "title \"" << window->windowTitle().toStdString() << "\"";
}

// Checks every shown control of `window`, and its menus, as described above.
inline void ExpectWholeCaptions(QWidget* window) {
    using namespace caption_check;
    ASSERT_NE(window, nullptr);
    SCOPED_TRACE(window->objectName().toStdString());
    EXPECT_FALSE(HasAccessKey(window->windowTitle())) << window->windowTitle().toStdString();
    ExpectWholeTitle(window);
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->isWindow()) continue;
        const QWidget* parent = w->parentWidget();
        EXPECT_TRUE(parent->rect().contains(w->geometry()))
            << Describe(w) << " at " << Describe(w->geometry()) << " outside " << Describe(parent)
            << " " << Describe(parent->rect());
        if (auto* label = qobject_cast<QLabel*>(w))
            CheckLabel(label);
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            CheckButton(button);
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            CheckGroup(group);
        else if (auto* tabs = qobject_cast<QTabBar*>(w))
            CheckTabs(tabs);
    }
    for (QAction* action : window->findChildren<QAction*>()) {
        if (action->isSeparator()) {
            EXPECT_TRUE(action->text().isEmpty())
                << action->objectName().toStdString() << " is a separator with text \""
                << action->text().toStdString() << "\"";
        }
    }
}

// The same on each page of the window: each tab of its first tab strip in
// turn, the page it had chosen again at the end.
inline void ExpectWholeCaptionsOnEveryPage(QWidget* window) {
    ASSERT_NE(window, nullptr);
    QTabBar* tabs = nullptr;
    for (QTabBar* bar : window->findChildren<QTabBar*>())
        if (bar->isVisibleTo(window) && !tabs) tabs = bar;
    if (!tabs) return ExpectWholeCaptions(window);
    const int chosen = tabs->currentIndex();
    for (int i = 0; i < tabs->count(); ++i) {
        SCOPED_TRACE(tabs->tabText(i).toStdString());
        tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
        ExpectWholeCaptions(window);
    }
    tabs->setCurrentIndex(chosen);
}

} // namespace testing_support
