#pragma once
// The services of a program with windows: the Qt Core services plus real
// message boxes. Each program installs them once in main(); libraries it
// loads use them too.

#include "platform/vb/QtServices.h"

namespace forms {

class WidgetServices : public vb::QtServices {
public:
    vb::MsgBoxResult messageBox(const vb::String& prompt, int style,
                                const vb::String& title) override;
};

} // namespace forms
