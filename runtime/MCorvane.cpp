/*
 * Small helpers shared by the runtime. They turn enumeration values into names through
 * ConstantName, create missing folders recursively, fetch system message texts, replace control
 * codes and pad text.
 */
#include "runtime/MCorvane.h"

#include "platform/vb/Files.h"
#include "platform/vb/Strings.h"
#include "platform/win/Message.h"
#include "runtime/client/EnumNames.h"

namespace corvane {

std::int32_t NonNegativeOr(std::int32_t value, std::int32_t fallback) {
    return value < 0 ? fallback : value;
}

namespace {

// The constant's name, or the number and "(Unknown)".
vb::String NameOrUnknown(std::span<const EnumConstant> constants, std::int32_t value) {
    const std::string_view name = ConstantName(constants, value);
    // An empty name from ConstantName means no match, so the value 9 gives "9 (Unknown)".
    return name.empty() ? std::to_string(value) + " (Unknown)" : vb::String(name);
}

} // namespace

vb::String BoundaryName(std::int32_t boundary) {
    return NameOrUnknown(BoundaryConstants(), boundary);
}

vb::String SeverityName(std::int32_t severity) {
    return NameOrUnknown(SeverityConstants(), severity);
}

void EnsurePath(vb::String& path) {
    path = vb::Trim(path);
    if (path.empty() || path.back() != '/') path += '/';
    if (vb::KindOf(path) == vb::PathKind::Folder) return;
    // Stops the recursion: a path shorter than three characters, or one that does not start with
    // "/", raises 75 instead of recursing further.
    if (path.size() < 3 || path.front() != '/') vb::Raise(75);

    // The parent is everything up to the "/" before the final one; the root
    // always exists.
    const auto parentEnd = path.rfind('/', path.size() - 2);
    vb::String parent = path.substr(0, parentEnd + 1);
    EnsurePath(parent);
    vb::MakeFolder(path.substr(0, path.size() - 1));
}

vb::String APIErrorText(std::int32_t code) {
    // Codes 0 and below give an empty text without calling the system.
    if (code <= 0) return {};
    char text[256];
    const win::DWORD length =
        win::FormatMessageA(win::FORMAT_MESSAGE_FROM_SYSTEM | win::FORMAT_MESSAGE_IGNORE_INSERTS,
                            nullptr, static_cast<win::DWORD>(code), 0, text, sizeof text, nullptr);
    // The message ends with its own line end.
    if (length <= 2) return {};
    return vb::String(text, length - 2);
}

void ReplaceControlChars(vb::String& text, char replacement, bool& found) {
    for (char& c : text) {
        // Without the unsigned cast, codes above 127 would be negative on a signed char and would
        // be replaced as well.
        if (static_cast<unsigned char>(c) <= 30) {
            c = replacement;
            found = true;
        }
    }
}

vb::String PadRight(const vb::String& text, std::int32_t width) {
    // Comparing as int64 keeps a negative width signed, so such a width returns the text unchanged
    // instead of wrapping to a huge unsigned value.
    if (static_cast<std::int64_t>(text.size()) >= width) return text;
    return text + vb::String(width - text.size(), ' ');
}

vb::String PadLeft(const vb::String& text, std::int32_t width) {
    if (static_cast<std::int64_t>(text.size()) >= width) return text;
    return vb::String(width - text.size(), ' ') + text;
}

} // namespace corvane
