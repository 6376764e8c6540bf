#pragma once
// The base of every window of the system: a VB form on a QDialog.
//
// A form is loaded once and hidden rather than destroyed between uses;
// ShowModal runs a nested event loop until the form hides itself. A form may
// refuse every way of closing except its own buttons. Each time it shows,
// its controls grow to their captions (CaptionFit.h), unless the form lays
// itself out; a fixed dialog then keeps that size while it shows. F1 in a
// form opens the help topic of its focused control's help context
// (ContextHelp.h); an access key that two of its controls share always
// does the same (AccessKeys.h).

#include <QDialog>
#include <vector>

namespace forms {

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(const QString& name, QWidget* parent = nullptr);
    ~Form() override;

    // Shows the form and returns when it is hidden again.
    void ShowModal();
    void ShowModeless();

    // When set, the close box and Escape do nothing.
    void SetClosableByButtonsOnly(bool on) { buttonsOnly_ = on; }

    // The border: a sizable window, or a fixed dialog, which has no minimise
    // or maximise box and which the user cannot size (while it shows, its
    // size is the one its design and captions give it; between showings its
    // own code may size it). `controlBox`: a fixed dialog has a close box.
    enum BorderStyle : int { vbSizable = 2, vbFixedDialog = 3 };
    void SetBorderStyle(BorderStyle style, bool controlBox = true);

    // A form that places its controls itself on each resize keeps them
    // where it puts them: its captions are not fitted.
    void SetLaysOutItself(bool on) { laysOutItself_ = on; }

    // Design client size, in twips.
    void SetClientSize(int width, int height);

    void CenterOnScreen();

    // Escape lands here.
    void reject() override;
    // A form that hides keeps its frame's place for what reads it later.
    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool buttonsOnly_ = false;
    bool laysOutItself_ = false;
    bool fixed_ = false;
};

// The window flags of a fixed dialog: a title bar with, when `controlBox`,
// a close box; no minimise or maximise box. The platform's own dialogs use
// them as the forms do.
Qt::WindowFlags FixedDialogFlags(bool controlBox);

// A window about to show modally comes up over the window under it (the
// window of `under`, or else help::RaisingWindow) and belongs to it
// (help::BelongTo): F1 in a window without help of its own (a message box)
// opens that window's topic. On screen it belongs to that window's
// help::BaseWindow, as the platform's owned windows do: the window manager
// keeps it above that window, beside the help window and the other dialogs
// over it. A form does this each time it shows modally (over its parent,
// when it has one), and so do the message box, the font, file and page
// setup dialogs.
void ComeUpOver(QWidget* window, QWidget* under = nullptr);

// The forms that exist now, oldest first: the language's Forms collection.
// Each program and each library keeps its own.
std::vector<Form*> LoadedForms();

} // namespace forms
