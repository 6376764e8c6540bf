#pragma once
// What a person checks on a window on screen: it is shown and lies inside
// the screen; its main controls are shown, lie inside the window and are
// not blank; a button has a caption. Each window can also be saved to
// screenshots/ in the test's working folder for people to look at.

#include <QAbstractButton>
#include <QDir>
#include <QImage>
#include <QScreen>
#include <QSet>
#include <QWidget>
#include <gtest/gtest.h>
#include <initializer_list>

namespace testing_support {

inline void SaveScreenshot(QWidget* window, const QString& name) {
    QDir().mkpath(QStringLiteral("screenshots"));
    EXPECT_TRUE(window->grab().save(QStringLiteral("screenshots/%1.png").arg(name)));
}

// How many colours the widget shows (counting stops at 3): one means blank.
inline int Colours(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < image.height() && colours.size() < 3; ++y)
        for (int x = 0; x < image.width() && colours.size() < 3; ++x)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

inline void ExpectShown(QWidget* window, std::initializer_list<const char*> controls) {
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    const QRect screen = window->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(window->frameGeometry()))
        << "window at " << window->frameGeometry().x() << "," << window->frameGeometry().y()
        << " size " << window->frameGeometry().width() << "x" << window->frameGeometry().height();
    for (const char* name : controls) {
        SCOPED_TRACE(name);
        auto* control = window->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->isVisible());
        const QRect inWindow(control->mapTo(window, QPoint(0, 0)), control->size());
        EXPECT_FALSE(inWindow.isEmpty());
        EXPECT_TRUE(window->rect().contains(inWindow));
        EXPECT_GT(Colours(control), 1) << "blank";
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            EXPECT_FALSE(button->text().isEmpty());
        }
    }
}

} // namespace testing_support
