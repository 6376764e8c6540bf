#include "platform/forms/Form.h"

#include "platform/forms/AccessKeys.h"
#include "platform/forms/CaptionFit.h"
#include "platform/forms/Geometry.h"
#include "platform/forms/Screen.h"
#include "platform/help/ContextHelp.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>
#include <algorithm>

namespace forms {

namespace {
// A form may end after the collection, among the last things a program or
// library does at exit; it then has nothing to leave.
bool gCollectionEnded = false;

struct Collection {
    std::vector<Form*> forms;
    ~Collection() { gCollectionEnded = true; }
};

std::vector<Form*>& Loaded() {
    static Collection collection;
    return collection.forms;
}

// At a scale that is not whole, Qt tells the window manager a resize step
// of the scaled pixel and a base size of the unset one scaled (-2 at 1.5);
// a window manager that takes a base size for the least size when no least
// size is given (fluxbox) reads it unsigned and grows the window to the
// largest X allows. A window without a base size of its own gets 0.
void KeepBaseSizeSane(QWidget* window) {
    QWindow* handle = window->windowHandle();
    if (handle && !handle->baseSize().isValid()) handle->setBaseSize(QSize(0, 0));
}
} // namespace

Form::Form(const QString& name, QWidget* parent) : QDialog(parent) {
    setObjectName(name);
    Loaded().push_back(this);
    help::EnableF1Help(this);
    ResolveSharedAccessKeys(this);
}

Form::~Form() {
    if (gCollectionEnded) return;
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

void Form::SetBorderStyle(BorderStyle style, bool controlBox) {
    fixed_ = style == vbFixedDialog;
    setWindowFlags(fixed_ ? FixedDialogFlags(controlBox) : Qt::Dialog);
}

void ComeUpOver(QWidget* window, QWidget* under) {
    under = under ? under->window() : help::RaisingWindow(window);
    if (under == window) under = nullptr;
    help::BelongTo(window, under);
    // On screen it belongs to the window the help window belongs to, beside
    // help and the other dialogs: some window managers (fluxbox) bring a
    // window forward on a click only among the windows of one owner.
    QWidget* base = under ? help::BaseWindow(under) : nullptr;
    if (base == window) base = nullptr;
    if (!window->windowHandle()) window->winId(); // the native window, not yet shown
    window->windowHandle()->setTransientParent(base ? base->window()->windowHandle() : nullptr);
}

Qt::WindowFlags FixedDialogFlags(bool controlBox) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (controlBox) flags |= Qt::WindowCloseButtonHint;
    return flags;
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

// Before the window system shows the form, so that it shows at its size,
// over the window it belongs to.
void Form::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        if (!isModal())
            help::BelongTo(this, nullptr);
        else if (parentWidget())
            ComeUpOver(this, parentWidget());
        else
            ComeUpOver(this);
        if (!laysOutItself_) FitCaptions(this);
        // The window manager offers no sizing and no maximise box for a
        // window whose least and largest sizes are one.
        if (fixed_) setFixedSize(size());
        KeepBaseSizeSane(this);
    }
    QDialog::showEvent(event);
}

void Form::setVisible(bool visible) {
    if (!visible && isVisible()) KeepFrame(this);
    QDialog::setVisible(visible);
    // Hidden, a fixed dialog may be sized again by its own code.
    if (!visible && fixed_) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

void Form::reject() {
    if (!buttonsOnly_) QDialog::reject();
}

} // namespace forms
