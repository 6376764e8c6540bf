#pragma once
// What a program's goErrorHandler and its error client point to, owned for
// the rest of the process: at exit the runtime library they are bound to
// may have ended before them, so they are never destroyed.

#include "runtime/client/IErrorHandler.h"

#include <memory>

namespace clientkit {

template <class Client> struct ErrorHandling {
    std::unique_ptr<corvane::IErrorHandler> handler;
    std::unique_ptr<Client> client;

    static ErrorHandling& Owned() {
        static auto* owned = new ErrorHandling;
        return *owned;
    }
};

} // namespace clientkit
