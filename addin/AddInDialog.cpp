/*
 * Implements the shared dialog base: the constructor sets the title, the help context and the
 * fixed-dialog border. During loading, DesignSize must run before Place, because Place centres the
 * form using the size already set. Place then opens the per-user key, and the destructor writes
 * the position back to that key and closes it. Button builds command buttons placed in twips on
 * the form or on a given frame.
 */
#include "addin/AddInDialog.h"

#include "platform/forms/Geometry.h"
#include "platform/help/ContextHelp.h"
#include "util/AddInKey.h"
#include "util/MXRegistry.h"
#include "util/ui/MXForm.h"
#include "util/ui/MXHTMLHelp.h"

#include <QPushButton>

AddInDialog::AddInDialog(const char* name, const char* caption, std::int32_t helpContext,
                         const char* positionKey, bool traced)
    : forms::Form(QString::fromLatin1(name)), module_(name), positionKey_(positionKey),
      traced_(traced) {
    setWindowTitle(QString::fromLatin1(caption));
    help::SetHelpContextID(this, helpContext);
    SetBorderStyle(vbFixedDialog);
}

// Only a dialog whose Place ran has an open key; one destroyed before that stores nothing.
AddInDialog::~AddInDialog() {
    try {
        if (mhKey) {
            MXForm::SavePosition(this, mhKey, false);
            MXRegistry::CloseRegKey(mhKey);
        }
    } catch (...) {
        // The position is a convenience; a dialog goes whatever happens.
    }
}

void AddInDialog::DesignSize(int width, int height) {
    // Example: DesignSize(4200, 3000) gives a client area of 4080 by 2595 twips.
    SetClientSize(width - 120, height - 405);
}

void AddInDialog::Place() {
    mhKey = MXRegistry::OpenRegKey(win::HKEY_CURRENT_USER,
                                   vb::String(MXRegistry::kRizovarKey) + positionKey_,
                                   win::KEY_ALL_ACCESS);
    MXForm::Center(this);
    MXForm::RestorePosition(this, mhKey, false);
}

std::int32_t AddInDialog::HelpContextID() const {
    return help::HelpContextID(this);
}

void AddInDialog::ShowHelp() {
    MXHTMLHelp::ShowHelpTOC(HelpContextID());
}

QPushButton* AddInDialog::Button(const QString& name, const char* caption, int left, int top,
                                 int width, int height, QWidget* parent) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent ? parent : this);
    button->setObjectName(name);
    forms::Move(button, left, top, width, height);
    return button;
}
