#pragma once
// Plugs the runtime library's Qt windows into its handlers: install once at
// start-up, before the first handler is initialised.

#include "runtime/ErrorWindows.h"

namespace corvane {

class QtErrorWindows : public IErrorWindowFactory {
public:
    std::unique_ptr<IErrorDialog> CreateErrorDialog(CErrorHandler& owner) override;
    std::unique_ptr<IDiagsWindow> CreateDiagsWindow() override;
};

} // namespace corvane
