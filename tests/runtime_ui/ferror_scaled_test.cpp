// The error dialog at 120 dpi, drawn at a device pixel ratio of 1.25: the
// frames of its text boxes are drawn whole. At that ratio Qt drops a box's
// left or top frame line when its corner falls half-way into a device pixel.

#include "forms/QtApp.h"
#include "runtime/ui/FError.h"
#include "runtime_ui/FakeOwner.h"
#include "support/ScriptedServices.h"
#include "support/TempDir.h"

#include <QImage>
#include <QPlainTextEdit>
#include <QPoint>
#include <QPushButton>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(FErrorScaled, TextBoxFramesAreDrawnWhole) {
    // The ratio is fixed when the application starts; each test runs alone.
    qputenv("QT_SCALE_FACTOR", "1.25");
    TestApp();
    testing_support::TempRegistry registry;
    testing_support::ScriptedServices services;
    FakeOwner owner;
    owner.allowRemarks = true;

    corvane::FError dialog(&owner, {"Corvane 3.1", "Copyright"});
    bool checked = false;
    QTimer::singleShot(0, &dialog, [&] {
        const qreal ratio = dialog.devicePixelRatioF();
        ASSERT_DOUBLE_EQ(ratio, 1.25);
        const QImage image = dialog.grab().toImage();
        for (const char* name : {"txtError", "txtRemarks"}) {
            SCOPED_TRACE(name);
            const auto* box = dialog.findChild<QPlainTextEdit*>(name);
            ASSERT_NE(box, nullptr);
            const QPointF at = QPointF(box->mapTo(&dialog, QPoint())) * ratio;
            EXPECT_DOUBLE_EQ(at.x(), std::round(at.x()));
            EXPECT_DOUBLE_EQ(at.y(), std::round(at.y()));
            // Across each edge, a line of its own between the frame's
            // surroundings and the box's inside (a few device pixels in,
            // where the document margin leaves it blank).
            const int left = int(std::floor(at.x())), top = int(std::floor(at.y()));
            const int midY = top + qRound(box->height() * ratio / 2);
            const int midX = left + qRound(box->width() * ratio / 2);
            const auto lineAt = [&](QPoint from, QPoint step) {
                const QRgb outside = image.pixel(from - 3 * step);
                const QRgb inside = image.pixel(from + 4 * step);
                for (int i = -1; i <= 2; ++i) {
                    const QRgb c = image.pixel(from + i * step);
                    if (c != outside && c != inside) return true;
                }
                return false;
            };
            EXPECT_TRUE(lineAt({left, midY}, {1, 0})) << "left frame line";
            EXPECT_TRUE(lineAt({midX, top}, {0, 1})) << "top frame line";
        }
        checked = true;
        dialog.findChild<QPushButton*>("cmdButton(1)")->click();
    });
    std::int16_t result = 0;
    vb::String remarks;
    dialog.Display("CorvaneDemo", "Division by zero", "", "", true, true, result, remarks, false);
    EXPECT_TRUE(checked);
}

} // namespace
