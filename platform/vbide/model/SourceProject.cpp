#include "platform/vbide/model/SourceProject.h"

#include "platform/vbide/model/PathResolver.h"

namespace vbide {

class SourceProject::ComponentList final : public vbide::VBComponents {
public:
    explicit ComponentList(SourceProject& project) : project_(project) {}
    std::int32_t Count() override { return static_cast<std::int32_t>(project_.components_.size()); }
    VBComponent& Item(std::int32_t index) override {
        if (index < 1 || index > Count()) vb::Raise(9, "VBIDE");
        return *project_.components_[index - 1];
    }
    VBProject& Parent() override { return project_; }

private:
    SourceProject& project_;
};

SourceProject::SourceProject(VBProjects& collection, std::filesystem::path file,
                             const ProjectFileInfo& info, LoadIssueList& issues)
    : collection_(collection), path_(std::move(file)), name_(info.name), type_(info.type),
      list_(std::make_unique<ComponentList>(*this)) {
    if (name_.empty()) name_ = AnsiPath(path_.stem());
    for (const auto& problem : info.problems)
        issues.Add(path_, problem.line, problem.message);
    for (const auto& entry : info.components)
        components_.push_back(std::make_unique<SourceComponent>(*this, entry, issues));
}

SourceProject::~SourceProject() = default;

vb::String SourceProject::FileName() {
    return AnsiPath(path_);
}

vbide::VBComponents& SourceProject::VBComponents() {
    return *list_;
}

} // namespace vbide
