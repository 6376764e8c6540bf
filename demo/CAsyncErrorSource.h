#pragma once
// An object whose termination raises an error (911), to show an error that
// happens while another is being cleaned up. Its own error-handling block
// handles it; nothing leaves the termination.

#include "platform/vb/Error.h"

class CAsyncErrorSource {
public:
    CAsyncErrorSource() = default;
    CAsyncErrorSource(const CAsyncErrorSource&) = delete;
    CAsyncErrorSource& operator=(const CAsyncErrorSource&) = delete;
    ~CAsyncErrorSource();

private:
    void Class_Terminate();

    // Nothing assigns it.
    vb::String msContext;
};
