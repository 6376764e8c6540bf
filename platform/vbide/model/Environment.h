#pragma once
// The development environment the host program stands for: the open
// projects, command bars, add-ins and the active code window. Add-ins see it
// through the VBE interface; the host drives it through the rest.

#include "platform/vbide/EnvironmentObject.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/model/AddInList.h"
#include "platform/vbide/model/CommandBarModel.h"
#include "platform/vbide/model/LoadIssue.h"
#include "platform/vbide/model/SessionWrites.h"
#include "platform/vbide/model/SourceProject.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace vbide {

struct SaveFailure {
    std::filesystem::path file;
    vb::String message;
    // The file was written all the same; the message says what else the
    // user should know.
    bool written = false;
};

class Environment final : public EnvironmentObject<VBE>, public Events {
public:
    Environment();
    ~Environment() override;

    vb::String Version() override { return "6.00"; }
    vbide::VBProjects& VBProjects() override;
    vbide::CommandBars& CommandBars() override { return commandBars_; }
    vbide::Events& Events() override { return *this; }
    vbide::Addins& Addins() override { return addIns_; }
    CodePane* ActiveCodePane() override { return activePane_; }

    vbide::CommandBarEvents& CommandBarEvents(CommandBarControl& control) override;

    // Opens a project (.vbp) or every project of a group (.vbg) and adds
    // them after the open ones; a project already open is not opened twice.
    // What cannot be loaded is added to LoadIssues(); returns how many
    // projects were added.
    int Open(const std::filesystem::path& file);
    const std::vector<LoadIssue>& LoadIssues() const { return issues_.Items(); }

    const std::vector<std::unique_ptr<SourceProject>>& Projects() const { return projects_; }
    bool HasUnsavedChanges() const;
    // Writes every changed module; returns the files that were not written,
    // and those written that the user should know more of.
    // A file that projects share is written once; a copy changed otherwise
    // than the one already saved is refused, naming the project saved.
    std::vector<SaveFailure> SaveChanges();

    void SetActiveCodePane(CodePane* pane) { activePane_ = pane; }
    CommandBarModel& Bars() { return commandBars_; }
    AddInList& AddInsList() { return addIns_; }

private:
    class ProjectList;

    void OpenProject(const std::filesystem::path& file, const std::filesystem::path& from,
                     int line);

    std::vector<std::unique_ptr<SourceProject>> projects_;
    std::unique_ptr<ProjectList> projectList_;
    LoadIssueList issues_;
    SessionWrites writes_;
    CommandBarModel commandBars_;
    AddInList addIns_;
    CodePane* activePane_ = nullptr;
};

} // namespace vbide
