#pragma once
// Type information: what a server tells about its library, classes,
// interfaces, members and enumerations. Each interface is described once, as
// a table of its members in slot order; late binding, the type library and
// the check of the slot order all read that table (Members.h builds the rows
// from the interface's C++ member functions).

#include "platform/com/Variant.h"

#include <optional>
#include <string>
#include <vector>

namespace com {

class TypeLib;

enum class MemberKind : std::uint8_t {
    Method = DISPATCH_METHOD,
    Get = DISPATCH_PROPERTYGET,
    Let = DISPATCH_PROPERTYPUT,
    Set = DISPATCH_PROPERTYPUTREF,
};

// A type as the type library names it: "Long", "String", "Variant()",
// an enumeration's or an interface's name.
struct TypeDesc {
    VarType vt = VarType::Variant;
    std::string name = "Variant";
};

enum class Passing : std::uint8_t { ByVal, ByRef };

struct ParamInfo {
    std::string name;
    TypeDesc type;
    Passing passing = Passing::ByRef;
    bool optional = false;
    bool paramArray = false;
    Variant defaultValue = Variant::Missing(); // of an optional parameter
};

class MemberInfo;
// Calls the member on `self` (the interface pointer) with Variant arguments.
using Invoker = HRESULT (*)(void* self, const MemberInfo& member, std::span<const Variant> args,
                            Variant* result);

// One row of an interface table: a method, a property accessor or an event.
class MemberInfo {
public:
    std::string name;
    MemberKind kind = MemberKind::Method;
    std::optional<DISPID> id;      // assigned by the interface when not given
    std::vector<ParamInfo> params; // without the result
    std::optional<TypeDesc> result;
    std::string help;
    bool listed = true; // false: a slot that the type library and late binding do not show
    int slot = -1;      // virtual-function slot of the C++ member; -1 for events
    Invoker invoke = nullptr;
    std::vector<std::string> problems; // found while the row was built

    MemberInfo& Id(DISPID value) {
        id = value;
        return *this;
    }
    MemberInfo& Help(std::string text) {
        help = std::move(text);
        return *this;
    }
    MemberInfo& Unlisted() {
        listed = false;
        return *this;
    }

    // Arguments a late-bound call must at least pass, and may at most pass
    // (-1: any number, through a parameter array).
    int RequiredArgs() const;
    int MaxArgs() const;
};

// An event: a member of an outgoing interface, declared only in VB syntax,
// e.g. "ByVal Text As String, ByRef Response As Long" (ByRef by default).
MemberInfo Event(std::string name, std::string_view declaration = {});

// Parses a VB parameter list: [Optional] [ByVal|ByRef|ParamArray] Name[()]
// [As Type] [= Default], separated by commas. Passing not written stays
// unset in `written`.
struct WrittenParam {
    ParamInfo param;
    bool passingWritten = false;
    bool typeWritten = false;
};
std::vector<WrittenParam> ParseParams(std::string_view declaration,
                                      std::vector<std::string>& problems);

class InterfaceInfo {
public:
    // A dual interface lists its C++ members in slot order; an outgoing
    // (event) interface lists events. Faults in the table end the program
    // at once: they are the author's, and calls through a wrong table would
    // reach the wrong code.
    InterfaceInfo(std::string name, IID iid, std::vector<MemberInfo> members,
                  std::string help = {});

    const std::string& Name() const { return name_; }
    // The name VB shows for objects of this interface: without the leading "_".
    std::string ClassName() const;
    const IID& Iid() const { return iid_; }
    const std::string& Help() const { return help_; }
    const std::vector<MemberInfo>& Members() const { return members_; }
    const TypeLib* Library() const { return lib_; }

    // Case-insensitive; DISP_E_UNKNOWNNAME for unknown or unlisted names.
    HRESULT IdOfName(std::string_view name, DISPID* id) const;
    // The listed member that a call with these flags reaches.
    const MemberInfo* Find(DISPID id, InvokeFlags flags) const;
    // Late binding on `self`, the interface pointer the table describes.
    HRESULT Invoke(void* self, DISPID id, InvokeFlags flags, std::span<const Variant> args,
                   Variant* result) const;

    // Everything wrong with a table (slot order, parameter declarations,
    // duplicate identifiers); empty when it is sound.
    static std::vector<std::string> FindProblems(const std::string& name,
                                                 const std::vector<MemberInfo>& members);

private:
    friend class TypeLib;
    struct Entry {
        DISPID id;
        const MemberInfo* byKind[4]; // method, get, let, set
    };

    std::string name_;
    IID iid_;
    std::string help_;
    std::vector<MemberInfo> members_;
    std::vector<std::pair<std::string, DISPID>> names_; // lower-case, sorted
    std::vector<Entry> entries_;                        // sorted by id
    mutable const TypeLib* lib_ = nullptr;
};

struct EnumInfo {
    std::string name;
    GUID guid;
    std::vector<std::pair<std::string, std::int32_t>> constants;
    std::string help;
};

// Creates an object of a class and hands out its interface `iid`.
using Factory = HRESULT (*)(const IID& iid, void** object);

struct ClassInfo {
    std::string name;
    CLSID clsid;
    std::string progId; // empty for a class that clients cannot create
    std::string help;
    const InterfaceInfo* defaultInterface = nullptr;
    const InterfaceInfo* events = nullptr;
    Factory create = nullptr; // null: not creatable
};

// Another name for a type, kept for clients of an earlier version.
struct AliasInfo {
    std::string name;
    std::string target;
};

struct TypeLibDescription {
    std::string name;
    GUID libid;
    std::uint16_t majorVersion = 1;
    std::uint16_t minorVersion = 0;
    std::string description;
    std::string helpFile;
    std::vector<ClassInfo> classes;
    std::vector<const InterfaceInfo*> interfaces; // besides the classes' own
    std::vector<EnumInfo> enums;
    std::vector<AliasInfo> aliases;
};

class TypeLib : public TypeLibDescription {
public:
    explicit TypeLib(TypeLibDescription description);

    const ClassInfo* FindClass(const CLSID& clsid) const;
    const EnumInfo* FindEnum(std::string_view name) const;
};

} // namespace com
