#pragma once
// Keeps a window (the program's help window) usable beside the program's
// modal dialogs without ever standing above one.
//
// Qt gives mouse and keyboard only to the modal dialog shown and to the
// windows that belong to it (its transients); a window manager keeps a
// window above the one it was marked as belonging to when it was mapped.
// So while a dialog is shown the window belongs to that dialog on Qt's
// side only: it keeps taking input, and on screen it keeps the owner it
// was mapped with (or none). A dialog that shows while the window is on
// screen comes up above it and takes the keyboard; a click on either
// brings that one to the front, as between any two windows. A dialog that
// closes while the program has the keyboard outside the window gives it
// back to the window the dialog came up over.
//
// On screen the window belongs to its owner, and stays above it, when the
// owner is a window the user sizes (a program's main window); beside a
// dialog of a fixed size it stands on its own, so that a click brings
// either forward. An owner that is modal loses its modal mark with the
// window manager (ModalMark.h), which would otherwise put the window under
// it on the next click; the owner has it back once the window is hidden
// or gone. A click on the window or on the dialog it stands beside raises
// that one, whatever the window manager did with the click.

#include <QObject>
#include <QPointer>
#include <QWindow>

class QWidget;

namespace help {

class BesideDialogs : public QObject {
public:
    // Watches `window`, a top-level window, for as long as it exists.
    explicit BesideDialogs(QWidget* window);
    ~BesideDialogs() override;

    // Shows the window, mapped as its owner's, lets the modal dialog shown
    // (if any) leave it its input, and brings it to the front.
    void Present();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Blocked();
    void Join(QWidget* dialog);
    void Leave(bool handBack);
    void BringUpOnceMapped(QWidget* dialog);
    void BringForward(QWidget* window);
    void SetTransientParent(QWindow* parent);
    void StandOnOwner();
    void RestoreOwnersMark();
    QWindow* OwnerWindow() const;

    QWidget* window_;
    bool blocked_ = false;         // Qt's modality blocks the window now
    QPointer<QWidget> dialog_;     // the modal dialog the window belongs to
    QPointer<QWidget> bringingUp_; // a dialog to bring to the front once mapped
    QPointer<QWindow> unmarked_;   // the owner whose modal mark was dropped
};

} // namespace help
