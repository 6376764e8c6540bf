/*
 * Measures each text in the widget's font as it is at the time of the call.
 */
#include "util/ui/WidgetSurface.h"

#include "platform/forms/Geometry.h"
#include "platform/vb/Ansi.h"

#include <QWidget>

double WidgetSurface::TextWidth(const vb::String& sText) {
    return forms::TextWidth(widget_->font(), vb::ToQString(sText));
}
