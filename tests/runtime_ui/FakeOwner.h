/*
 * Gives the error dialog a handler side whose settings are plain fields a test sets. Custom clicks
 * and internal errors are recorded in the order they come. Setting broken makes ShowCustom raise
 * error 5, so a test can drive the dialog's handling of a failing settings read.
 */
#pragma once

#include "runtime/ui/ErrorDialogOwner.h"

#include <array>
#include <vector>

// The handler side of the error dialog, with settings a test sets directly.
struct FakeOwner : corvane::ErrorDialogOwner {
    bool allowRetry = true, autoRetry = false, allowRemarks = false, showCustom = false;
    bool broken = false; // reading the custom settings fails
    std::int16_t retryInterval = 10;
    vb::String frameCaption;
    std::array<vb::String, 4> captions, toolTips;
    std::vector<int> customClicks;
    std::vector<vb::ErrObject> internalErrors;

    bool AllowRetry() override { return allowRetry; }
    bool AutoRetry() override { return autoRetry; }
    std::int16_t RetryInterval() override { return retryInterval; }
    bool AllowRemarks() override { return allowRemarks; }
    bool ShowCustom() override {
        if (broken) vb::Raise(5);
        return showCustom;
    }
    vb::String CustomFrameCaption() override { return frameCaption; }
    // at() throws std::out_of_range for any index outside 0 to 3.
    vb::String CustomCaption(std::int16_t i) override { return captions.at(i); }
    vb::String CustomToolTip(std::int16_t i) override { return toolTips.at(i); }
    void CallCustomClick(std::int16_t i) override { customClicks.push_back(i); }
    void ReportInternalError(const vb::String&, const vb::String&,
                             const vb::ErrObject& e) override {
        internalErrors.push_back(e);
    }
};
