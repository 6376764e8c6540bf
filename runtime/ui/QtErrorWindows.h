#pragma once
// Plugs the runtime library's Qt windows into its handlers: install once at
// start-up, before the first handler is initialised.

#include "runtime/ErrorWindows.h"
#include "runtime/ui/FAbout.h"

namespace corvane {

class QtErrorWindows : public IErrorWindowFactory {
public:
    // `version`: the library build's, which its error dialogs' About box shows.
    explicit QtErrorWindows(VersionData version) : version_(std::move(version)) {}

    std::unique_ptr<IErrorDialog> CreateErrorDialog(CErrorHandler& owner) override;
    std::unique_ptr<IDiagsWindow> CreateDiagsWindow() override;

private:
    VersionData version_;
};

} // namespace corvane
