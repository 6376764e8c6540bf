#pragma once
// The add-ins registered with the development environment.

#include "platform/com/Unknown.h"
#include "platform/vb/Error.h"

#include <cstdint>

namespace vbide {

class Addins;

// An add-in receives its own entry on connection, as an object.
class AddIn : public com::IUnknown {
public:
    static constexpr com::IID iid = com::Guid("{0E0D8030-7044-420C-BE3D-AB5B37A85AD1}");

    virtual ~AddIn() = default;
    virtual vb::String ProgId() = 0;
    virtual vb::String Description() = 0;
    // Whether the add-in is loaded; setting it loads or unloads it.
    virtual bool Connect() = 0;
    virtual void SetConnect(bool value) = 0;
    virtual Addins& Collection() = 0;
};

// Add-ins by 1-based index or by ProgID (ignoring case).
class Addins {
public:
    virtual ~Addins() = default;
    virtual std::int32_t Count() = 0;
    virtual AddIn& Item(std::int32_t index) = 0;
    virtual AddIn& Item(const vb::String& progId) = 0;
    // Reads the registered add-ins again and lists the new ones.
    virtual void Update() = 0;
};

} // namespace vbide
