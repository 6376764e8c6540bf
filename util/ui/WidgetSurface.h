#pragma once
// A window as a text-measuring surface: widths of texts in its font, in twips.

#include "util/TextSurface.h"

class QWidget;

class WidgetSurface : public TextSurface {
public:
    explicit WidgetSurface(QWidget* pWidget) : widget_(pWidget) {}
    double TextWidth(const vb::String& sText) override;

private:
    QWidget* widget_;
};
