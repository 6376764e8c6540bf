/*
 * Gives each of the four builds a struct of compile-time constants with the same member names.
 * Code templated on a build type B can therefore read B::kProgId, B::k_IErrorClient and the rest
 * without knowing which build it has; ComCallbacks.h does this for its interface identifiers. The
 * ComEnumName overloads give each client enumeration its type-library name, chosen by the enum's
 * type. Every member is constexpr, so all names and identifiers are fixed when the program is
 * built.
 */
#pragma once
// The four builds of the runtime library as COM servers: what tells them
// apart is only their names and identifiers (and, for Corvane, the member
// order of _CErrorHandler, see ComCorvane.h). A client binds to one build by
// its identifiers; no two builds share one, and none ever changes.

#include "platform/com/Guid.h"
#include "runtime/client/Enums.h"

// Names of the enumerations in the type libraries.
constexpr const char* ComEnumName(CorvaneBoundaryType) {
    // The parameter is unnamed, so only the argument's type selects the name; being constexpr,
    // these calls can serve in constant expressions.
    return "CorvaneBoundaryType";
}
constexpr const char* ComEnumName(CorvaneSeverityType) {
    return "CorvaneSeverityType";
}
constexpr const char* ComEnumName(CorvaneAPIReturnType) {
    return "CorvaneAPIReturnType";
}
constexpr const char* ComEnumName(CorvaneRetryType) {
    return "CorvaneRetryType";
}

namespace corvane::builds {

// For add-ins, with the VB6 runtime; bound by the add-in.
struct CorvaneA {
    // In each of the four builds the ProgId is the library name followed by ".CErrorHandler".
    static constexpr const char* kLibraryName = "CorvaneA";
    static constexpr const char* kProgId = "CorvaneA.CErrorHandler";
    static constexpr const char* kDescription = "Corvane 3.1 Livefault Handling for VB6 AddIns";
    // nullptr means this build has no earlier class name; of the four, only Corvane sets one.
    static constexpr const char* kEarlierClassName = nullptr;
    // A static constexpr member must be initialised by a constant expression, so com::Guid turns
    // each string into a GUID at compile time.
    static constexpr com::GUID kLibId = com::Guid("{172E66CE-AC31-11D3-A812-0090273E728F}");
    // kCErrorHandler is typed CLSID, while k_CErrorHandler and k__CErrorHandler are IIDs;
    // k__CErrorHandler becomes __CErrorHandler<B>::iid.
    static constexpr com::CLSID kCErrorHandler =
        com::Guid("{172E66DC-AC31-11D3-A812-0090273E728F}");
    static constexpr com::IID k_CErrorHandler = com::Guid("{172E66DB-AC31-11D3-A812-0090273E728F}");
    static constexpr com::IID k__CErrorHandler =
        com::Guid("{3D378A13-2D7F-4C51-BC95-2378FF23D1E0}");
    // kIErrorClient is a CLSID, while k_IErrorClient is the IID that _IErrorClient<B>::iid reads.
    static constexpr com::CLSID kIErrorClient = com::Guid("{5FAEE690-AEA4-4091-9900-6587F501E600}");
    static constexpr com::IID k_IErrorClient = com::Guid("{172E66D9-AC31-11D3-A812-0090273E728F}");
    // The four enumeration identifiers are typed as plain GUIDs, not as CLSIDs or IIDs.
    static constexpr com::GUID kBoundaryType = com::Guid("{29B5E895-3592-410A-AF05-D360180F3DB5}");
    static constexpr com::GUID kSeverityType = com::Guid("{747DECDF-2619-446A-B7CB-CE5425287441}");
    static constexpr com::GUID kAPIReturnType = com::Guid("{31A76C6F-E4CE-4E4A-A0FA-4172356A8BC4}");
    static constexpr com::GUID kRetryType = com::Guid("{8FB1D163-3677-4FE6-A018-1FB8367AC527}");
};

// The plain build, with the VB6 runtime; bound by Enlistor and the demo.
struct Corvane {
    // The same fourteen members as CorvaneA; only their values differ.
    static constexpr const char* kLibraryName = "Corvane";
    static constexpr const char* kProgId = "Corvane.CErrorHandler";
    static constexpr const char* kDescription = "Corvane 3.1 Livefault Handling for VB6";
    // The class's name for clients of an earlier version of this build.
    static constexpr const char* kEarlierClassName = "CErrorHandler___v0";
    static constexpr com::GUID kLibId = com::Guid("{442488BA-CAE3-11D2-9937-204C4F4F5020}");
    static constexpr com::CLSID kCErrorHandler =
        com::Guid("{442488AC-CAE3-11D2-9937-204C4F4F5020}");
    static constexpr com::IID k_CErrorHandler = com::Guid("{AE0F4D19-D122-11D3-A81D-0090273E728F}");
    static constexpr com::IID k__CErrorHandler =
        com::Guid("{0DC2E4F8-794F-49EE-976A-780514F053DF}");
    static constexpr com::CLSID kIErrorClient = com::Guid("{E8BFDCD9-745E-41FA-BDBD-6FD835C9B1FB}");
    static constexpr com::IID k_IErrorClient = com::Guid("{442488A9-CAE3-11D2-9937-204C4F4F5020}");
    static constexpr com::GUID kBoundaryType = com::Guid("{6B7B4E55-25E3-4A46-96E1-37F91E389FAF}");
    static constexpr com::GUID kSeverityType = com::Guid("{F7B3A776-E423-43AD-9C71-0B895B02BBCF}");
    static constexpr com::GUID kAPIReturnType = com::Guid("{85561DCE-AA0E-46B4-9893-205454E6BB18}");
    static constexpr com::GUID kRetryType = com::Guid("{2327B91A-5DE6-45F1-939E-6C5FA21F19A2}");
};

// CorvaneA for the VB5 runtime.
struct Corvane5A {
    // Every value here differs from CorvaneA's, so a client bound to one of the two cannot reach
    // the other.
    static constexpr const char* kLibraryName = "Corvane5A";
    static constexpr const char* kProgId = "Corvane5A.CErrorHandler";
    static constexpr const char* kDescription = "Corvane 3.1 Livefault Handling for VB5 AddIns";
    static constexpr const char* kEarlierClassName = nullptr;
    static constexpr com::GUID kLibId = com::Guid("{50567BB5-1091-44C7-A2F5-C88A39000F19}");
    static constexpr com::CLSID kCErrorHandler =
        com::Guid("{E7D3576B-9EC5-4589-BD89-0F34CD424164}");
    static constexpr com::IID k_CErrorHandler = com::Guid("{B7A088AA-A0F4-4354-9DE9-20F61818737D}");
    static constexpr com::IID k__CErrorHandler =
        com::Guid("{F0925E32-90F0-4F1E-8336-F176836F0442}");
    static constexpr com::CLSID kIErrorClient = com::Guid("{829388F0-F47F-47C5-BDBC-19222DE874BA}");
    static constexpr com::IID k_IErrorClient = com::Guid("{0CD9458B-9C46-4B0C-B020-7FD48A5E2910}");
    static constexpr com::GUID kBoundaryType = com::Guid("{CE1996A5-E35B-4EB6-85AA-BE18BA224670}");
    static constexpr com::GUID kSeverityType = com::Guid("{FF339F96-DDC6-4543-BDA4-3C8391C75A31}");
    static constexpr com::GUID kAPIReturnType = com::Guid("{2E531FF6-5035-4E0C-BA4C-0EE7F23DA043}");
    static constexpr com::GUID kRetryType = com::Guid("{46B27501-519A-43FB-8CC2-B7E84810DA3B}");
};

// Corvane for the VB5 runtime; it keeps the member order of CorvaneA.
struct Corvane5 {
    // Its identifiers are new as well: none is taken from Corvane or CorvaneA.
    static constexpr const char* kLibraryName = "Corvane5";
    static constexpr const char* kProgId = "Corvane5.CErrorHandler";
    static constexpr const char* kDescription = "Corvane 3.1 Livefault Handling for VB5";
    static constexpr const char* kEarlierClassName = nullptr;
    static constexpr com::GUID kLibId = com::Guid("{77074BC4-3E5D-44AD-AFD8-6F71C8F5E17E}");
    static constexpr com::CLSID kCErrorHandler =
        com::Guid("{387AB738-EB52-4789-A7D6-E9FF6F7F5400}");
    static constexpr com::IID k_CErrorHandler = com::Guid("{7D380E31-867D-4F8D-B104-68814CA5A66D}");
    static constexpr com::IID k__CErrorHandler =
        com::Guid("{CFD5EB2A-F2AD-4C8E-99FC-43666E4533B9}");
    static constexpr com::CLSID kIErrorClient = com::Guid("{7904A073-3846-495F-9165-3CCD7C3724AA}");
    static constexpr com::IID k_IErrorClient = com::Guid("{A994F214-12CD-4605-8EC2-60CD79C72014}");
    static constexpr com::GUID kBoundaryType = com::Guid("{7F1BD868-D01B-437C-B6FE-90DDDAA7A103}");
    static constexpr com::GUID kSeverityType = com::Guid("{2E03AFBE-FC43-4467-9A55-AB2F6E4F5C91}");
    static constexpr com::GUID kAPIReturnType = com::Guid("{8C8DCACB-F9E4-43AE-A20A-4A2C4C5A3AA7}");
    static constexpr com::GUID kRetryType = com::Guid("{8B415597-BAD4-4B6E-85FB-6F53FF0EA83C}");
};

} // namespace corvane::builds
