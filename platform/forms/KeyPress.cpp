/*
 * An event filter, parented to the control, turns each key press into a KeyAscii code and passes
 * it to the handler. Tab, Enter and Escape pass untouched. Ctrl with a letter gives 1 to 26; any
 * other key gives the first byte of its text in the ANSI encoding. A handler that sets the code to
 * 0 swallows the press.
 */
#include "platform/forms/KeyPress.h"

#include "platform/vb/Ansi.h"

#include <QKeyEvent>
#include <QWidget>

namespace forms {

namespace {

class KeyPressFilter : public QObject {
public:
    KeyPressFilter(QWidget* control, KeyPressHandler handler)
        : QObject(control), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Releases and other events always pass untouched.
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            return false;
        default:
            break;
        }
        std::int16_t keyAscii = 0;
        // Ctrl held together with Alt falls through to the typed text.
        if ((key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == Qt::ControlModifier &&
            key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z) {
            // Ctrl with a letter types the control character (Ctrl+V is 22).
            keyAscii = static_cast<std::int16_t>(key->key() - Qt::Key_A + 1);
        } else {
            const vb::String typed = vb::ToAnsi(key->text());
            // Keys whose text is empty (arrows, Delete) pass on without calling the handler.
            if (typed.empty()) return false;
            // The cast keeps bytes above 127 positive: byte 0xE9 gives 233, not -23.
            keyAscii = static_cast<unsigned char>(typed[0]);
        }
        handler_(keyAscii);
        // Only 0 eats the press; a changed nonzero value does not alter what is typed.
        return keyAscii == 0;
    }

private:
    KeyPressHandler handler_;
};

} // namespace

void OnKeyPress(QWidget* control, KeyPressHandler handler) {
    // The filter is the control's child, so it is destroyed with the control.
    control->installEventFilter(new KeyPressFilter(control, std::move(handler)));
}

} // namespace forms
