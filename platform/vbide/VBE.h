#pragma once
// The development environment object an add-in receives on connection.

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

class VBE {
public:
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
