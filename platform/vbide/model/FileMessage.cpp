#include "platform/vbide/model/FileMessage.h"

#include "platform/vbide/model/PathResolver.h"

namespace vbide {

vb::String QuotedPath(const std::filesystem::path& file) {
    vb::String path = AnsiPath(file);
    if (path.size() > kMaxPathInMessage) {
        // The end holds the file's name, so it keeps the larger half.
        const std::size_t head = (kMaxPathInMessage - 1) / 3;
        const std::size_t tail = kMaxPathInMessage - 1 - head;
        path = path.substr(0, head) + kEllipsis + path.substr(path.size() - tail);
    }
    return "'" + path + "'";
}

vb::String AboutFile(const vb::String& reason, const std::filesystem::path& file, int line) {
    vb::String text = reason + ": " + QuotedPath(file);
    if (line > 0) text += " line " + std::to_string(line);
    return text;
}

} // namespace vbide
