#pragma once
// The platform's CheckBox control: its caption wraps within the control's
// width, as a long question beside a check box does on the platform, and a
// click anywhere on the control toggles it.

#include <QCheckBox>

namespace forms {

class CheckBox : public QCheckBox {
public:
    CheckBox(const QString& caption, QWidget* parent, const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};

} // namespace forms
