/*
 * Loads the components a project file lists, one SourceComponent per distinct file, and reports
 * the files listed more than once as load issues. LoadComponents builds components_ in listing
 * order, and ComponentList serves it as the project's 1-based VBComponents collection. The project
 * name falls back to the file's stem when the project file gives none.
 */
#include "platform/vbide/model/SourceProject.h"

#include "platform/vbide/model/FileMessage.h"
#include "platform/vbide/model/PathResolver.h"
#include "platform/vbide/source/Text.h"

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>

namespace vbide {

class SourceProject::ComponentList final : public vbide::VBComponents {
public:
    explicit ComponentList(SourceProject& project) : project_(project) {}
    std::int32_t Count() override { return static_cast<std::int32_t>(project_.components_.size()); }
    // Indexes are 1-based: index 1 is components_[0]; anything outside 1..Count raises error 9.
    VBComponent& Item(std::int32_t index) override {
        if (index < 1 || index > Count()) vb::Raise(9, "VBIDE");
        return *project_.components_[index - 1];
    }
    VBProject& Parent() override { return project_; }

private:
    SourceProject& project_;
};

SourceProject::SourceProject(VBProjects& collection, std::filesystem::path file,
                             const ProjectFileInfo& info, LoadIssueList& issues,
                             SessionWrites& session)
    : collection_(collection), path_(std::move(file)), name_(info.name), type_(info.type),
      list_(std::make_unique<ComponentList>(*this)) {
    if (name_.empty()) name_ = AnsiPath(path_.stem());
    for (const auto& problem : info.problems)
        issues.Add(path_, problem.line, problem.message);
    LoadComponents(info.components, issues, session);
}

// A file listed more than once is loaded once, for its first listing, and
// reported once. Listings spelt alike are recognised before the file is
// looked for, so that a project file repeating one line costs no more than
// a line each.
void SourceProject::LoadComponents(const std::vector<ComponentEntry>& entries,
                                   LoadIssueList& issues, SessionWrites& session) {
    namespace fs = std::filesystem;
    // One per loaded file; the listings vector grows exactly when components_ does, so both share
    // indexes.
    struct Listing {
        int again = 0;     // further listings of the file
        int againLine = 0; // the first of them
        const ComponentEntry* entry = nullptr;
    };
    std::vector<Listing> listings;
    std::unordered_map<vb::String, size_t> bySpelling; // lower-cased path text
    std::map<fs::path, size_t> byFile;
    const fs::path folder = path_.parent_path();
    for (const auto& entry : entries) {
        // The key is the trimmed, lower-cased path text; a new spelling is given listings.size(),
        // the index a new listing would take.
        auto [spelling, fresh] =
            bySpelling.try_emplace(vb::LCase(text::TrimBlanks(entry.path)), listings.size());
        size_t listing = spelling->second;
        std::optional<fs::path> file;
        if (fresh) {
            // Only a new spelling is resolved; a repeated spelling already points at an existing
            // listing.
            file = ResolveVBPath(folder, entry.path);
            if (file) {
                std::error_code ec;
                fs::path real = fs::weakly_canonical(*file, ec);
                // Different spellings of one file meet here through its canonical path, or the
                // resolved path when that fails; the spelling is then pointed at the earlier
                // listing.
                auto [known, added] = byFile.try_emplace(ec ? *file : real, listing);
                if (!added) listing = spelling->second = known->second;
            }
        }
        // Below listings.size() means a repeat. For example, "A.bas", "a.bas " and "A.BAS" load
        // once, with again = 2, reported as listed 3 times at the second line.
        if (listing < listings.size()) {
            Listing& l = listings[listing];
            if (l.again++ == 0) l.againLine = entry.line;
            continue;
        }
        listings.push_back({0, 0, &entry});
        components_.push_back(
            std::make_unique<SourceComponent>(*this, entry, file, issues, session));
    }
    std::vector<const Listing*> repeated;
    for (const Listing& l : listings)
        if (l.again > 0) repeated.push_back(&l);
    // Reports follow the line of each file's first repeat, not load order.
    std::sort(repeated.begin(), repeated.end(),
              [](const Listing* a, const Listing* b) { return a->againLine < b->againLine; });
    for (const Listing* l : repeated)
        issues.Add(path_, l->againLine,
                   QuotedPath(l->entry->path) + " is listed " + std::to_string(l->again + 1) +
                       " times; it is loaded once");
}

SourceProject::~SourceProject() = default;

vb::String SourceProject::FileName() {
    return AnsiPath(path_);
}

vbide::VBComponents& SourceProject::VBComponents() {
    return *list_;
}

} // namespace vbide
