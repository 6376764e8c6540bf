#pragma once
// The code of a component as the development environment shows it: the
// lines of its code window (file header and attribute lines hidden), its
// procedures and its members. Every member may raise vb::Error.
//
// Property get/let pairs are `Name()` / `SetName(value)`. Line numbers and
// collection indexes count from 1.

#include "platform/vb/Error.h"
#include "platform/vbide/Types.h"

#include <cstdint>

namespace vbide {

class CodeModule;
class CodePane;

// What an edit of code (or of a member's attributes) that the environment
// refuses raises, with the reason as the description: the module may not be
// changed at all (its file is read-only or was not fully understood), or
// only the lines of one procedure may not be (conditional compilation in it
// that cannot be read safely) while the rest of the module may.
constexpr std::int32_t kErrModuleRefused = 70;    // "Permission denied"
constexpr std::int32_t kErrProcedureRefused = 17; // "Can't perform requested operation"

class Members;
class VBComponent;

// The attributes the environment keeps with a member's declaration, in the
// order of Member's accessors below.
enum class MemberAttribute {
    Bindable,
    Browsable,
    Category,
    DefaultBind,
    Description,
    DisplayBind,
    HelpContextID,
    Hidden,
    PropertyPage,
    RequestEdit,
    StandardMethod,
    UIDefault,
};

// Whether a member of that type keeps the attribute at all; reading or
// writing one it does not keep fails. A constant keeps none; a member of a
// standard module only Description and HelpContextID; the data-binding and
// property-browser attributes belong to properties and variables.
bool AttributeApplies(MemberAttribute attribute, vbext_MemberType type, bool standardModule);

// A procedure, property, module-level variable, event or constant. The object
// stays the same member when its lines are deleted and inserted again.
class Member {
public:
    virtual ~Member() = default;

    virtual vb::String Name() = 0;
    virtual vbext_MemberType Type() = 0;
    virtual vbext_Scope Scope() = 0;
    virtual std::int32_t CodeLocation() = 0; // the declaration line
    virtual vbide::Members& Parent() = 0;

    // The attributes the environment keeps with the member's declaration. A
    // read or write of one that does not apply to the member fails on its own.
    virtual bool Bindable() = 0;
    virtual void SetBindable(bool value) = 0;
    virtual bool Browsable() = 0;
    virtual void SetBrowsable(bool value) = 0;
    virtual vb::String Category() = 0;
    virtual void SetCategory(const vb::String& value) = 0;
    virtual bool DefaultBind() = 0;
    virtual void SetDefaultBind(bool value) = 0;
    virtual vb::String Description() = 0;
    virtual void SetDescription(const vb::String& value) = 0;
    virtual bool DisplayBind() = 0;
    virtual void SetDisplayBind(bool value) = 0;
    virtual std::int32_t HelpContextID() = 0;
    virtual void SetHelpContextID(std::int32_t value) = 0;
    virtual bool Hidden() = 0;
    virtual void SetHidden(bool value) = 0;
    virtual vb::String PropertyPage() = 0;
    virtual void SetPropertyPage(const vb::String& value) = 0;
    virtual bool RequestEdit() = 0;
    virtual void SetRequestEdit(bool value) = 0;
    // The procedure ID: 0 the default member, negative a standard ID,
    // positive an ID the environment assigned.
    virtual std::int32_t StandardMethod() = 0;
    virtual void SetStandardMethod(std::int32_t value) = 0;
    virtual bool UIDefault() = 0;
    virtual void SetUIDefault(bool value) = 0;
};

// The members of a code module in file order; a property is listed once.
class Members {
public:
    virtual ~Members() = default;
    virtual std::int32_t Count() = 0;
    virtual Member& Item(std::int32_t index) = 0;
    virtual vbide::CodeModule& Parent() = 0;
};

class CodeModule {
public:
    virtual ~CodeModule() = default;

    virtual VBComponent& Parent() = 0;
    virtual vbide::Members& Members() = 0;
    virtual vbide::CodePane& CodePane() = 0;

    virtual std::int32_t CountOfLines() = 0;
    // Lines 1 to this number are the declarations section.
    virtual std::int32_t CountOfDeclarationLines() = 0;
    // `count` lines from `startLine`, joined by CR LF, without a final line end.
    virtual vb::String Lines(std::int32_t startLine, std::int32_t count) = 0;

    // A procedure given by name and kind; error 35 when there is none.
    // The start line is the first line after the previous procedure (or the
    // declarations), the body line is its declaration, the count runs from
    // the start line to its End line.
    virtual std::int32_t ProcStartLine(const vb::String& procName, vbext_ProcKind procKind) = 0;
    virtual std::int32_t ProcBodyLine(const vb::String& procName, vbext_ProcKind procKind) = 0;
    virtual std::int32_t ProcCountLines(const vb::String& procName, vbext_ProcKind procKind) = 0;
    // Whether the module has that procedure, where the three above would
    // raise error 35: asked for the kinds a property may have, which most
    // properties lack, without raising an error for each.
    virtual bool HasProc(const vb::String& procName, vbext_ProcKind procKind) = 0;
    // The procedure whose range holds the line; empty with kind 0 outside
    // every procedure.
    virtual vb::String ProcOfLine(std::int32_t line, vbext_ProcKind& procKind) = 0;

    virtual void DeleteLines(std::int32_t startLine, std::int32_t count = 1) = 0;
    // Inserts the lines of `text` (joined by CR LF) before `line`; a line
    // past the end appends. An empty text inserts nothing, but is refused
    // where the module may not be changed at all.
    virtual void InsertLines(std::int32_t line, const vb::String& text) = 0;
    virtual void ReplaceLine(std::int32_t line, const vb::String& text) = 0;
};

// The window that shows a code module.
class CodePane {
public:
    virtual ~CodePane() = default;
    virtual vbide::CodeModule& CodeModule() = 0;
};

} // namespace vbide
