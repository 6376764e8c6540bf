/*
 * Saves a member's declaration attributes and restores them, driven by the X-macro list. Read
 * stores each attribute that applies into its optional field. WriteBack writes the fields that are
 * set back in list order, and Empty tells whether any field was filled.
 */
#include "engine/MemberAttributeSet.h"

#include <string_view>

namespace model {

namespace {

// Turns an environment error from one read into an empty optional, so that one unreadable
// attribute does not stop the rest.
template <class Read> auto ReadSuppressed(Read&& read) -> std::optional<decltype(read())> {
    try {
        return read();
    } catch (const vb::Error&) {
        return std::nullopt;
    }
}

template <class T> bool WritesBack(std::string_view, const T&) {
    return true;
}

// Picked over the template for int32 values. Only StandardMethod is filtered: 0 or -1 is written
// back, while 5 is skipped.
bool WritesBack(std::string_view name, std::int32_t value) {
    return name != "StandardMethod" || value < 1;
}

} // namespace

MemberAttributeSet MemberAttributeSet::Read(vbide::Member& member, bool bStandardModule) {
    MemberAttributeSet saved;
    const vbide::vbext_MemberType type = member.Type();
    // An attribute the member does not keep cannot be read: it is not tried.
#define CORVANE_READ_ATTRIBUTE(name)                                                               \
    if (vbide::AttributeApplies(vbide::MemberAttribute::name, type, bStandardModule))              \
        saved.name##_ = ReadSuppressed([&] { return member.name(); });
    CORVANE_MEMBER_ATTRIBUTES(CORVANE_READ_ATTRIBUTE)
#undef CORVANE_READ_ATTRIBUTE
    return saved;
}

void MemberAttributeSet::WriteBack(vbide::Member& member) const {
#define CORVANE_WRITE_ATTRIBUTE(name)                                                              \
    if (name##_ && WritesBack(#name, *name##_)) member.Set##name(*name##_);
    CORVANE_MEMBER_ATTRIBUTES(CORVANE_WRITE_ATTRIBUTE)
#undef CORVANE_WRITE_ATTRIBUTE
}

bool MemberAttributeSet::Empty() const {
// Expands to "a_ || b_ || ... ||" followed by false, so the negation is true only when every
// optional is empty.
#define CORVANE_ATTRIBUTE_READ(name) name##_ ||
    return !(CORVANE_MEMBER_ATTRIBUTES(CORVANE_ATTRIBUTE_READ) false);
#undef CORVANE_ATTRIBUTE_READ
}

} // namespace model
