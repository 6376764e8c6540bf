/*
 * Declares the contract of the test server: its library and class identifiers, its ProgIDs, the
 * TestShape enum, and abstract interfaces for the widget, the counter, client callbacks and widget
 * events. Each interface has its IID and a static Info(). On first call, Info() builds one
 * InterfaceInfo table whose rows follow the order of the virtual functions and carry their
 * declared parameter lists. The server, the type library and late binding all read these tables,
 * so every new virtual function needs a row in the matching position.
 */
#pragma once
// The contract of the test server: what a client compiles against.

#include "platform/com/Members.h"

#include <vector>

namespace comtest {

using com::HRESULT;

inline constexpr com::GUID kLibId = com::Guid("{9A32AA14-DBBC-4900-BAF6-EA76EF0EF770}");
inline constexpr com::CLSID kWidgetClsid = com::Guid("{60053DC7-BD9A-440A-98CB-4221089F4A89}");
inline constexpr com::CLSID kCounterClsid = com::Guid("{590E7AF4-F0CE-4C10-9331-5014C9A6CBE1}");
inline constexpr const char* kWidgetProgId = "CorvaneTest.Widget";
inline constexpr const char* kCounterProgId = "CorvaneTest.Counter";

enum TestShape : std::int32_t { tsRound = 1, tsSquare = 2 };
// Gives the type-library name of the enum. The parameter only selects this overload, and its value
// is unused.
constexpr const char* ComEnumName(TestShape) {
    return "TestShape";
}

// Implemented by clients; the server calls it early-bound.
struct _Callback : com::IDispatch {
    static constexpr com::IID iid = com::Guid("{A90CA5D9-980D-4498-8661-53B2A88E7FA8}");
    static const com::InterfaceInfo& Info();

    // Action is a pointer the client writes. Its row declares "ByVal Text, Action", so Action is
    // passed by reference.
    virtual HRESULT Notify(const vb::String& Text, std::int16_t* Action) = 0;
};

// The events of Widget.
struct __Widget : com::IDispatch {
    static constexpr com::IID iid = com::Guid("{85AE9E61-B922-41C2-B991-3987D9F707D7}");
    static const com::InterfaceInfo& Info();
};

struct _Widget : com::IDispatch {
    static constexpr com::IID iid = com::Guid("{57E833CE-10AA-4CE4-B3A2-8D97E229C86B}");
    static const com::InterfaceInfo& Info();

    virtual HRESULT get_Name(vb::String* result) = 0;
    virtual HRESULT let_Name(const vb::String& value) = 0;
    virtual HRESULT get_Shape(TestShape* result) = 0;
    virtual HRESULT let_Shape(TestShape value) = 0;
    virtual HRESULT Add(std::int32_t A, std::int32_t B, std::int32_t* result) = 0;
    // Both strings are passed by pointer, matching "A, B" with no ByVal, so both are by reference
    // and written back.
    virtual HRESULT Swap(vb::String* A, vb::String* B) = 0;
    virtual HRESULT Scale(double Value, double Factor, double* result) = 0;
    // Receives the ParamArray arguments gathered into a vector, which is empty when none are
    // given.
    virtual HRESULT Sum(const std::vector<com::Variant>& Items, double* result) = 0;
    virtual HRESULT Fail(std::int32_t Number) = 0;
    virtual HRESULT Fire(const vb::String& Text, std::int32_t* result) = 0;
    virtual HRESULT get_Child(com::IDispatch** result) = 0;
    virtual HRESULT set_Child(com::IDispatch* value) = 0;
    virtual HRESULT Describe(vb::ErrObject* Err, vb::String* result) = 0;
    // Client is typed as the callback interface, so the server calls Notify directly. A late-bound
    // caller must pass an object for it.
    virtual HRESULT Ask(_Callback* Client, const vb::String& Text, std::int16_t* result) = 0;
};

struct _Counter : com::IDispatch {
    static constexpr com::IID iid = com::Guid("{20EB7D50-6BF7-48ED-B1DD-252C8F0F6644}");
    static const com::InterfaceInfo& Info();

    virtual HRESULT Increment(std::int32_t* Amount, std::int32_t* result) = 0;
    virtual HRESULT get_Value(std::int32_t* result) = 0;
    virtual HRESULT get_StartupRuns(std::int32_t* result) = 0;
    virtual HRESULT get_CountersOnThread(std::int32_t* result) = 0;
};

inline const com::InterfaceInfo& _Callback::Info() {
    // A function-local static, so the table is built once, on the first call to Info().
    static const com::InterfaceInfo info(
        "_Callback", iid, {com::Method<&_Callback::Notify>("Notify", "ByVal Text, Action")});
    return info;
}

inline const com::InterfaceInfo& __Widget::Info() {
    static const com::InterfaceInfo info(
        "__Widget", iid,
        {
            com::Event("Changed", "ByVal Text As String, ByRef Response As Long").Id(1),
            com::Event("Closed").Id(2),
        });
    return info;
}

inline const com::InterfaceInfo& _Widget::Info() {
    using W = _Widget;
    static const com::InterfaceInfo info(
        "_Widget", iid,
        {
            com::Get<&W::get_Name>("Name").Help("The widget's name."),
            com::Let<&W::let_Name>("Name"),
            com::Get<&W::get_Shape>("Shape"),
            com::Let<&W::let_Shape>("Shape"),
            com::Method<&W::Add>("Add", "ByVal A As Long, ByVal B As Long").Help("A + B."),
            com::Method<&W::Swap>("Swap", "A, B"),
            com::Method<&W::Scale>("Scale", "ByVal Value, Optional ByVal Factor = 2"),
            com::Method<&W::Sum>("Sum", "ParamArray Items()"),
            com::Method<&W::Fail>("Fail", "ByVal Number"),
            com::Method<&W::Fire>("Fire", "ByVal Text"),
            com::Get<&W::get_Child>("Child"),
            com::Set<&W::set_Child>("Child"),
            com::Method<&W::Describe>("Describe", "Err As ErrObject"),
            com::Method<&W::Ask>("Ask", "ByVal Client, ByVal Text"),
        },
        "A test object with events.");
    return info;
}

inline const com::InterfaceInfo& _Counter::Info() {
    using C = _Counter;
    static const com::InterfaceInfo info(
        "_Counter", iid,
        {
            com::Method<&C::Increment>("Increment", "Optional ByRef Amount = 1"),
            com::Get<&C::get_Value>("Value").Id(com::DISPID_VALUE),
            com::Get<&C::get_StartupRuns>("StartupRuns"),
            com::Get<&C::get_CountersOnThread>("CountersOnThread"),
        });
    return info;
}

} // namespace comtest
