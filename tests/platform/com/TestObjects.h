#pragma once
// The classes of the test server, also used in-process by the tests of late
// binding.

#include "TestInterfaces.h"
#include "platform/com/Events.h"

namespace comtest {

class Widget : public com::Implements<Widget, _Widget, com::Events<__Widget>> {
public:
    HRESULT get_Name(vb::String* result) override;
    HRESULT let_Name(const vb::String& value) override;
    HRESULT get_Shape(TestShape* result) override;
    HRESULT let_Shape(TestShape value) override;
    HRESULT Add(std::int32_t A, std::int32_t B, std::int32_t* result) override;
    HRESULT Swap(vb::String* A, vb::String* B) override;
    HRESULT Scale(double Value, double Factor, double* result) override;
    HRESULT Sum(const std::vector<com::Variant>& Items, double* result) override;
    HRESULT Fail(std::int32_t Number) override;
    HRESULT Fire(const vb::String& Text, std::int32_t* result) override;
    HRESULT get_Child(com::IDispatch** result) override;
    HRESULT set_Child(com::IDispatch* value) override;
    HRESULT Describe(vb::ErrObject* Err, vb::String* result) override;
    HRESULT Ask(_Callback* Client, const vb::String& Text, std::int16_t* result) override;

private:
    vb::String name_;
    TestShape shape_ = tsRound;
    com::Ptr<com::IDispatch> child_;
};

class Counter : public com::Implements<Counter, _Counter> {
public:
    Counter();
    HRESULT Increment(std::int32_t* Amount, std::int32_t* result) override;
    HRESULT get_Value(std::int32_t* result) override;
    HRESULT get_StartupRuns(std::int32_t* result) override;
    HRESULT get_CountersOnThread(std::int32_t* result) override;

private:
    std::int32_t value_ = 0;
};

// The server's start-up routine: counts its runs on this thread and fails
// when CORVANE_TEST_STARTUP_FAIL is set.
void Startup();

} // namespace comtest
