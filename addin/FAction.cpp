/*
 * Builds the six scope dialogs from one table. FAction's constructor looks up its Kind in kMembers
 * for the form name, caption, help topic and banner words; it draws the rotated banner, creates
 * four scope buttons plus Cancel and Help, then sizes and places the form. Display creates a fresh
 * dialog under ModalLife, enables the scope buttons from the caller's flags, and reads miResult
 * only if the dialog still exists after the modal show.
 */
#include "addin/FAction.h"

#include "platform/forms/Geometry.h"
#include "util/ui/MXHTMLHelp.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// The position all six share.
const char* const kPositionKey = "FAction";

struct Member {
    const char* name;
    const char* caption;
    std::int32_t helpContext;
    const char* banner; // the command's words on the banner
};

// Indexed by FAction::Kind, so the order here must match the enum's order.
const Member kMembers[] = {
    {"FCopySuggest", "Copy Suggested to Pending", 2000, "Copy Suggested"},
    {"FUndoPending", "Discard Pending Properties", 2000, "Discard Pending"},
    {"FApplyPending", "Apply Pending to VB Code", 2100, "Apply Pending"},
    {"FInsertLine", "Insert Line Numbers", 2100, "Insert Line Numbers"},
    {"FRemoveLine", "Remove Line Numbers", 2100, "Remove Line Numbers"},
    {"FRefreshTemplates", "Refresh Error Handlers", 2100, "Refresh Error Handlers"},
};

// Index 0 is unused, so the captions line up with button indices 1 to 4 and with the ScopeChoice
// values.
const char* const kScopeCaptions[] = {nullptr, "Current &Selection", "Current &Module",
                                      "Current &Project", "&All Projects"};

constexpr int kBannerWidth = 70;
constexpr int kBannerHeight = 170;

// A font of the family's largest pixel size, up to `largest`, in which the
// text fits `room` pixels.
QFont Fitted(const QString& text, int largest, int room, bool bold) {
    QFont font(QStringLiteral("Sans Serif"));
    font.setBold(bold);
    // Steps down one pixel at a time and stops at the first size that fits; if none fits, the loop
    // ends with size 7 still set.
    for (int size = largest; size > 6; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).horizontalAdvance(text) <= room) break;
    }
    return font;
}

// The banner: the product name in large grey letters and the command's
// words in smaller blue ones, both reading from the bottom up.
QPixmap Banner(const char* words) {
    QPixmap picture(kBannerWidth, kBannerHeight);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Moving the origin to the bottom edge and rotating by -90 degrees makes the text run upward
    // from the bottom-left corner.
    painter.translate(0, kBannerHeight);
    painter.rotate(-90); // x now runs up the picture, y across it
    // room is 158 pixels: the 170-pixel height less a 6-pixel margin at each end.
    const int room = kBannerHeight - 12;

    const QString product = QStringLiteral("Corvane");
    painter.setFont(Fitted(product, 38, room, true));
    painter.setPen(QColor(128, 128, 128));
    painter.drawText(QRect(6, 2, room, 42), Qt::AlignLeft | Qt::AlignVCenter, product);

    const QString command = QString::fromLatin1(words);
    painter.setFont(Fitted(command, 14, room, true));
    painter.setPen(QColor(0, 0, 192));
    painter.drawText(QRect(6, 44, room, 22), Qt::AlignLeft | Qt::AlignVCenter, command);
    return picture;
}

} // namespace

// Form_Load
FAction::FAction(Kind kind)
    : AddInDialog(kMembers[kind].name, kMembers[kind].caption, kMembers[kind].helpContext,
                  kPositionKey) {
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(Banner(kMembers[kind].banner));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    forms::Move(Image1, 30, 30, 1050, 2550);

    for (int i = 1; i <= 4; ++i) {
        // The buttons are 480 twips apart: button 1 has top 180 and button 4 has top 180 + 3*480 =
        // 1620.
        cmdAction[i] = Button(forms::ArrayName(QStringLiteral("cmdAction"), i), kScopeCaptions[i],
                              1200, 180 + 480 * (i - 1), 2550, 360);
        connect(cmdAction[i], &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
    }
    cmdAction[1]->setDefault(true);
    cmdCancel = Button(QStringLiteral("cmdCancel"), "Cancel", 1200, 2100, 1200, 360);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        Handler("cmdCancel_Click", [&] {
            miResult = scCancel;
            hide();
        });
    });
    cmdHelp = Button(QStringLiteral("cmdHelp"), "&Help", 2550, 2100, 1200, 360);
    connect(cmdHelp, &QPushButton::clicked, this,
            [this] { Handler("cmdHelp_Click", [&] { ShowHelp(); }); });

    Handler("Form_Load", [&] {
        DesignSize(4200, 3000);
        Place();
    });
}

void FAction::cmdAction_Click(int Index) {
    Handler("cmdAction_Click", [&] {
        // The button index becomes the ScopeChoice value returned, from 1 to 4.
        miResult = static_cast<std::int16_t>(Index);
        hide();
    });
}

ScopeChoice FAction::Display(Kind kind, bool Selection, bool bModule, bool ProjectGroup) {
    ScopeChoice result = scCancel;
    corvane::Procedure proc(kMembers[kind].name, "Display");
    proc.Run([&] {
        ModalLife<FAction> form(new FAction(kind));
        form->cmdAction[1]->setEnabled(Selection);
        form->cmdAction[2]->setEnabled(bModule);
        form->cmdAction[4]->setEnabled(ProjectGroup);
        form->cmdHelp->setEnabled(MXHTMLHelp::HelpExists());
        // If the dialog was destroyed while it was shown, result stays scCancel.
        if (form.Show()) result = static_cast<ScopeChoice>(form->miResult);
    });
    return result;
}
