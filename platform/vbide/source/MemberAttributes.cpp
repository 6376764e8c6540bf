/*
 * Reads and writes a member's attributes as attribute lines in a ModuleText, found through the
 * anchors the code scan gives for the member. Each line is sorted into a Slot by its key, and Find
 * and Write work on the first line of a slot. The getters decode the line's value into a number, a
 * text, a pair or flag bits. The setters compare against the current value first, then rewrite the
 * line in place, erase it when the value means "none", or insert it in slot order after the
 * member's first declaration.
 */
#include "platform/vbide/source/MemberAttributes.h"

#include "platform/vbide/source/Text.h"

#include <cstdio>

namespace vbide {

using namespace text;

namespace {

// The table is indexed by the attribute's value, so its order must follow the order of
// MemberAttribute's enumerators.
const char* AttributeName(MemberAttribute a) {
    static const char* names[] = {"Bindable",     "Browsable",   "Category",       "DefaultBind",
                                  "Description",  "DisplayBind", "HelpContextID",  "Hidden",
                                  "PropertyPage", "RequestEdit", "StandardMethod", "UIDefault"};
    return names[static_cast<int>(a)];
}

std::uint32_t FlagBit(MemberAttribute a) {
    switch (a) {
    case MemberAttribute::Bindable:
        return 0x4;
    case MemberAttribute::RequestEdit:
        return 0x8;
    case MemberAttribute::DisplayBind:
        return 0x10;
    case MemberAttribute::DefaultBind:
        return 0x20;
    case MemberAttribute::Hidden:
        return 0x40;
    case MemberAttribute::UIDefault:
        return 0x200;
    case MemberAttribute::Browsable:
        return 0x400; // set when not browsable
    default:
        return 0;
    }
}

const char* SlotKey(int slot, bool variable) {
    static const char* procKeys[] = {"VB_Description", "VB_HelpID", "VB_ProcData", "VB_UserMemId",
                                     "VB_MemberFlags"};
    static const char* varKeys[] = {"VB_VarDescription", "VB_VarHelpID", "VB_VarProcData",
                                    "VB_VarUserMemId", "VB_VarMemberFlags"};
    return variable ? varKeys[slot] : procKeys[slot];
}

} // namespace

// Constants take no attribute at all. Description and HelpContextID suit any other member, even in
// a standard module. Every remaining attribute needs a module that is not a standard one.
bool AttributeApplies(MemberAttribute attribute, vbext_MemberType type, bool standardModule) {
    if (type == vbext_mt_Const) return false;
    switch (attribute) {
    case MemberAttribute::Description:
    case MemberAttribute::HelpContextID:
        return true;
    case MemberAttribute::Bindable:
    case MemberAttribute::DefaultBind:
    case MemberAttribute::DisplayBind:
    case MemberAttribute::RequestEdit:
    case MemberAttribute::Category:
    case MemberAttribute::PropertyPage:
        // Data binding and the property browser concern properties only.
        return !standardModule && (type == vbext_mt_Property || type == vbext_mt_Variable);
    default:
        return !standardModule;
    }
}

void CheckAttributeApplies(MemberAttribute attribute, vbext_MemberType type, bool standardModule) {
    if (!AttributeApplies(attribute, type, standardModule))
        vb::Raise(5, "VBIDE",
                  vb::String(AttributeName(attribute)) + " does not apply to this member");
}

// The VB_ProcData key is matched by prefix because its suffix varies (".VB_Invoke_Func" or
// ".VB_Invoke_Property"). The other keys must match exactly, ignoring case. The variable or
// procedure key set is chosen by the member's type, and anything unknown is kOther.
MemberAttributes::Slot MemberAttributes::SlotOf(std::string_view key) const {
    for (int s = kDescription; s < kOther; ++s) {
        std::string_view k = SlotKey(s, Variable());
        if (s == kProcData ? StartsWithNoCase(key, vb::String(k) + ".") : EqualsNoCase(key, k))
            return static_cast<Slot>(s);
    }
    return kOther;
}

std::optional<ModuleText::Attribute> MemberAttributes::Find(Slot slot) const {
    for (auto& a : text_.AttributesOf(member_))
        if (SlotOf(a.parsed.key) == slot) return a;
    return std::nullopt;
}

// Only the first line of the slot is touched: it is rewritten using its own member spelling and
// key, or erased. With no line and no value, nothing happens.
void MemberAttributes::Write(Slot slot, const std::optional<vb::String>& value) {
    auto present = text_.AttributesOf(member_);
    for (auto& a : present) {
        if (SlotOf(a.parsed.key) != slot) continue;
        if (value)
            text_.SetAttributeText(a, FormatMemberAttribute(a.parsed.member, a.parsed.key, *value));
        else
            text_.EraseAttribute(a);
        return;
    }
    if (!value) return;
    vb::String key = SlotKey(slot, Variable());
    if (slot == kProcData)
        key += member_.type == vbext_mt_Method ? ".VB_Invoke_Func" : ".VB_Invoke_Property";
    // Into the group after the declaration, before the first of the member's
    // lines there that comes later in the environment's order.
    const int anchor = text_.Scan().AnchorsOf(member_).front().line;
    size_t before = static_cast<size_t>(-1);
    for (auto& a : present) {
        if (a.anchor == anchor && SlotOf(a.parsed.key) > slot) {
            before = a.slot;
            break;
        }
    }
    text_.InsertAttribute(anchor, before, FormatMemberAttribute(member_.name, key, *value));
}

// An empty or missing value gives 0, and so does any character that is not a hex digit. Checking
// `v` before each shift stops at eight digits, so a ninth digit returns 0 rather than overflowing.
std::uint32_t MemberAttributes::Flags() const {
    auto a = Find(kMemberFlags);
    if (!a) return 0;
    vb::String hex = AttributeText(a->parsed.value);
    unsigned long v = 0;
    for (char c : hex) {
        int d = (c >= '0' && c <= '9')   ? c - '0'
                : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                         : -1;
        if (d < 0 || v > 0x0FFFFFFF) return 0;
        v = v * 16 + d;
    }
    return static_cast<std::uint32_t>(v);
}

bool MemberAttributes::Flag(MemberAttribute attribute) const {
    bool set = (Flags() & FlagBit(attribute)) != 0;
    // The Browsable bit is stored inverted. For example, flags "440" read as Hidden set and
    // Browsable false.
    return attribute == MemberAttribute::Browsable ? !set : set;
}

void MemberAttributes::SetFlag(MemberAttribute attribute, bool on) {
    if (Flag(attribute) == on) return;
    // Flag(attribute) differs from `on` here, so XOR flips exactly that bit. When no bit is left,
    // the whole line is removed instead of being written as "0".
    std::uint32_t flags = Flags() ^ FlagBit(attribute);
    if (flags == 0) return Write(kMemberFlags, std::nullopt);
    char hex[16];
    std::snprintf(hex, sizeof hex, "%x", flags);
    Write(kMemberFlags, Quote(hex));
}

vb::String MemberAttributes::Description() const {
    auto a = Find(kDescription);
    return a ? AttributeText(a->parsed.value) : vb::String();
}

void MemberAttributes::SetDescription(const vb::String& value) {
    if (Description() == value) return;
    // An empty description means "none" and removes the line.
    Write(kDescription, value.empty() ? std::nullopt : std::optional(Quote(value)));
}

std::int32_t MemberAttributes::HelpContextID() const {
    auto a = Find(kHelpID);
    return a ? static_cast<std::int32_t>(AttributeNumber(a->parsed.value)) : 0;
}

void MemberAttributes::SetHelpContextID(std::int32_t value) {
    if (HelpContextID() == value) return;
    Write(kHelpID, value == 0 ? std::nullopt : std::optional(std::to_string(value)));
}

std::int32_t MemberAttributes::StandardMethod() const {
    auto a = Find(kUserMemId);
    if (a) return static_cast<std::int32_t>(AttributeNumber(a->parsed.value));
    // With no line, the ID follows from the member's position: index 2 gives 0x60030002.
    return kFirstAutomaticProcId + index_;
}

void MemberAttributes::SetStandardMethod(std::int32_t value) {
    if (StandardMethod() == value) return;
    // An automatic ID is never written; setting one only removes an explicit line. If no line
    // exists, nothing happens, even when the value differs from the position-derived ID.
    bool automatic = value >= kFirstAutomaticProcId;
    if (automatic && !Find(kUserMemId)) return;
    Write(kUserMemId, automatic ? std::nullopt : std::optional(std::to_string(value)));
}

vb::String MemberAttributes::PropertyPage() const {
    auto a = Find(kProcData);
    if (!a) return {};
    vb::String data = AttributeText(a->parsed.value);
    // If there is no ';', find gives npos and the whole text is the page. For example, "pg;Data"
    // gives "pg".
    return data.substr(0, data.find(';'));
}

vb::String MemberAttributes::Category() const {
    auto a = Find(kProcData);
    if (!a) return {};
    vb::String data = AttributeText(a->parsed.value);
    size_t semi = data.find(';');
    // Everything after the first ';', so "pg;Data" gives "Data". With no ';' the category is
    // empty.
    return semi == vb::String::npos ? vb::String() : data.substr(semi + 1);
}

void MemberAttributes::SetPropertyPage(const vb::String& value) {
    if (PropertyPage() != value) WriteProcData(value, Category());
}

void MemberAttributes::SetCategory(const vb::String& value) {
    if (Category() != value) WriteProcData(PropertyPage(), value);
}

void MemberAttributes::WriteProcData(const vb::String& page, const vb::String& category) {
    // The page and category share one line, so each setter rewrites both. The line goes only when
    // both are empty.
    if (page.empty() && category.empty()) return Write(kProcData, std::nullopt);
    Write(kProcData, Quote(page + ";" + category));
}

} // namespace vbide
