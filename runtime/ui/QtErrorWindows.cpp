/*
 * Adapts the Qt forms to the handler's window interfaces. The factory makes one error-dialog
 * adapter and one diagnostics adapter per call. The error adapter owns both an owner view of the
 * handler and the FError form that points at it, and it passes Display through unchanged. The
 * diagnostics adapter passes each call to an FDiags and swallows any exception it throws.
 */
#include "runtime/ui/QtErrorWindows.h"

#include "runtime/CErrorHandler.h"
#include "runtime/ui/ErrorDialogOwner.h"
#include "runtime/ui/FDiags.h"
#include "runtime/ui/FError.h"

namespace corvane {
namespace {

// The handler as its error dialog sees it.
class HandlerAsOwner : public ErrorDialogOwner {
public:
    // Each query is passed to the handler at call time, so the dialog reads the settings current
    // when it is shown.
    explicit HandlerAsOwner(CErrorHandler& handler) : h_(handler) {}

    bool AllowRetry() override { return h_.AllowRetry(); }
    bool AutoRetry() override { return h_.AutoRetry(); }
    std::int16_t RetryInterval() override { return h_.RetryInterval(); }
    bool AllowRemarks() override { return h_.AllowRemarks(); }
    bool ShowCustom() override { return h_.ShowCustom(); }
    vb::String CustomFrameCaption() override { return h_.CustomFrameCaption(); }
    vb::String CustomCaption(std::int16_t i) override { return h_.CustomCaption(i); }
    vb::String CustomToolTip(std::int16_t i) override { return h_.CustomToolTip(i); }
    void CallCustomClick(std::int16_t i) override { h_.CallCustomClick(i); }
    void ReportInternalError(const vb::String& m, const vb::String& p,
                             const vb::ErrObject& e) override {
        h_.ReportInternalError(m, p, e);
    }

private:
    CErrorHandler& h_;
};

class ErrorDialogAdapter : public IErrorDialog {
public:
    ErrorDialogAdapter(CErrorHandler& handler, const VersionData& version)
        : owner_(handler), form_(&owner_, version) {}

    void Display(vb::String& component, vb::String& text, vb::String& suggestion, vb::String& notes,
                 bool& allowRetry, bool& allowCancel, std::int16_t& result, vb::String& remarks,
                 bool& useMessageBox) override {
        form_.Display(component, text, suggestion, notes, allowRetry, allowCancel, result, remarks,
                      useMessageBox);
    }

private:
    // owner_ is declared before form_, so it is built first and outlives the form that holds its
    // address.
    HandlerAsOwner owner_;
    FError form_;
};

class DiagsAdapter : public IDiagsWindow {
public:
    void SetComponentName(const vb::String& name) override { form_.ComponentName = name; }
    void Display() override {
        Quietly([&] { form_.Display(); });
    }
    void Hide() override {
        Quietly([&] { form_.Hide(); });
    }
    void AddTrace(const vb::String& trace) override {
        Quietly([&] { form_.AddTrace(trace); });
    }
    void AddDiags(const vb::String& diags, bool bNew) override {
        Quietly([&] { form_.AddDiags(diags, bNew); });
    }

private:
    // Catches everything, so a failing trace window never stops the handler that is reporting an
    // error.
    template <class F> static void Quietly(F&& f) {
        try {
            f();
        } catch (...) {
            // The trace window's failures are its own.
        }
    }
    FDiags form_;
};

} // namespace

std::unique_ptr<IErrorDialog> QtErrorWindows::CreateErrorDialog(CErrorHandler& owner) {
    // Each dialog receives the factory's version, which its About box shows.
    return std::make_unique<ErrorDialogAdapter>(owner, version_);
}

std::unique_ptr<IDiagsWindow> QtErrorWindows::CreateDiagsWindow() {
    return std::make_unique<DiagsAdapter>();
}

} // namespace corvane
