#pragma once
// Which declarations a module's kind can hold, as the language rules: an
// object module (a form, a class, a user control, a property page, a user
// document, a designer) has no public constants, arrays, fixed-length
// strings, user-defined types or Declare statements among its public
// members, nor a public variable of a private Type or Enum; Event
// statements, WithEvents variables and Implements statements stand only
// in object modules, and Global declarations and Option Private Module
// only in a standard module.

#include "platform/vb/Error.h"
#include "util/MXString.h"

#include <optional>
#include <string_view>
#include <vector>

namespace codetext {

enum class ModuleKind {
    Standard,    // a standard (.bas) module
    Object,      // an object module
    PublicClass, // a class its component makes public: it may declare public user-defined types
};

// A user-defined type or an Enum a declarations section declares: an
// object module's public variable cannot be of a private one, nor of a
// user-defined type unless the module is a public class.
struct DeclaredType {
    vb::String sName;
    bool bEnum = false;    // an Enum, else a user-defined type
    bool bPrivate = false; // declared Private
};

// Why a module of that kind cannot hold one statement of its declarations
// section, in words ("declares msModule as a public constant"); empty when
// it can. `code` is the statement as the statement reader gives it (no
// comment, literals emptied); `types` are those the section declares.
vb::String NotHeldBecause(ModuleKind kind, std::string_view code,
                          const std::vector<DeclaredType>& types);

// The first statement that a declarations section gains going from
// asBefore to asAfter and that a module of that kind cannot hold, as its
// first line, trimmed, in brackets, and why: "[Public Const msModule As
// String = "x"] declares msModule as a public constant"; none when the
// module can hold them all.
std::optional<vb::String> FirstNotHeld(ModuleKind kind, const MXString::TokenList& asBefore,
                                       const MXString::TokenList& asAfter);

} // namespace codetext
