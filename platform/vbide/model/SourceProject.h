#pragma once
// A project loaded from its project file (.vbp).

#include "platform/vbide/VBProject.h"
#include "platform/vbide/model/LoadIssue.h"
#include "platform/vbide/model/SourceComponent.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace vbide {

class SourceProject final : public VBProject {
public:
    // Reads the project file and loads its components; problems become load
    // issues. `file` must exist and be readable: see Environment::Open.
    // `session` learns the names its module files are read under.
    SourceProject(VBProjects& collection, std::filesystem::path file, const ProjectFileInfo& info,
                  LoadIssueList& issues, SessionWrites& session);
    ~SourceProject() override;

    vb::String Name() override { return name_; }
    vb::String FileName() override;
    vbext_ProjectType Type() override { return type_; }
    vbide::VBComponents& VBComponents() override;
    VBProjects& Collection() override { return collection_; }

    const std::filesystem::path& Path() const { return path_; }
    const std::vector<std::unique_ptr<SourceComponent>>& Components() const { return components_; }

private:
    class ComponentList;

    void LoadComponents(const std::vector<ComponentEntry>& entries, LoadIssueList& issues,
                        SessionWrites& session);

    VBProjects& collection_;
    std::filesystem::path path_;
    vb::String name_;
    vbext_ProjectType type_;
    std::vector<std::unique_ptr<SourceComponent>> components_;
    std::unique_ptr<ComponentList> list_;
};

} // namespace vbide
