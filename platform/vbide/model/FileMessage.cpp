/*
 * Builds the part of a model message that names a file: the path as Windows-1252 text, clipped in
 * its middle past kMaxPathInMessage characters and put in single quotes, after the reason and
 * before an optional line number.
 */
#include "platform/vbide/model/FileMessage.h"

#include "platform/vbide/model/PathResolver.h"

namespace vbide {

vb::String QuotedPath(const std::filesystem::path& file) {
    return QuotedPath(AnsiPath(file));
}

vb::String QuotedPath(const vb::String& text) {
    vb::String path = text;
    if (path.size() > kMaxPathInMessage) {
        // The end holds the file's name, so it keeps the larger half.
        const std::size_t head = (kMaxPathInMessage - 1) / 3;
        const std::size_t tail = kMaxPathInMessage - 1 - head;
        path = path.substr(0, head) + kEllipsis + path.substr(path.size() - tail);
    }
    return "'" + path + "'";
}

vb::String AboutFile(const vb::String& reason, const std::filesystem::path& file, int line) {
    return AboutFile(reason, AnsiPath(file), line);
}

vb::String AboutFile(const vb::String& reason, const vb::String& path, int line) {
    vb::String text = reason + ": " + QuotedPath(path);
    if (line > 0) text += " line " + std::to_string(line);
    return text;
}

} // namespace vbide
