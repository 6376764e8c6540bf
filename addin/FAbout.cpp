/*
 * Shows the About box with every step guarded. Loading the notice, building the box and showing it
 * each fail on their own, leaving an empty notice or no box, and the box is deleted afterwards
 * even if showing it failed.
 */
#include "addin/FAbout.h"

#include "engine/Resources.h"
#include "platform/forms/Form.h"
#include "platform/vb/Ansi.h"
#include "platform/vb/App.h"
#include "runtime/ui/FAbout.h"

#include <QPointer>

namespace {

constexpr std::int32_t kLegalNotice = 900;

// Every step runs with its errors ignored.
template <class Step> void Ignoring(Step&& step) {
    try {
        step();
    } catch (...) {
    }
}

} // namespace

void FAbout::Display() {
    QString warning;
    Ignoring([&] { warning = vb::ToQString(LoadResString(kLegalNotice)); });
    QPointer<forms::Form> form;
    Ignoring([&] {
        form = corvane::NewAboutBox(nullptr, {vb::App().FileDescription, vb::App().LegalCopyright},
                                    warning);
    });
    Ignoring([&] {
        if (form) form->ShowModal();
    });
    delete form.data();
}
