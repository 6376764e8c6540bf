#include "platform/forms/Form.h"

#include "platform/forms/Screen.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace forms {

namespace {
std::vector<Form*>& Loaded() {
    static std::vector<Form*> forms;
    return forms;
}
} // namespace

Form::Form(const QString& name, QWidget* parent) : QDialog(parent) {
    setObjectName(name);
    Loaded().push_back(this);
}

Form::~Form() {
    auto& forms = Loaded();
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
}

std::vector<Form*> LoadedForms() {
    return Loaded();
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
