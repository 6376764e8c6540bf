/*
 * Implements the environment interfaces with objects that hold only names, types and file names,
 * so a model can be pointed at projects that exist in memory alone. UnsavedEnvironment owns its
 * projects and is also their collection. Each UnsavedProject owns its components and is also its
 * own component collection. Each child keeps a reference to the collection that made it, so no
 * child may outlive its owner. Indexes are 1-based, and an index outside 1 to Count raises error
 * 9.
 */
#pragma once
// Projects as the development environment holds them before they are first
// saved: a project without a project file, components without files or with
// a file slot that has no name yet, and a project without components. Their
// code cannot be read; only names, types and files are asked for.

#include "platform/vbide/EnvironmentObject.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/model/Environment.h"

#include <memory>
#include <vector>

namespace model_test {

class UnsavedComponent : public vbide::VBComponent {
public:
    // An empty files list is a component with no file. A list holding an empty name is a file slot
    // that has no name yet.
    UnsavedComponent(vbide::VBComponents& collection, vb::String name,
                     vbide::vbext_ComponentType type, std::vector<vb::String> files)
        : collection_(collection), name_(std::move(name)), type_(type), files_(std::move(files)) {}

    vb::String Name() override { return name_; }
    vbide::vbext_ComponentType Type() override { return type_; }
    std::int16_t FileCount() override { return static_cast<std::int16_t>(files_.size()); }
    // With two files, FileNames(2) returns files_[1] and FileNames(3) raises error 9.
    vb::String FileNames(std::int16_t index) override {
        if (index < 1 || index > FileCount()) vb::Raise(9);
        return files_[static_cast<std::size_t>(index - 1)];
    }
    vb::String DesignerID() override { return {}; }
    // Every way to reach code, controls or properties raises error 91, so the model can ask only
    // for names, types and files.
    vbide::VBControls& VBControls() override { vb::Raise(91); }
    vbide::CodeModule& CodeModule() override { vb::Raise(91); }
    vbide::Properties& Properties() override { vb::Raise(91); }
    bool IsDirty() override { return false; }
    vbide::VBComponents& Collection() override { return collection_; }

private:
    vbide::VBComponents& collection_;
    vb::String name_;
    vbide::vbext_ComponentType type_;
    std::vector<vb::String> files_;
};

// Parent and VBComponents both return *this, so the project and its component list are the same
// object.
class UnsavedProject : public vbide::VBProject, public vbide::VBComponents {
public:
    UnsavedProject(vbide::VBProjects& collection, vb::String name, vb::String file = {})
        : collection_(collection), name_(std::move(name)), file_(std::move(file)) {}

    // Components are numbered from 1 in the order they are added.
    void Add(vb::String name, vbide::vbext_ComponentType type, std::vector<vb::String> files) {
        components_.push_back(
            std::make_unique<UnsavedComponent>(*this, std::move(name), type, std::move(files)));
    }

    vb::String Name() override { return name_; }
    vb::String FileName() override { return file_; }
    vbide::vbext_ProjectType Type() override { return vbide::vbext_pt_StandardExe; }
    vbide::VBComponents& VBComponents() override { return *this; }
    vbide::VBProjects& Collection() override { return collection_; }

    std::int32_t Count() override { return static_cast<std::int32_t>(components_.size()); }
    vbide::VBComponent& Item(std::int32_t index) override {
        if (index < 1 || index > Count()) vb::Raise(9);
        return *components_[static_cast<std::size_t>(index - 1)];
    }
    vbide::VBProject& Parent() override { return *this; }

private:
    vbide::VBProjects& collection_;
    vb::String name_;
    vb::String file_;
    std::vector<std::unique_ptr<UnsavedComponent>> components_;
};

// The environment with these projects; its command bars and add-ins are
// those of an empty environment.
class UnsavedEnvironment : public vbide::EnvironmentObject<vbide::VBE>, public vbide::VBProjects {
public:
    // The returned reference stays valid while more projects are added, because the vector moves
    // only the unique_ptrs and not the projects. An empty file means a project without a project
    // file.
    UnsavedProject& AddProject(vb::String name, vb::String file = {}) {
        projects_.push_back(
            std::make_unique<UnsavedProject>(*this, std::move(name), std::move(file)));
        return *projects_.back();
    }

    vb::String Version() override { return "6.00"; }
    vbide::VBProjects& VBProjects() override { return *this; }
    // Command bars, events and add-ins come from an empty Environment that this object owns.
    vbide::CommandBars& CommandBars() override { return empty_.CommandBars(); }
    vbide::Events& Events() override { return empty_.Events(); }
    vbide::Addins& Addins() override { return empty_.Addins(); }
    vbide::CodePane* ActiveCodePane() override { return nullptr; }

    std::int32_t Count() override { return static_cast<std::int32_t>(projects_.size()); }
    vbide::VBProject& Item(std::int32_t index) override {
        if (index < 1 || index > Count()) vb::Raise(9);
        return *projects_[static_cast<std::size_t>(index - 1)];
    }
    vbide::VBE& VBE() override { return *this; }

private:
    vbide::Environment empty_;
    std::vector<std::unique_ptr<UnsavedProject>> projects_;
};

} // namespace model_test
