/*
 * Implements the methods of the test server's Widget and Counter, and its start-up routine. Each
 * method runs its body in a lambda handed to Guard, and Guard's HRESULT is what the method
 * returns, so raised VB errors leave as results rather than exceptions. ModuleData is shared by
 * Startup and Counter: Startup counts its own runs, and Counter's constructor counts the counters
 * created.
 */
#include "TestObjects.h"

#include <cstdlib>

namespace comtest {

namespace {

struct ModuleData {
    std::int32_t startupRuns = 0;
    std::int32_t counters = 0;
    // startupRuns and counters are the values read back through get_StartupRuns and
    // get_CountersOnThread.
    vb::String lastText; // makes the data need a destructor, like real module state
};

// One ModuleData per apartment, reached through operator->.
com::ApartmentLocal<ModuleData> gModule;

} // namespace

void Startup() {
    gModule->startupRuns++;
    // The run is counted before the environment check, so a failed start-up is still counted. The
    // failure is VB error 5.
    if (std::getenv("CORVANE_TEST_STARTUP_FAIL")) vb::Raise(5, "CorvaneTest", "Start-up failed");
}

HRESULT Widget::get_Name(vb::String* result) {
    return Guard([&] { *result = name_; });
}
HRESULT Widget::let_Name(const vb::String& value) {
    return Guard([&] { name_ = value; });
}
HRESULT Widget::get_Shape(TestShape* result) {
    return Guard([&] { *result = shape_; });
}
HRESULT Widget::let_Shape(TestShape value) {
    return Guard([&] {
        // Any value other than the two enumerators raises 380 and leaves shape_ unchanged.
        if (value != tsRound && value != tsSquare) vb::Raise(380, "CorvaneTest.Widget");
        shape_ = value;
    });
}

HRESULT Widget::Add(std::int32_t A, std::int32_t B, std::int32_t* result) {
    return Guard([&] {
        // Adds in 64 bits so the sum itself cannot overflow. A sum outside the Int32 range differs
        // after the cast back, and that raises 6. For example, 2147483647 + 1 = 2147483648, which
        // casts to -2147483648.
        std::int64_t sum = std::int64_t{A} + B;
        if (sum != static_cast<std::int32_t>(sum)) vb::Raise(6, "CorvaneTest.Widget");
        *result = static_cast<std::int32_t>(sum);
    });
}

HRESULT Widget::Swap(vb::String* A, vb::String* B) {
    // Both arguments are by reference, so swapping writes both back to the caller.
    return Guard([&] { std::swap(*A, *B); });
}

HRESULT Widget::Scale(double Value, double Factor, double* result) {
    return Guard([&] { *result = Value * Factor; });
}

HRESULT Widget::Sum(const std::vector<com::Variant>& Items, double* result) {
    return Guard([&] {
        double sum = 0;
        for (const auto& item : Items)
            sum += item.ToDouble();
        *result = sum;
    });
}

HRESULT Widget::Fail(std::int32_t Number) {
    return Guard([&] {
        vb::ErrObject err;
        err.Number = Number;
        err.Source = "CorvaneTest.Widget";
        err.Description = "Widget failed";
        err.HelpFile = "Corvane.chm";
        err.HelpContext = 42;
        // Throws a vb::Error with every field filled, so the caller receives the number, source,
        // description, help file and help context unchanged.
        throw vb::Error(err);
    });
}

HRESULT Widget::Fire(const vb::String& Text, std::int32_t* result) {
    return Guard([&] {
        // response starts at 0 and is passed to event 1 by reference, so each sink can rewrite it.
        // The final value becomes the result, which stays 0 when no sink answers.
        com::Variant response = std::int32_t{0};
        com::Check(RaiseEvent(1, Text, com::Variant::Ref(&response)));
        *result = response.ToLong();
    });
}

HRESULT Widget::get_Child(com::IDispatch** result) {
    return Guard([&] { *result = com::Ptr<com::IDispatch>(child_).Detach(); });
}
HRESULT Widget::set_Child(com::IDispatch* value) {
    return Guard([&] { child_ = com::Ptr<com::IDispatch>(value); });
}

HRESULT Widget::Describe(vb::ErrObject* Err, vb::String* result) {
    return Guard([&] {
        *result = std::to_string(Err->Number) + ": " + Err->Description;
        // Reads the error, then appends " (seen)" to the caller's description through the pointer.
        // For example, 53 with "File not found" gives "53: File not found".
        Err->Description += " (seen)";
    });
}

HRESULT Widget::Ask(_Callback* Client, const vb::String& Text, std::int16_t* result) {
    return Guard([&] {
        // A null client raises 91 before anything is called.
        if (!Client) vb::Raise(91, "CorvaneTest.Widget");
        std::int16_t action = 0;
        // Check turns a failing HRESULT from the client into a raised error, which Guard then
        // returns. action keeps 0 unless Notify writes it.
        com::Check(Client->Notify(Text, &action));
        *result = action;
    });
}

Counter::Counter() {
    gModule->counters++;
}

HRESULT Counter::Increment(std::int32_t* Amount, std::int32_t* result) {
    return Guard([&] {
        // Amount is added to value_ and then overwritten with the new total, which is also the
        // result. Starting from 0, an Amount of 4 leaves 4 in both.
        value_ += *Amount;
        *Amount = value_;
        *result = value_;
    });
}
HRESULT Counter::get_Value(std::int32_t* result) {
    return Guard([&] { *result = value_; });
}
HRESULT Counter::get_StartupRuns(std::int32_t* result) {
    return Guard([&] { *result = gModule->startupRuns; });
}
HRESULT Counter::get_CountersOnThread(std::int32_t* result) {
    return Guard([&] { *result = gModule->counters; });
}

} // namespace comtest
