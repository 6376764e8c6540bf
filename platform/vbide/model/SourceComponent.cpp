#include "platform/vbide/model/SourceComponent.h"

#include "platform/vbide/model/FileMessage.h"
#include "platform/vbide/model/PathResolver.h"
#include "platform/vbide/model/SaveLock.h"
#include "platform/vbide/model/SourceProject.h"
#include "platform/vbide/source/Text.h"

#include <functional>

namespace vbide {

namespace fs = std::filesystem;
using namespace text;

namespace {

constexpr const char* kSource = "VBIDE";

const char* CompanionExtension(vbext_ComponentType type) {
    switch (type) {
    case vbext_ct_VBForm:
    case vbext_ct_VBMDIForm:
        return ".frx";
    case vbext_ct_UserControl:
        return ".ctx";
    case vbext_ct_PropPage:
        return ".pgx";
    case vbext_ct_DocObject:
        return ".dox";
    case vbext_ct_ActiveXDesigner:
        return ".dsx";
    default:
        return nullptr;
    }
}

bool HasDesigner(vbext_ComponentType type) {
    return CompanionExtension(type) != nullptr;
}

bool AttributeIsTrue(const ComponentFile& file, std::string_view name) {
    const NamedValue* a = file.ModuleAttribute(name);
    if (!a) return false;
    long long n;
    return EqualsNoCase(TrimBlanks(a->value), "True") || (ReadInteger(a->value, n) && n != 0);
}

// A class's instancing, as its header block and module attributes store it.
Instancing DeriveInstancing(const ComponentFile& file) {
    if (!AttributeIsTrue(file, "VB_Exposed")) return Instancing::Private;
    if (!AttributeIsTrue(file, "VB_Creatable")) return Instancing::PublicNotCreatable;
    bool multiUse = true;
    for (const auto& p : file.classProperties) {
        long long n;
        if (EqualsNoCase(p.name, "MultiUse") && ReadInteger(p.value, n)) multiUse = n != 0;
    }
    bool global = AttributeIsTrue(file, "VB_GlobalNameSpace");
    if (multiUse) return global ? Instancing::GlobalMultiUse : Instancing::MultiUse;
    return global ? Instancing::GlobalSingleUse : Instancing::SingleUse;
}

size_t HashOf(std::string_view bytes) {
    return std::hash<std::string_view>{}(bytes);
}

} // namespace

// --- controls ------------------------------------------------------------------

class SourceControl final : public VBControl {
public:
    explicit SourceControl(const DesignerControl& control) {
        properties_.Add("Name", control.name);
        for (const auto& p : control.properties) {
            if (EqualsNoCase(p.name, "Name")) continue;
            long long n;
            if (EqualsNoCase(p.name, "Index") && ReadInteger(p.value, n))
                properties_.Add(p.name, static_cast<std::int32_t>(n));
            else
                properties_.Add(p.name, p.value);
        }
    }
    vbide::Properties& Properties() override { return properties_; }

private:
    PropertyList properties_;
};

class SourceComponent::ControlList final : public vbide::VBControls {
public:
    explicit ControlList(const std::vector<DesignerControl>& controls) {
        for (const auto& c : controls)
            items_.push_back(std::make_unique<SourceControl>(c));
    }
    std::int32_t Count() override { return static_cast<std::int32_t>(items_.size()); }
    VBControl& Item(std::int32_t index) override {
        if (index < 1 || index > Count()) vb::Raise(9, kSource);
        return *items_[index - 1];
    }

private:
    std::vector<std::unique_ptr<SourceControl>> items_;
};

// --- the component -------------------------------------------------------------

SourceComponent::SourceComponent(SourceProject& project, const ComponentEntry& entry,
                                 const std::optional<fs::path>& file, LoadIssueList& issues,
                                 SessionWrites& session)
    : project_(project), type_(entry.type) {
    Load(entry, file, issues, session);
}

SourceComponent::~SourceComponent() = default;

void SourceComponent::Fail(int number, const vb::String& description) {
    vb::ErrObject err;
    err.Number = number;
    err.Source = kSource;
    err.Description = description;
    codeFailure_ = err;
    if (HasDesigner(type_) && !controlsFailure_) controlsFailure_ = err;
}

void SourceComponent::Load(const ComponentEntry& entry, const std::optional<fs::path>& resolved,
                           LoadIssueList& issues, SessionWrites& session) {
    const fs::path& projectFile = project_.Path();
    path_ = resolved ? *resolved : LiteralVBPath(projectFile.parent_path(), entry.path);
    files_.push_back(AnsiPath(path_));
    name_ = !entry.name.empty() ? entry.name : AnsiPath(path_.stem());
    if (const char* ext = CompanionExtension(type_))
        if (auto companion = resolved ? FindCompanion(*resolved, ext) : std::nullopt)
            files_.push_back(AnsiPath(*companion));
    if (!HasDesigner(type_)) {
        vb::ErrObject err;
        err.Number = 91;
        err.Source = kSource;
        err.Description = "'" + name_ + "' has no designer";
        controlsFailure_ = err;
    }

    if (type_ == vbext_ct_ResFile || type_ == vbext_ct_RelatedDocument) {
        Fail(91, "'" + name_ + "' has no code");
        return;
    }
    if (!resolved) {
        Fail(53, AboutFile("File not found", path_));
        issues.Add(projectFile, entry.line, "file not found: '" + entry.path + "'");
        return;
    }
    vb::String error;
    auto bytes = ReadWholeFile(path_, kMaxComponentFileSize, error, &stamp_);
    if (!bytes) {
        Fail(75, AboutFile(error, path_));
        issues.Add(path_, 0, error);
        return;
    }
    ComponentFile file = ParseComponentFile(*bytes);
    if (!file.fatal.empty()) {
        const FileProblem& p = file.fatal.front();
        Fail(5, AboutFile(p.message, path_, p.line));
        for (const auto& problem : file.fatal)
            issues.Add(path_, problem.line, problem.message);
        return;
    }
    hash_ = HashOf(*bytes);
    std::error_code ec;
    target_ = fs::canonical(path_, ec);
    if (ec) target_ = path_;
    key_ = session.Meet(target_, stamp_);
    if (const NamedValue* vbName = file.ModuleAttribute("VB_Name")) {
        vb::String value = AttributeText(vbName->value);
        if (!value.empty()) name_ = value;
    }
    ReadDesigner(file);
    properties_.Add("Name", name_);
    if (type_ == vbext_ct_ClassModule)
        properties_.Add("Instancing", static_cast<std::int32_t>(DeriveInstancing(file)));

    const std::optional<FileProblem> notAModule = file.WhyNotAModule();
    ModuleText text(std::move(file.text));
    std::optional<vb::String> readOnly;
    auto note = [&](int fileLine, const vb::String& message) {
        issues.Add(path_, fileLine, message);
        if (!readOnly)
            readOnly = AboutFile("Not fully understood, so not changed (" + message + ")", path_,
                                 fileLine);
    };
    if (notAModule) {
        // Shown as listed, but nothing is written into a file of another
        // kind; what its lines are not is beside the point.
        issues.Add(path_, notAModule->line,
                   "not a Visual Basic module (" + notAModule->message + ")");
        readOnly = AboutFile("Not a Visual Basic module, so not changed", path_);
    } else {
        for (const auto& p : text.Scan().problems)
            note(text.FileLine(p.line), p.message);
        for (const auto& p : text.StrayAttributes())
            note(p.line, p.message);
        // A procedure that cannot be read safely is refused alone.
        if (text.Scan().refusals > 0)
            for (const ScannedProc& p : text.Scan().Procs())
                if (!p.refusal.empty()) issues.Add(path_, text.FileLine(p.body), p.refusal);
        if (!text.Reproduces(*bytes)) note(0, "the file cannot be reproduced exactly");
    }

    // What the save would refuse is refused for editing from the start.
    if (!readOnly)
        if (auto why = WhyNotWritable(target_))
            readOnly = AboutFile(*why + ", so not changed", path_);
    module_ = std::make_unique<SourceCodeModule>(*this, std::move(text),
                                                 type_ == vbext_ct_StdModule, std::move(readOnly));
}

void SourceComponent::ReadDesigner(const ComponentFile& file) {
    if (!HasDesigner(type_)) return;
    designerId_ = file.designerType;
    if (type_ == vbext_ct_VBForm && EqualsNoCase(designerId_, "VB.MDIForm"))
        type_ = vbext_ct_VBMDIForm;
    if (designerId_.empty()) {
        vb::ErrObject err;
        err.Number = 91;
        err.Source = kSource;
        err.Description = AboutFile("No designer block", path_);
        controlsFailure_ = err;
        return;
    }
    controls_ = std::make_unique<ControlList>(file.controls);
}

vb::String SourceComponent::FileNames(std::int16_t index) {
    if (index < 1 || index > FileCount()) vb::Raise(9, kSource);
    return files_[index - 1];
}

vbide::VBControls& SourceComponent::VBControls() {
    if (controlsFailure_) throw vb::Error(*controlsFailure_);
    return *controls_;
}

vbide::CodeModule& SourceComponent::CodeModule() {
    if (codeFailure_) throw vb::Error(*codeFailure_);
    return *module_;
}

bool SourceComponent::IsDirty() {
    return module_ && module_->Text().Changed();
}

VBComponents& SourceComponent::Collection() {
    return project_.VBComponents();
}

std::optional<vb::String> SourceComponent::Save(SessionWrites& session,
                                                LeftTemporaries& leftTemporaries) {
    if (!IsDirty()) return std::nullopt;
    auto refuse = [&](const vb::String& reason, const fs::path& file = {}) {
        vb::Raise(75, kSource, AboutFile(reason + ", so not saved", file.empty() ? path_ : file));
    };
    const vb::String changed = "Changed by another program since it was opened";
    // Only the file that was read is written: a path that leads elsewhere
    // now, through a new link or to another file or folder, was changed.
    std::error_code ec;
    const fs::path now = fs::canonical(path_, ec);
    if (ec) refuse("Cannot be read (" + ec.message() + ")");
    if (now != target_) refuse(changed);
    // Held until the file is replaced: a save of it in another process
    // waits here, then finds the file this one wrote.
    const SaveLock lock(target_);
    if (!lock.Why().empty()) refuse(lock.Why());
    vb::String disk;
    FileStamp stamp;
    auto read = [&](vb::String& bytes, FileStamp& state) {
        const vb::ReadFailure failure =
            vb::ReadRegularFile(target_.string(), kMaxComponentFileSize, bytes, &state);
        if (failure.kind == vb::ReadFailure::NotAFile) refuse(changed);
        if (failure) refuse("Cannot be read (" + failure.Text() + ")");
    };
    read(disk, stamp);

    std::optional<vb::String> note;
    const vb::String bytes = module_->Text().Join();
    if (disk != bytes) {
        if (!SameFile(stamp, stamp_) || (!(stamp == stamp_) && HashOf(disk) != hash_)) {
            if (const vb::String* project = session.WrittenBy(key_, stamp))
                refuse("Saved with other changes from the project '" + *project +
                       "' of this session");
            refuse(changed);
        }
        if (!lock.Holds(stamp)) refuse(changed); // replaced while this waited
        if (auto why = WhyNotWritable(target_)) refuse(*why);
        // Its other names (hard links) that are still this file stay so:
        // the new file replaces each of them too.
        std::vector<fs::path> others;
        for (const fs::path& name : session.OtherNames(key_, target_)) {
            const auto state = vb::IdentityOfFile(name.string());
            if (!state || !SameFile(*state, stamp)) continue; // another file by now
            if (auto why = WhyNotWritable(name)) refuse(*why, name);
            others.push_back(name);
        }
        // Names this session never met (made elsewhere, or another
        // process's) cannot be found to link again; writing into the old
        // file instead would leave it half written were the save killed.
        // So they keep the old contents, and the user is told.
        if (lock.Names() > 1 + others.size())
            note = AboutFile("Saved, but its other names (hard links) keep the old contents and "
                             "no longer share one file with it",
                             path_);
        leftTemporaries.RemoveFor(target_);
        // Other programs take no lock: one may have written the file while
        // the temporary was written.
        auto stillAsRead = [&] {
            vb::String again;
            FileStamp state;
            read(again, state);
            if (!SameFile(state, stamp) || again != disk) refuse(changed);
            // Nor does one that saves by renaming a new file over the name
            // wait for the read above: last, the name must still be the
            // file locked and checked.
            WhileSavingForTests(SaveStep::ContentsChecked, target_);
            if (!NamesFile(target_, stamp)) refuse(changed);
        };
        stamp = ReplaceFileContents(target_, bytes, stillAsRead);
        session.Record(key_, stamp, project_.Name());
        // Should one fail, the file is saved but the module stays changed:
        // the next save finds it saved and ends there.
        for (const fs::path& name : others)
            LinkAgain(target_, name);
    }
    hash_ = HashOf(bytes);
    stamp_ = stamp;
    module_->Text().MarkSaved();
    return note;
}

} // namespace vbide
