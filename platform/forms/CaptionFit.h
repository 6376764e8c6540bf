#pragma once
// A form's design in twips was laid out for a smaller font than the
// platform's. Before a form shows, each control whose caption does not fit
// grows until it does, and the form makes room for it:
//
// - a label, check box, option button, command button or tab strip grows
//   to the right and down until its caption fits; a caption that wraps (a
//   word-wrapping label, the platform's check box) in a control designed
//   for more than one line keeps its width and grows down;
// - the contents of a frame stand below its title;
// - what lay to the right of or below a grown control moves by as much, so
//   the design's gaps stay; frames, pages and tabbed dialogs grow to hold
//   their contents, and the form grows with them, and is wide enough for
//   its title.
//
// A control that fits stays where the design put it, so fitting again
// changes nothing.

class QWidget;

namespace forms {

void FitCaptions(QWidget* form);

// The width a window needs for its whole title on the desktop's title bar,
// in pixels: the title in bold beside the bar's icon and buttons.
int TitleBarWidth(const QWidget* window);

} // namespace forms
