#include "addin/FMain.h"

#include "addin/MStartUp.h"
#include "platform/forms/Form.h"
#include "runtime/client/ErrorBlock.h"

namespace {
const char* const msModule = "FMain";
} // namespace

FMain::FMain() = default;

FMain::~FMain() {
    Unload();
}

void FMain::Load() {
    form_ = new forms::Form(QStringLiteral("FMain"));
    form_->setWindowTitle(QStringLiteral("Corvane Rizovar"));
    form_->SetClientSize(9600, 7200);
    form_->CenterOnScreen();
}

void FMain::Display(vbide::VBE* VBInst, Connect* oConnect) {
    corvane::Procedure proc(msModule, "Display");
    proc.Run([&] {
        if (!moVBInst || !form_) {
            moVBInst = VBInst;
            poConnect = oConnect;
            Load();
            if (!MStartUp::gbErrorHandlingReady) return;
        }
        ++displaying_;
        struct Shown {
            int& depth;
            ~Shown() { --depth; }
        } shown{displaying_};
        if (form_) form_->ShowModal();
    });
}

void FMain::Unload() {
    moVBInst = nullptr;
    if (!form_) return;
    forms::Form* form = form_;
    form_ = nullptr;
    form->hide();
    if (displaying_ > 0)
        form->deleteLater();
    else
        delete form;
}
