#pragma once
// What code lines declare and which names they use, as the language reads
// them: whole names outside string literals and comments, in any case. The
// writer uses it not to declare a name or repeat an Option or Def
// statement the code already has; a pass, not to take out a module's
// block while the module still uses a name the block declares.

#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"
#include "util/MXString.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace codetext {

// An Option or Def statement: "option explicit" is told from "option base"
// by its kind ("explicit", "base"); a Def statement by the letters it
// covers, whatever its type.
struct OptionStatement {
    vb::String sText;         // as written, blanks collapsed
    vb::String sKind;         // an Option statement's second word, lower case; empty for Def
    std::uint32_t mLetters{}; // a Def statement's letters (bit 0: A)
    // Whether the two together are a second statement of one kind: two
    // Option statements of one kind, or Def ranges that share a letter.
    bool Repeats(const OptionStatement& other) const {
        return sKind.empty() ? other.sKind.empty() && (mLetters & other.mLetters) != 0
                             : vb::EqualsNoCase(sKind, other.sKind);
    }
};

// Whether `asNames` holds `sName`, in any case.
bool HoldsName(const std::vector<vb::String>& asNames, const vb::String& sName);

struct Declarations {
    // As written: constants, variables (Static ones included), a
    // procedure's parameters, and the Types, Enums, Enum members, Events
    // and external procedures of a declarations section. A Type's members
    // are not counted: they are no names of the module's scope.
    std::vector<vb::String> asNames;
    std::vector<OptionStatement> aOptions;
    bool Declares(const vb::String& sName) const;
};

// What lines lFirst..lLast declare; every line by default.
Declarations DeclarationsOf(const MXString::TokenList& asLines, std::int32_t lFirst = 1,
                            std::int32_t lLast = INT32_MAX);

// The first of `asNames` the lines use as a name: not inside a literal or
// a comment, not as a label, a member after a dot or bang, nor in a
// conditional-compilation line. As it is given in `asNames`; none when no
// line uses one.
std::optional<vb::String> FirstNameUsed(const MXString::TokenList& asLines,
                                        const std::vector<vb::String>& asNames);

// The same over a declarations section, where a Type's members and the
// parameters of an Event or an external procedure take names of their own:
// those are no use of a module name (what their As clauses and default
// values name still is).
std::optional<vb::String> FirstNameUsedBySection(const MXString::TokenList& asLines,
                                                 const std::vector<vb::String>& asNames);

} // namespace codetext
