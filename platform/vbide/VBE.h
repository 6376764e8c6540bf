#pragma once
// The development environment object an add-in receives on connection.

#include "platform/com/Unknown.h"
#include "platform/vbide/AddIns.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/CommandBars.h"
#include "platform/vbide/VBProject.h"

namespace vbide {

class Events {
public:
    virtual ~Events() = default;
    // The click events of one control; the same source for every request.
    virtual vbide::CommandBarEvents& CommandBarEvents(CommandBarControl& control) = 0;
};

// Add-ins receive it on connection as an object and ask it for this
// interface. The environment and everything reached from it stay alive until
// the add-in is disconnected; its members raise vb::Error.
class VBE : public com::IUnknown {
public:
    static constexpr com::IID iid = com::Guid("{96CEF99B-3996-44F5-99F4-F28A3EBD17AE}");

    virtual ~VBE() = default;
    virtual vb::String Version() = 0;
    virtual vbide::VBProjects& VBProjects() = 0;
    virtual vbide::CommandBars& CommandBars() = 0;
    virtual vbide::Events& Events() = 0;
    virtual vbide::Addins& Addins() = 0;
    // The code window in front; null when there is none.
    virtual CodePane* ActiveCodePane() = 0;
};

} // namespace vbide
