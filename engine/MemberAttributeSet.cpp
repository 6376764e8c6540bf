#include "engine/MemberAttributeSet.h"

#include <string_view>

namespace model {

namespace {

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

bool WritesBack(std::string_view name, std::int32_t value) {
    return name != "StandardMethod" || value < 1;
}

} // namespace

MemberAttributeSet MemberAttributeSet::Read(vbide::Member& member) {
    MemberAttributeSet saved;
#define CORVANE_READ_ATTRIBUTE(name) saved.name##_ = ReadSuppressed([&] { return member.name(); });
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

} // namespace model
