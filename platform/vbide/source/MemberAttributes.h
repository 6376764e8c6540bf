#pragma once
// The attributes the environment keeps for a member, read from and written
// to the member's attribute lines:
//     Description     VB_Description / VB_VarDescription = "text"
//     HelpContextID   VB_HelpID / VB_VarHelpID = number
//     Category, PropertyPage  VB_ProcData.VB_Invoke_... = "page;category"
//     StandardMethod  VB_UserMemId / VB_VarUserMemId = number
//     Bindable, Browsable, DefaultBind, DisplayBind, Hidden, RequestEdit,
//     UIDefault       bits of VB_MemberFlags / VB_VarMemberFlags = "hex"
// Writing a member's current value changes nothing; writing the value that
// means "none" removes the line; a changed line is written again where it
// stood; a new line goes after the declaration in the environment's order.

#include "platform/vbide/CodeModule.h"
#include "platform/vbide/source/ModuleText.h"

#include <cstdint>
#include <optional>

namespace vbide {

// Raises error 5 when the attribute does not apply to such a member
// (AttributeApplies).
void CheckAttributeApplies(MemberAttribute attribute, vbext_MemberType type, bool standardModule);

// Procedure IDs from here up are the ones the environment assigns itself.
constexpr std::int32_t kFirstAutomaticProcId = 0x60030000;

class MemberAttributes {
public:
    // `index` is the member's position, which gives its automatic ID.
    MemberAttributes(ModuleText& text, const ScannedMember& member, int index)
        : text_(text), member_(member), index_(index) {}

    bool Flag(MemberAttribute attribute) const;
    void SetFlag(MemberAttribute attribute, bool on);
    vb::String Description() const;
    void SetDescription(const vb::String& value);
    std::int32_t HelpContextID() const;
    void SetHelpContextID(std::int32_t value);
    std::int32_t StandardMethod() const;
    void SetStandardMethod(std::int32_t value);
    vb::String PropertyPage() const;
    void SetPropertyPage(const vb::String& value);
    vb::String Category() const;
    void SetCategory(const vb::String& value);

private:
    // In the order the environment writes them.
    enum Slot { kDescription, kHelpID, kProcData, kUserMemId, kMemberFlags, kOther };

    Slot SlotOf(std::string_view key) const;
    std::optional<ModuleText::Attribute> Find(Slot slot) const;
    std::uint32_t Flags() const;
    // Writes the slot's line; no value removes it.
    void Write(Slot slot, const std::optional<vb::String>& value);
    void WriteProcData(const vb::String& page, const vb::String& category);
    bool Variable() const { return member_.type == vbext_mt_Variable; }

    ModuleText& text_;
    const ScannedMember& member_;
    int index_;
};

} // namespace vbide
