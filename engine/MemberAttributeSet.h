#pragma once
// The twelve attributes the environment keeps with a member's declaration
// (description, help context, procedure ID, the binding and display
// flags, ...): saved before the member's lines are replaced and written
// back afterwards, so that replacing a procedure's code loses none of them.

#include "platform/vbide/CodeModule.h"

#include <optional>
#include <utility>

// In the order they are read and written back.
#define CORVANE_MEMBER_ATTRIBUTES(X)                                                               \
    X(Bindable)                                                                                    \
    X(Browsable)                                                                                   \
    X(Category)                                                                                    \
    X(DefaultBind)                                                                                 \
    X(Description)                                                                                 \
    X(DisplayBind)                                                                                 \
    X(HelpContextID)                                                                               \
    X(Hidden)                                                                                      \
    X(PropertyPage)                                                                                \
    X(RequestEdit)                                                                                 \
    X(StandardMethod)                                                                              \
    X(UIDefault)

namespace model {

class MemberAttributeSet {
public:
    // Reads each attribute the member keeps (see vbide::AttributeApplies),
    // each on its own; one that cannot be read is left out.
    static MemberAttributeSet Read(vbide::Member& member, bool bStandardModule);
    // Writes back every attribute that was read, in order; a procedure ID
    // is written back only when it is not one the environment assigns
    // (above 0). Raises what the environment raises.
    void WriteBack(vbide::Member& member) const;
    // Whether no attribute was read: nothing to write back.
    bool Empty() const;

private:
#define CORVANE_SAVED_ATTRIBUTE(name)                                                              \
    std::optional<decltype(std::declval<vbide::Member&>().name())> name##_;
    CORVANE_MEMBER_ATTRIBUTES(CORVANE_SAVED_ATTRIBUTE)
#undef CORVANE_SAVED_ATTRIBUTE
};

} // namespace model
