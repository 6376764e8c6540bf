#pragma once
// How the project model calls the development environment where a failure
// is expected: the request is made with errors suppressed and its error,
// if any, comes back as a value for the model to record or report.

#include "platform/vb/Error.h"
#include "platform/vbide/VBProject.h"

#include <optional>
#include <utility>

namespace model {

template <class Request> std::optional<vb::ErrObject> Suppressed(Request&& request) {
    try {
        std::forward<Request>(request)();
        return std::nullopt;
    } catch (const vb::Error& e) {
        return e.err();
    }
}

// A property's value as a number (a text is read as the language's Val
// reads it) and as a text.
std::int32_t LongValue(const vbide::PropertyValue& value);
vb::String TextValue(const vbide::PropertyValue& value);

} // namespace model
