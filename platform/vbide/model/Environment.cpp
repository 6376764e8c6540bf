/*
 * Holds the open projects and implements opening, unsaved-change checks and saving for them. Open
 * treats a .vbg file, in any case, as a group and resolves each listed path against the group's
 * folder; any other file is taken as one project. Both paths go through OpenProject, which records
 * failures as load issues instead of raising. ProjectList exposes projects_ to add-ins as a
 * 1-based collection.
 */
#include "platform/vbide/model/Environment.h"

#include "platform/vbide/model/FileIO.h"
#include "platform/vbide/model/FileMessage.h"
#include "platform/vbide/model/PathResolver.h"
#include "platform/vbide/source/Text.h"

namespace vbide {

namespace fs = std::filesystem;

class Environment::ProjectList final : public vbide::VBProjects {
public:
    explicit ProjectList(Environment& vbe) : vbe_(vbe) {}
    std::int32_t Count() override { return static_cast<std::int32_t>(vbe_.projects_.size()); }
    VBProject& Item(std::int32_t index) override {
        if (index < 1 || index > Count()) vb::Raise(9, "VBIDE");
        return *vbe_.projects_[index - 1];
    }
    vbide::VBE& VBE() override { return vbe_; }

private:
    Environment& vbe_;
};

Environment::Environment() : projectList_(std::make_unique<ProjectList>(*this)) {}

Environment::~Environment() = default;

vbide::VBProjects& Environment::VBProjects() {
    return *projectList_;
}

vbide::CommandBarEvents& Environment::CommandBarEvents(CommandBarControl& control) {
    // Only controls created by the command bar model carry events; any other control raises error
    // 13.
    auto* model = dynamic_cast<ModelControl*>(&control);
    if (!model) vb::Raise(13, "VBIDE");
    return *model;
}

int Environment::Open(const fs::path& file) {
    const size_t before = projects_.size();
    std::error_code ec;
    fs::path path = fs::absolute(file, ec);
    if (text::EqualsNoCase(path.extension().string(), ".vbg")) {
        vb::String error;
        auto bytes = ReadWholeFile(path, kMaxProjectFileSize, error);
        if (!bytes) {
            issues_.Add(path, 0, error);
            return 0;
        }
        GroupFileInfo group = ParseGroupFile(*bytes);
        for (const auto& p : group.problems)
            issues_.Add(path, p.line, p.message);
        for (const auto& entry : group.projects) {
            auto resolved = ResolveVBPath(path.parent_path(), entry.path);
            if (!resolved) {
                issues_.Add(path, entry.line, "project not found: '" + entry.path + "'");
                continue;
            }
            // Passing the group and its line makes this project's issues point at the group entry
            // that named it.
            OpenProject(*resolved, path, entry.line);
        }
    } else {
        OpenProject(path, {}, 0);
    }
    // Counts only projects actually added. A group of three in which one is already open and one
    // is refused returns 1.
    return static_cast<int>(projects_.size() - before);
}

void Environment::OpenProject(const fs::path& file, const fs::path& from, int line) {
    std::error_code ec;
    fs::path real = fs::weakly_canonical(file, ec);
    // Comparing canonical paths catches the same file reached through a relative path or a link,
    // so it is skipped without any issue.
    for (const auto& project : projects_)
        if (fs::weakly_canonical(project->Path(), ec) == real) return;
    // Opened by itself the project file is the one the issue is about;
    // listed in a group, the group's line names it.
    auto refuse = [&](const vb::String& reason) {
        if (from.empty())
            issues_.Add(file, 0, reason);
        else
            issues_.Add(from, line, AboutFile(reason, file));
    };
    vb::String error;
    auto bytes = ReadWholeFile(file, kMaxProjectFileSize, error);
    // Returning the lambda's result records the issue and stops; nothing is added to projects_.
    if (!bytes) return refuse("cannot be read (" + error + ")");
    ProjectFileInfo info = ParseProjectFile(*bytes);
    if (!info.isProject) return refuse("not a project file");
    projects_.push_back(
        std::make_unique<SourceProject>(*projectList_, file, info, issues_, writes_));
}

bool Environment::HasUnsavedChanges() const {
    for (const auto& project : projects_)
        for (const auto& component : project->Components())
            if (component->IsDirty()) return true;
    return false;
}

std::vector<SaveFailure> Environment::SaveChanges() {
    std::vector<SaveFailure> failures;
    LeftTemporaries leftTemporaries;
    for (const auto& project : projects_) {
        for (const auto& component : project->Components()) {
            try {
                // A returned note means the file was written but there is something to report, so
                // the entry is marked as written.
                if (auto note = component->Save(writes_, leftTemporaries))
                    failures.push_back({component->Path(), *note, true});
            } catch (const vb::Error& e) {
                // A raised error means this file was not saved; saving still goes on with the
                // remaining components.
                failures.push_back({component->Path(), e.err().Description});
            }
        }
    }
    return failures;
}

} // namespace vbide
