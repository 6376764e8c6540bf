/*
 * Keeps load issues in arrival order and counts them per file, so that past kMaxPerFile a file
 * gets a single summary item whose count is rewritten on each further issue.
 */
#include "platform/vbide/model/LoadIssue.h"

#include "platform/vbide/model/FileMessage.h"

namespace vbide {

void LoadIssueList::Add(const std::filesystem::path& file, int line, vb::String message) {
    PerFile& counted = files_[file];
    ++counted.count;
    if (counted.count > kMaxPerFile) {
        const vb::String more = vb::String(1, kEllipsis) + " and " +
                                std::to_string(counted.count - kMaxPerFile) + " more";
        // Zero means no summary yet; a summary follows at least kMaxPerFile items, so it never
        // sits at index 0.
        if (counted.summary == 0) {
            counted.summary = items_.size();
            items_.push_back({file, 0, more});
        } else {
            items_[counted.summary].message = more;
        }
        return;
    }
    if (message.size() > kMaxLength) {
        message.resize(kMaxLength);
        message.back() = kEllipsis;
    }
    items_.push_back({file, line, std::move(message)});
}

} // namespace vbide
