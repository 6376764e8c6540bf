/*
 * Keeps one constexpr table of name and value pairs for each public enumeration and searches them
 * linearly in both directions. Each accessor returns a span over its table, which has static
 * storage, so the spans and the names they yield stay valid for the whole program. ConstantName
 * maps a value to the first entry holding it, and ConstantValue maps lower-case text back to a
 * value.
 */
#include "runtime/client/EnumNames.h"

#include "platform/vb/Strings.h"

namespace corvane {

namespace {

constexpr EnumConstant kBoundaryNames[] = {{"cvnBoundaryNone", cvnBoundaryNone},
                                           {"cvnBoundaryVB", cvnBoundaryVB},
                                           {"cvnBoundaryFirewall", cvnBoundaryFirewall},
                                           {"cvnBoundaryActiveX", cvnBoundaryActiveX}};
constexpr EnumConstant kSeverityNames[] = {{"cvnSeverityCosmetic", cvnSeverityCosmetic},
                                           {"cvnSeverityNormal", cvnSeverityNormal},
                                           {"cvnSeverityFatal", cvnSeverityFatal}};
constexpr EnumConstant kRetryNames[] = {{"cvnRetryLine", cvnRetryLine},
                                        {"cvnRetryProcedure", cvnRetryProcedure},
                                        {"cvnRetryNone", cvnRetryNone}};
constexpr EnumConstant kAPIReturnNames[] = {{"cvnAPIBool", cvnAPIBool},
                                            {"cvnAPILong", cvnAPILong},
                                            {"cvnAPIHandle", cvnAPIHandle},
                                            {"cvbAPIVoid", cvbAPIVoid}};

} // namespace

std::span<const EnumConstant> BoundaryConstants() {
    return kBoundaryNames;
}
std::span<const EnumConstant> SeverityConstants() {
    return kSeverityNames;
}
std::span<const EnumConstant> RetryConstants() {
    return kRetryNames;
}
std::span<const EnumConstant> APIReturnConstants() {
    return kAPIReturnNames;
}

std::string_view ConstantName(std::span<const EnumConstant> constants, std::int32_t value) {
    for (const auto& c : constants)
        if (c.value == value) return c.name;
    return {};
}

std::int32_t ConstantValue(std::span<const EnumConstant> constants,
                           std::string_view lowerCaseName) {
    for (const auto& c : constants) {
        // The lengths are compared first, so the loop below never reads past either string, and
        // empty text never matches a name.
        if (c.name.size() != lowerCaseName.size()) continue;
        bool same = true;
        for (std::size_t i = 0; same && i < c.name.size(); ++i)
            same = vb::LCase(c.name[i]) == lowerCaseName[i];
        if (same) return c.value;
    }
    // 0 can mean no match because every shown enumeration starts at 1.
    return 0;
}

} // namespace corvane
