#pragma once
// What the error dialog needs of the handler that owns it.

#include "platform/vb/Error.h"

#include <cstdint>

namespace corvane {

class ErrorDialogOwner {
public:
    virtual ~ErrorDialogOwner() = default;

    virtual bool AllowRetry() = 0;
    virtual bool AutoRetry() = 0;
    virtual std::int16_t RetryInterval() = 0;
    virtual bool AllowRemarks() = 0;

    // The custom-action settings shared by every handler of the thread.
    virtual bool ShowCustom() = 0;
    virtual vb::String CustomFrameCaption() = 0;
    virtual vb::String CustomCaption(std::int16_t Index) = 0;
    virtual vb::String CustomToolTip(std::int16_t Index) = 0;

    virtual void CallCustomClick(std::int16_t Index) = 0;
    virtual void ReportInternalError(const vb::String& Module, const vb::String& Procedure,
                                     const vb::ErrObject& Err) = 0;
};

} // namespace corvane
