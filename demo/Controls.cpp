/*
 * Builds each kind of control as a child of parent, so the parent owns and deletes it. Each
 * builder then passes the control through Place, which gives it its name and its geometry in
 * twips. Labels, check boxes and text boxes get the row height and buttons the button height; only
 * frames take a height from the caller.
 */
#include "demo/Controls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace demo {

QLabel* Label(QWidget* parent, const char* name, const char* caption, int left, int top,
              int width) {
    auto* label =
        Place(new QLabel(QString::fromLatin1(caption), parent), name, left, top, width, kRowHeight);
    // With plain text, a caption that looks like markup shows literally.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QGroupBox* Group(QWidget* parent, const char* name, const char* caption, int left, int top,
                 int width, int height) {
    return Place(new QGroupBox(QString::fromLatin1(caption), parent), name, left, top, width,
                 height);
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption, int left, int top,
                    int width) {
    return Place(new QPushButton(QString::fromLatin1(caption), parent), name, left, top, width,
                 kButtonHeight);
}

QCheckBox* Check(QWidget* parent, const char* name, const char* caption, int left, int top,
                 int width) {
    return Place(new QCheckBox(QString::fromLatin1(caption), parent), name, left, top, width,
                 kRowHeight);
}

QLineEdit* TextBox(QWidget* parent, const QString& name, const char* text, int left, int top,
                   int width) {
    auto* box =
        Place(new QLineEdit(QString::fromLatin1(text), parent), name, left, top, width, kRowHeight);
    box->setCursorPosition(0); // the text is read from its start
    return box;
}

} // namespace demo
