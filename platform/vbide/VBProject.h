#pragma once
// The projects open in the development environment and their components.
// Every member may raise vb::Error; collection indexes count from 1.

#include "platform/vb/Error.h"
#include "platform/vbide/Types.h"

#include <cstdint>
#include <variant>

namespace vbide {

class CodeModule;
class VBComponents;
class VBE;
class VBProject;
class VBProjects;

using PropertyValue = std::variant<std::int32_t, vb::String>;

class Property {
public:
    virtual ~Property() = default;
    virtual vb::String Name() = 0;
    virtual PropertyValue Value() = 0;
};

// Properties by name, ignoring case; an unknown name fails with error 5.
class Properties {
public:
    virtual ~Properties() = default;
    virtual std::int32_t Count() = 0;
    virtual Property& Item(std::int32_t index) = 0;
    virtual Property& Item(const vb::String& name) = 0;
};

// One control block of a designer; each element of a control array is a
// control of its own.
class VBControl {
public:
    virtual ~VBControl() = default;
    virtual vbide::Properties& Properties() = 0; // "Name", "Index" and the file's own
};

// Every control of a designer in file order, nested ones and menus included.
class VBControls {
public:
    virtual ~VBControls() = default;
    virtual std::int32_t Count() = 0;
    virtual VBControl& Item(std::int32_t index) = 0;
};

class VBComponent {
public:
    virtual ~VBComponent() = default;

    virtual vb::String Name() = 0;
    virtual vbext_ComponentType Type() = 0;
    // The source file first, then its binary companion (.frx, .ctx, ...)
    // when there is one.
    virtual std::int16_t FileCount() = 0;
    virtual vb::String FileNames(std::int16_t index) = 0;
    // "VB.Form", "VB.UserControl", ...; empty for modules and classes.
    virtual vb::String DesignerID() = 0;
    // The designer's controls; fails for a component without a designer or
    // whose file was not understood.
    virtual vbide::VBControls& VBControls() = 0;
    // Fails for a component without code, or whose file is missing or was
    // not understood.
    virtual vbide::CodeModule& CodeModule() = 0;
    // "Name", and "Instancing" for a class module.
    virtual vbide::Properties& Properties() = 0;
    // The code was changed since it was loaded or saved.
    virtual bool IsDirty() = 0;
    virtual VBComponents& Collection() = 0;
};

class VBComponents {
public:
    virtual ~VBComponents() = default;
    virtual std::int32_t Count() = 0;
    virtual VBComponent& Item(std::int32_t index) = 0;
    virtual VBProject& Parent() = 0;
};

class VBProject {
public:
    virtual ~VBProject() = default;
    virtual vb::String Name() = 0;
    virtual vb::String FileName() = 0;
    virtual vbext_ProjectType Type() = 0;
    virtual vbide::VBComponents& VBComponents() = 0;
    virtual VBProjects& Collection() = 0;
};

class VBProjects {
public:
    virtual ~VBProjects() = default;
    virtual std::int32_t Count() = 0;
    virtual VBProject& Item(std::int32_t index) = 0;
    virtual vbide::VBE& VBE() = 0;
};

} // namespace vbide
