#include "runtime/ui/FAbout.h"

#include "platform/forms/Form.h"
#include "platform/forms/Geometry.h"
#include "platform/vb/Ansi.h"

#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <memory>

namespace corvane {
namespace {

// The legal warning shown under the version texts.
constexpr const char* kWarning =
    "Warning: this program is protected by copyright law. Unauthorized "
    "reproduction or distribution of this program, or any portion of it, may "
    "result in civil and criminal penalties.";

// Paints an 87 by 174 pixel gradient from top to bottom and writes the text across it turned a
// quarter turn, so it reads bottom to top starting at (55, 160).
QPixmap Picture() {
    QPixmap pm(87, 174);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, 174);
    g.setColorAt(0, QColor(20, 40, 110));
    g.setColorAt(1, QColor(120, 20, 20));
    p.fillRect(pm.rect(), g);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    f.setPointSize(11);
    p.setFont(f);
    p.translate(55, 160);
    p.rotate(-90);
    p.drawText(0, 0, QStringLiteral("Corvane"));
    return pm;
}

// Labels show their text literally and wrap inside their twip rectangle, so a long description or
// notice breaks into lines instead of being read as markup.
QLabel* PlainLabel(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    forms::Move(l, left, top, width, height);
    return l;
}

} // namespace

forms::Form* NewAboutBox(QWidget* over, const VersionData& version, const QString& warning) {
    auto* box = new forms::Form(QStringLiteral("FAbout"), over);
    forms::Form& form = *box;
    form.setWindowTitle(QStringLiteral("About Corvane"));
    form.SetBorderStyle(forms::Form::vbFixedDialog);
    // 5670 by 4425 twips of client area; every control below is placed in the same twip
    // coordinates.
    form.SetClientSize(5670, 4425);

    auto* image = new QLabel(&form);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(Picture());
    forms::Move(image, 30, 45, 1305, 2610);

    QLabel* lblVersion = PlainLabel(&form, "lblVersion", 1560, 210, 3975, 500);
    QLabel* lblLegal = PlainLabel(&form, "lblLegal", 1560, 660, 3975, 500);
    auto* frame = new QFrame(&form);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::HLine);
    frame->setFrameShadow(QFrame::Sunken);
    forms::Move(frame, 120, 2790, 5445, 75);
    QLabel* notice = PlainLabel(&form, "lblWarning", 150, 3090, 4080, 1200);

    auto* ok = new QPushButton(QStringLiteral("OK"), &form);
    ok->setObjectName(QStringLiteral("cmdOK"));
    forms::Move(ok, 4440, 3960, 1095, 345);
    // OK only hides the form; destroying it is left to whoever created it.
    QObject::connect(ok, &QPushButton::clicked, &form, &QWidget::hide);

    lblVersion->setText(vb::ToQString(version.fileDescription));
    lblLegal->setText(vb::ToQString(version.legalCopyright));
    notice->setText(warning);
    form.CenterOnScreen();
    return box;
}

void FAbout::Display(const VersionData& version, QWidget* over) {
    const std::unique_ptr<forms::Form> form(
        NewAboutBox(over, version, QString::fromLatin1(kWarning)));
    form->ShowModal();
}

} // namespace corvane
