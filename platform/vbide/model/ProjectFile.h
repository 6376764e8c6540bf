#pragma once
// Reading project (.vbp) and group (.vbg) files. They are never written.

#include "platform/vb/Error.h"
#include "platform/vbide/Types.h"
#include "platform/vbide/source/ComponentFile.h"

#include <string_view>
#include <vector>

namespace vbide {

struct ComponentEntry {
    vbext_ComponentType type = vbext_ct_StdModule;
    vb::String name; // the name a Module= or Class= line gives; may be empty
    vb::String path; // as written, relative to the project file
    int line = 0;
};

struct ProjectFileInfo {
    // False when the file holds neither a project type nor a component (a
    // module or some other file given as a project); nothing else is set.
    bool isProject = true;
    vb::String name; // empty when the file names none
    vbext_ProjectType type = vbext_pt_StandardExe;
    std::vector<ComponentEntry> components;
    std::vector<FileProblem> problems;
};

ProjectFileInfo ParseProjectFile(std::string_view bytes);

struct GroupEntry {
    vb::String path;
    int line = 0;
};

struct GroupFileInfo {
    std::vector<GroupEntry> projects;
    std::vector<FileProblem> problems;
};

GroupFileInfo ParseGroupFile(std::string_view bytes);

} // namespace vbide
