#pragma once
// The code module of a component loaded from its source file.

#include "platform/vbide/CodeModule.h"
#include "platform/vbide/source/MemberAttributes.h"
#include "platform/vbide/source/ModuleText.h"

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace vbide {

class SourceCodeModule;

class SourceMember final : public Member {
public:
    SourceMember(SourceCodeModule& module, vb::String name, vbext_MemberType type)
        : module_(module), name_(std::move(name)), type_(type) {}

    vb::String Name() override;
    vbext_MemberType Type() override { return type_; }
    vbext_Scope Scope() override;
    std::int32_t CodeLocation() override;
    vbide::Members& Parent() override;

    bool Bindable() override;
    void SetBindable(bool value) override;
    bool Browsable() override;
    void SetBrowsable(bool value) override;
    vb::String Category() override;
    void SetCategory(const vb::String& value) override;
    bool DefaultBind() override;
    void SetDefaultBind(bool value) override;
    vb::String Description() override;
    void SetDescription(const vb::String& value) override;
    bool DisplayBind() override;
    void SetDisplayBind(bool value) override;
    std::int32_t HelpContextID() override;
    void SetHelpContextID(std::int32_t value) override;
    bool Hidden() override;
    void SetHidden(bool value) override;
    vb::String PropertyPage() override;
    void SetPropertyPage(const vb::String& value) override;
    bool RequestEdit() override;
    void SetRequestEdit(bool value) override;
    std::int32_t StandardMethod() override;
    void SetStandardMethod(std::int32_t value) override;
    bool UIDefault() override;
    void SetUIDefault(bool value) override;

    // The name it had when it was made; a member is found again by that name
    // and its type.
    const vb::String& OriginalName() const { return name_; }
    vbext_MemberType Kind() const { return type_; }

private:
    const ScannedMember& Current(int* index = nullptr) const;
    MemberAttributes Attributes(MemberAttribute which, bool write);
    bool Flag(MemberAttribute which);
    void SetFlag(MemberAttribute which, bool value);

    SourceCodeModule& module_;
    vb::String name_;
    vbext_MemberType type_;
};

class SourceCodeModule final : public CodeModule {
public:
    // `readOnlyReason`: why the file may not be changed (it was not fully
    // understood); every edit then fails with it.
    SourceCodeModule(VBComponent& parent, ModuleText text, bool standardModule,
                     std::optional<vb::String> readOnlyReason);
    ~SourceCodeModule() override;

    VBComponent& Parent() override { return parent_; }
    vbide::Members& Members() override;
    vbide::CodePane& CodePane() override;

    std::int32_t CountOfLines() override;
    std::int32_t CountOfDeclarationLines() override;
    vb::String Lines(std::int32_t startLine, std::int32_t count) override;
    std::int32_t ProcStartLine(const vb::String& procName, vbext_ProcKind procKind) override;
    std::int32_t ProcBodyLine(const vb::String& procName, vbext_ProcKind procKind) override;
    std::int32_t ProcCountLines(const vb::String& procName, vbext_ProcKind procKind) override;
    bool HasProc(const vb::String& procName, vbext_ProcKind procKind) override;
    vb::String ProcOfLine(std::int32_t line, vbext_ProcKind& procKind) override;
    void DeleteLines(std::int32_t startLine, std::int32_t count = 1) override;
    void InsertLines(std::int32_t line, const vb::String& text) override;
    void ReplaceLine(std::int32_t line, const vb::String& text) override;

    ModuleText& Text() { return text_; }
    bool StandardModule() const { return standardModule_; }
    // Raises when the file may not be changed, or (given lines) when any
    // of lines first..last belongs to a procedure that may not be.
    void CheckEditable() const;
    void CheckEditable(int first, int last) const;

    // The member object of a scanned member, made on first use and kept.
    SourceMember& MemberFor(const ScannedMember& scanned);
    // The scanned member an object stands for; -1 when it is gone.
    int Resolve(const SourceMember& member) const;

private:
    class MemberList;
    class Pane;

    const ScannedProc& FindProc(const vb::String& name, vbext_ProcKind kind);
    std::vector<vb::String> SplitChecked(const vb::String& text) const;

    VBComponent& parent_;
    ModuleText text_;
    bool standardModule_;
    std::optional<vb::String> readOnlyReason_;
    std::vector<std::unique_ptr<SourceMember>> members_;
    std::unordered_multimap<std::size_t, SourceMember*> memberByHash_;
    std::unique_ptr<MemberList> memberList_;
    std::unique_ptr<Pane> pane_;
};

} // namespace vbide
