#pragma once
// The services of a program with windows: the Qt Core services plus real
// message boxes. Each program installs them once in main(); libraries it
// loads use them too. A message box belongs to the window that raised it
// (the modal window shown, else the active one): F1 in the box opens that
// window's help topic.

#include "platform/vb/QtServices.h"

namespace forms {

class WidgetServices : public vb::QtServices {
public:
    vb::MsgBoxResult messageBox(const vb::String& prompt, int style,
                                const vb::String& title) override;
};

} // namespace forms
