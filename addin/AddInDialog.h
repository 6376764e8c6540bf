#pragma once
// What the add-in's modal dialogs share.
//
// A dialog is a form with a fixed border that keeps its position per user
// under HKCU "Software\Mirrowen\Corvane\Rizovar\" followed by a key name:
// its own form name, or one name shared by a family of dialogs. Place (the
// end of loading, once the form has its size) opens that key, centres the
// form on the screen and moves it to the stored position; the destructor
// stores the position again, however the dialog ended. The size is never
// stored.
//
// Each Display makes a new dialog and destroys it before returning
// (ModalLife below), so every display starts from the design state. A
// dialog may be closed from outside while it is shown - the error client
// hides it and queues its deletion when the add-in ends - and its Display
// then reads nothing from it once it is gone.

#include "platform/forms/Form.h"
#include "platform/forms/Screen.h"
#include "platform/registry/Registry.h"
#include "runtime/client/ErrorBlock.h"

#include <QPointer>
#include <cstdint>

class QPushButton;

class AddInDialog : public forms::Form {
public:
    // `positionKey` names the key of the stored position; `traced`: the
    // dialog's handlers report their entry and exit to the trace.
    AddInDialog(const char* name, const char* caption, std::int32_t helpContext,
                const char* positionKey, bool traced = true);
    // Form_QueryUnload: stores the position.
    ~AddInDialog() override;

    // The form's help context: its Help button's topic, and F1's where no
    // control of it has one.
    std::int32_t HelpContextID() const;

protected:
    // The form's outer size as designed, in twips. The client area gets
    // that size less the frame of a fixed dialog as designed (120 wide, 405
    // high): the frame the desktop adds is known only once a window shows.
    void DesignSize(int width, int height);
    // Form_Load's placement; called once the form has its size.
    void Place();
    // Opens the dialog's help topic; each dialog's Help button does this.
    void ShowHelp();
    // The key of the stored position, open from Place on: a dialog keeps
    // its other per-user values there too.
    win::HKEY PositionKey() const { return mhKey; }
    // A command button on the form (or on one of its frames), placed in
    // twips.
    QPushButton* Button(const QString& name, const char* caption, int left, int top, int width,
                        int height, QWidget* parent = nullptr);

    // One event handler of the dialog: the error-handling block with the VB
    // boundary, under the dialog's own module name.
    template <class Body> void Handler(const char* procedure, Body&& body) {
        corvane::Procedure proc(module_, procedure, cvnBoundaryVB, cvnSeverityNormal, cvnRetryLine,
                                "", traced_);
        proc.Run(std::forward<Body>(body));
    }

private:
    const char* module_;
    const char* positionKey_;
    bool traced_;
    win::HKEY mhKey = 0;
};

// One life of a dialog within its Display, which owns it: the dialog is
// destroyed when the life ends, whatever happened.
template <class D> class ModalLife {
public:
    explicit ModalLife(D* form) : form_(form) {}
    ~ModalLife() {
        delete form_.data();
        // An error left Display before the dialog had answered: the caller
        // is no longer waiting behind the hourglass.
        if (!answered_) forms::SetScreenMousePointer(forms::vbDefault);
    }
    ModalLife(const ModalLife&) = delete;
    ModalLife& operator=(const ModalLife&) = delete;

    // The dialog, or nullptr once it has been destroyed from outside.
    D* operator->() const { return form_.data(); }
    D* get() const { return form_.data(); }

    // Shows the dialog modally with the arrow pointer, then sets the
    // hourglass for the caller's work that follows. True when the dialog
    // still exists to be read.
    bool Show() {
        forms::SetScreenMousePointer(forms::vbDefault);
        if (form_) form_->ShowModal();
        forms::SetScreenMousePointer(forms::vbHourglass);
        answered_ = true;
        return !form_.isNull();
    }

private:
    QPointer<D> form_;
    bool answered_ = false;
};
