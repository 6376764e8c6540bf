#pragma once
// A component of a project, loaded from the file the project file names.
// Loading never fails: what cannot be loaded is recorded as a load issue and
// makes the requests that need it fail.

#include "platform/vbide/VBProject.h"
#include "platform/vbide/model/FileIO.h"
#include "platform/vbide/model/LoadIssue.h"
#include "platform/vbide/model/ProjectFile.h"
#include "platform/vbide/model/PropertyList.h"
#include "platform/vbide/model/SaveTemporary.h"
#include "platform/vbide/model/SessionWrites.h"
#include "platform/vbide/model/SourceCodeModule.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace vbide {

class SourceProject;

class SourceComponent final : public VBComponent {
public:
    // `file`: the file the entry names, found; nullopt when there is none.
    // `session` learns under which names the file is read.
    SourceComponent(SourceProject& project, const ComponentEntry& entry,
                    const std::optional<std::filesystem::path>& file, LoadIssueList& issues,
                    SessionWrites& session);
    ~SourceComponent() override;

    vb::String Name() override { return name_; }
    vbext_ComponentType Type() override { return type_; }
    std::int16_t FileCount() override { return static_cast<std::int16_t>(files_.size()); }
    vb::String FileNames(std::int16_t index) override;
    vb::String DesignerID() override { return designerId_; }
    vbide::VBControls& VBControls() override;
    vbide::CodeModule& CodeModule() override;
    vbide::Properties& Properties() override { return properties_; }
    bool IsDirty() override;
    VBComponents& Collection() override;

    // The loaded code module; null when there is none.
    SourceCodeModule* Module() { return module_.get(); }
    const std::filesystem::path& Path() const { return path_; }

    // Writes the changed code back to the file it was read from, wherever
    // that lies; raises error 75 when the file may not or cannot be written,
    // or is no longer the file that was read. Does nothing when nothing
    // changed, and writes nothing when the file already holds this code
    // (another project of the session shares it). `session` records what
    // was written; the file's other names in it stay names of the file.
    // Before writing, removes the temporaries earlier saves of the file
    // left behind when they were killed. Returns what the user should know
    // of a save that wrote the file: that names of it the session never met
    // (hard links) now hold the old contents.
    std::optional<vb::String> Save(SessionWrites& session, LeftTemporaries& leftTemporaries);

private:
    class ControlList;

    void Load(const ComponentEntry& entry, const std::optional<std::filesystem::path>& file,
              LoadIssueList& issues, SessionWrites& session);
    void ReadDesigner(const ComponentFile& file);
    void Fail(int number, const vb::String& description);

    SourceProject& project_;
    vb::String name_;
    vbext_ComponentType type_;
    std::filesystem::path path_;
    std::filesystem::path target_; // the file read: path_ with its links resolved
    std::filesystem::path key_;    // the name the session knows the file by
    std::vector<vb::String> files_;
    vb::String designerId_;
    PropertyList properties_;
    std::unique_ptr<ControlList> controls_;
    std::optional<vb::ErrObject> codeFailure_;
    std::optional<vb::ErrObject> controlsFailure_;
    std::unique_ptr<SourceCodeModule> module_;

    // What the file held when it was loaded or last saved.
    FileStamp stamp_;
    size_t hash_ = 0;
};

} // namespace vbide
