#include "platform/forms/Form.h"

#include "platform/forms/Screen.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

namespace forms {

Form::Form(const QString& name, QWidget* parent) : QDialog(parent) {
    setObjectName(name);
}

void Form::ShowModal() {
    setModal(true);
    exec();
}

void Form::ShowModeless() {
    setModal(false);
    show();
    raise();
}

void Form::SetClientSize(int width, int height) {
    resize(ToPixelsX(width), ToPixelsY(height));
}

void Form::CenterOnScreen() {
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return;
    QRect frame = frameGeometry();
    frame.moveCenter(s->availableGeometry().center());
    move(frame.topLeft());
}

void Form::closeEvent(QCloseEvent* event) {
    if (buttonsOnly_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void Form::reject() {
    if (!buttonsOnly_) QDialog::reject();
}

} // namespace forms
