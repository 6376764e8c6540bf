#pragma once
// The numeric codes of the development environment's extensibility model.
// Their values are fixed: callers store and compare them as numbers.

#include <cstdint>

namespace vbide {

enum vbext_ProjectType : std::int32_t {
    vbext_pt_StandardExe = 0,
    vbext_pt_ActiveXExe = 1,
    vbext_pt_ActiveXDll = 2,
    vbext_pt_ActiveXControl = 3,
};

enum vbext_ComponentType : std::int32_t {
    vbext_ct_StdModule = 1,
    vbext_ct_ClassModule = 2,
    vbext_ct_MSForm = 3,
    vbext_ct_ResFile = 4,
    vbext_ct_VBForm = 5,
    vbext_ct_VBMDIForm = 6,
    vbext_ct_PropPage = 7,
    vbext_ct_UserControl = 8,
    vbext_ct_DocObject = 9,
    vbext_ct_RelatedDocument = 10,
    vbext_ct_ActiveXDesigner = 11,
};

// The procedure kinds a code module takes with a procedure's name.
enum vbext_ProcKind : std::int32_t {
    vbext_pk_Proc = 0, // Sub or Function
    vbext_pk_Let = 1,
    vbext_pk_Set = 2,
    vbext_pk_Get = 3,
};

enum vbext_MemberType : std::int32_t {
    vbext_mt_Method = 1, // Sub or Function
    vbext_mt_Property = 2,
    vbext_mt_Variable = 3,
    vbext_mt_Event = 4,
    vbext_mt_Const = 5,
};

enum vbext_Scope : std::int32_t {
    vbext_Private = 1,
    vbext_Public = 2,
    vbext_Friend = 3,
};

// Class instancing, as a class module's "Instancing" property gives it.
enum class Instancing : std::int32_t {
    Private = 1,
    PublicNotCreatable = 2,
    SingleUse = 3,
    GlobalSingleUse = 4,
    MultiUse = 5,
    GlobalMultiUse = 6,
};

} // namespace vbide
