#pragma once
// The main window's two image lists, drawn here rather than loaded.
//
// Toolbar: 18 x 18 pixel pictures in the 16 standard colours on light grey
// (RGB 192, 192, 192), keyed "Open", "Print", "Tree", "List", "Wand", "Star"
// and "Help", each also with "X" appended: the disabled look, in greys and
// white only.
//
// Projects: 16 x 16 pixel icons of the tree and both lists, keyed by the
// project type, component type and procedure kind texts ("Standard EXE",
// "Class Module", "Method", ...), the folders "Closed Folder" and "Open
// Folder", each component type and procedure kind also with "Dirty"
// appended (marked with a red star), and "Generic" for anything else.

#include <QIcon>
#include <QMap>
#include <QPixmap>
#include <QString>

namespace FMainImages {

QMap<QString, QPixmap> Toolbar();
QMap<QString, QIcon> Projects();

// The 8 x 7 pixel cross of the errors pane's close button.
QPixmap CloseCross();

} // namespace FMainImages
