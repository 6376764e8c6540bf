#pragma once
// What a user does with a dialog that shows while the help window is open,
// checked as the window manager stacks the two and as clicks and keys
// reach them through the X server.

#include <QPoint>
#include <QSize>
#include <gtest/gtest.h>

class QWidget;

namespace testing_support {

class X11Desktop;

// Shows `host`, a plain window standing for the development environment's,
// over part of the screen, and waits until it has the keyboard: a modal
// window shown next comes up over it and belongs to it, as the add-in's
// main window does in the environment. False when it does not get there.
testing::AssertionResult ShowHost(X11Desktop& desktop, QWidget& host);

// `window` is shown modal and belongs to `host` as the window manager sees
// it, the add-in's main window as the environment shows it.
void ExpectShownAsTheHostShowsIt(X11Desktop& desktop, const QWidget& host, const QWidget& window);

// Moves a shown window to the top left of the screen once the window
// manager has placed it, at `size` where one is given, and waits until the
// server has it there and so and it stays so: dialogs, centred on the
// screen, then overlap a help window's right part. A failure says where the
// window stands instead.
testing::AssertionResult MoveToTopLeft(X11Desktop& desktop, QWidget& window, QSize size = {});

// With `help` open on its index pane and `dialog` just shown (modally) over
// part of it: the dialog comes up above help and has the keyboard, and
// ExpectClicksBringEitherForward holds. The dialog is left shown.
void ExpectDialogBesideHelp(X11Desktop& desktop, QWidget& help, QWidget& dialog);

// With `help` open on its index pane and `dialog` shown over part of it: a
// click on help's index filter brings help to the front and the keys typed
// then reach it; a click on the dialog brings the dialog to the front.
void ExpectClicksBringEitherForward(X11Desktop& desktop, QWidget& help, QWidget& dialog);

// A click on a part of `window` that `other` leaves uncovered, where a
// click does nothing else, brings `window` in front of `other`.
void ExpectClickBringsForward(X11Desktop& desktop, QWidget& window, const QWidget& other);

// A point of `window` that `other` leaves uncovered, where a click does
// nothing but bring the window forward: on a label, a frame or the bare
// window, mapped once the window stays where the window manager put it.
// Fails the test, and gives a point off the window, when there is none.
QPoint QuietSpotBeside(X11Desktop& desktop, QWidget& window, const QWidget& other);

// Help, just opened by F1 in `dialog`, comes up beside it: once the window
// manager has placed it, its frame lies on the work area and covers no part
// of the dialog's, as the server has both.
void ExpectHelpBeside(X11Desktop& desktop, QWidget& help, QWidget& dialog);

// Help, just opened by F1 in `dialog` where no strip beside it holds help:
// once the window manager has placed it, its frame lies on the work area
// and leaves the middle of the dialog's title bar and each of its push
// buttons uncovered, as the server has both.
void ExpectHelpLeavesTheDialogsClicks(X11Desktop& desktop, QWidget& help, QWidget& dialog);

// Waits until `window` has the keyboard, as the server and the application
// see it. A failure names which window has it instead.
testing::AssertionResult WaitForKeyboard(X11Desktop& desktop, QWidget& window);

// `help` stands above `window` once `window` has the keyboard, and still
// does a while later, when the window manager has done all it does on a
// change of the active window.
void ExpectHelpAbove(X11Desktop& desktop, const QWidget& help, QWidget& window);

// A click at `global`, a point of `window` beside `help`, gives `window`
// the keyboard and leaves `help` above it.
void ExpectClickLeavesHelpAbove(X11Desktop& desktop, const QWidget& help, QWidget& window,
                                QPoint global);

} // namespace testing_support
