/*
 * Declares the control builders and the Place templates they share. All positions are in twips and
 * are converted by forms::Move. Widget classes are only forward-declared, so callers include the
 * Qt headers of the widgets they use.
 */
#pragma once
// Placing the demo's controls: each gets its control name and its place in
// twips in one call.

#include "platform/forms/Geometry.h"

#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace demo {

// Fixed heights in twips: Button uses the first; Label, Check and TextBox use the second.
inline constexpr int kButtonHeight = 375;
inline constexpr int kRowHeight = 315;

template <class W>
W* Place(W* widget, const QString& name, int left, int top, int width, int height) {
    widget->setObjectName(name);
    forms::Move(widget, left, top, width, height);
    return widget;
}

// Overload for literal names, converted from Latin-1; computed names, such as control-array names,
// use the QString form.
template <class W> W* Place(W* widget, const char* name, int left, int top, int width, int height) {
    return Place(widget, QString::fromLatin1(name), left, top, width, height);
}

QLabel* Label(QWidget* parent, const char* name, const char* caption, int left, int top, int width);
QGroupBox* Group(QWidget* parent, const char* name, const char* caption, int left, int top,
                 int width, int height);
QPushButton* Button(QWidget* parent, const char* name, const char* caption, int left, int top,
                    int width);
QCheckBox* Check(QWidget* parent, const char* name, const char* caption, int left, int top,
                 int width);
// A single-line text box.
QLineEdit* TextBox(QWidget* parent, const QString& name, const char* text, int left, int top,
                   int width);

} // namespace demo
