#pragma once
// Checks a child widget's place against a layout written in twips: the
// forms layer turns each twip value into pixels on its own, so the expected
// pixel rectangle is built the same way.

#include "platform/forms/Line.h"
#include "platform/forms/Screen.h"

#include <QRect>
#include <QWidget>

inline QRect PixelsOf(int left, int top, int width, int height) {
    return {forms::ToPixelsX(left), forms::ToPixelsY(top), forms::ToPixelsX(width),
            forms::ToPixelsY(height)};
}

// A line's two ends, in twips.
inline QRect EndsOf(const forms::Line* line) {
    return {QPoint(line->X1(), line->Y1()), QPoint(line->X2(), line->Y2())};
}
inline QRect Ends(int x1, int y1, int x2, int y2) {
    return {QPoint(x1, y1), QPoint(x2, y2)};
}
