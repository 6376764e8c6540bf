// Late binding, early binding, events and type information on objects
// implemented in-process.

#include "Raised.h"
#include "TestObjects.h"
#include "platform/com/Events.h"

#include <gtest/gtest.h>
#include <thread>

using namespace com;
using namespace comtest;

namespace {

// Each test gets a fresh Widget, seen through the owning Ptr, a late-bound Object and a raw
// _Widget pointer. late and early are built from widget, so widget must stay declared first. early
// stays valid only while widget holds the object.
struct DispatchTest : ::testing::Test {
    Ptr<Widget> widget = Make<Widget>();
    Object late = Object::From(widget);
    _Widget* early = widget.get();
};

TEST_F(DispatchTest, EarlyAndLateBindingReachTheSameMembers) {
    std::int32_t sum = 0;
    Check(early->Add(2, 3, &sum));
    EXPECT_EQ(sum, 5);
    // Member names match ignoring case, and the string "3" is converted to the Long parameter.
    EXPECT_EQ(late.Call("aDD", 2, "3").ToLong(), 5); // names ignore case, arguments convert

    late.Let("Name", "first");
    vb::String name;
    Check(early->get_Name(&name));
    EXPECT_EQ(name, "first");
    Check(early->let_Name("second"));
    EXPECT_EQ(late.Get("Name").ToString(), "second");

    late.Let("Shape", tsSquare);
    TestShape shape{};
    Check(early->get_Shape(&shape));
    EXPECT_EQ(shape, tsSquare);

    auto counter = Make<Counter>();
    // The Counter is stored with Set and read back as the same IDispatch pointer. TypeName reports
    // the class name, "Counter".
    late.Set("Child", Object::From(counter));
    Object child = late.Get("Child").ToObject();
    EXPECT_EQ(child.get(), static_cast<IDispatch*>(counter.get()));
    EXPECT_EQ(TypeName(late.Get("Child")), "Counter");
}

TEST_F(DispatchTest, ByReferenceArgumentsAreWrittenBack) {
    Variant a = "left", b = "right";
    // Variant::Ref passes the caller's variables themselves, so Swap writes both of them back.
    late.Call("Swap", Variant::Ref(&a), Variant::Ref(&b));
    EXPECT_EQ(a.ToString(), "right");
    EXPECT_EQ(b.ToString(), "left");

    // Values passed by value stay the caller's.
    Variant c = "c";
    late.Call("Swap", c, "d");
    EXPECT_EQ(c.ToString(), "c");

    Object counter = Object::From(Make<Counter>());
    Variant amount = std::int16_t{4};
    // amount starts as an Integer of 4. Increment takes the counter from 0 to 4 and writes 4 back
    // into amount, converted to the parameter's Long type.
    EXPECT_EQ(counter.Call("Increment", Variant::Ref(&amount)).ToLong(), 4);
    EXPECT_EQ(TypeName(amount), "Long");              // takes the parameter's type
    EXPECT_EQ(counter.Call("Increment").ToLong(), 5); // optional, default 1
    EXPECT_EQ(Variant(counter).ToString(), "5");      // default member
}

TEST_F(DispatchTest, OptionalArgumentsAndParameterArrays) {
    // With Factor left out or Missing, the default of 2 applies, so 3 gives 6, and an explicit 3
    // gives 9. Sum with no items gives 0, and 1 + "2" + 3.5 gives 6.5.
    EXPECT_EQ(late.Call("Scale", 3).ToDouble(), 6);
    EXPECT_EQ(late.Call("Scale", 3, Variant::Missing()).ToDouble(), 6);
    EXPECT_EQ(late.Call("Scale", 3, 3).ToDouble(), 9);
    EXPECT_EQ(late.Call("Sum").ToDouble(), 0);
    EXPECT_EQ(late.Call("Sum", 1, "2", 3.5).ToDouble(), 6.5);

    double sum = 0;
    // Early binding passes the parameter array as a plain vector.
    Check(early->Sum({1, 2}, &sum));
    EXPECT_EQ(sum, 3);
}

TEST_F(DispatchTest, FailingCallsRaiseVBErrors) {
    struct Case {
        const char* what;
        std::function<void()> call;
        int number;
    } cases[] = {
        {"unknown member", [&] { late.Call("Frobnicate"); }, 438},
        {"too few arguments", [&] { late.Call("Add", 1); }, 450},
        {"too many arguments", [&] { late.Call("Add", 1, 2, 3); }, 450},
        {"required argument left out", [&] { late.Call("Add", Variant::Missing(), 2); }, 449},
        {"type mismatch", [&] { late.Call("Add", "x", 2); }, 13},
        {"object expected", [&] { late.Call("Ask", 5, "q"); }, 13},
        {"let of a read-only property", [&] { Object::From(Make<Counter>()).Let("Value", 1); },
         438},
        {"set of a value", [&] { late.Set("Name", Object()); }, 438},
        {"call on Nothing", [&] { Object().Call("Add", 1, 2); }, 91},
        {"server's own overflow", [&] { late.Call("Add", 2147483647, 1); }, 6},
        {"server rejects a value", [&] { late.Let("Shape", 7); }, 380},
    };
    // The dispatch layer finds the late-binding faults: 438 for an unknown member or a wrong kind
    // of access, 450 for the wrong argument count, 449 for a missing required argument, 13 for a
    // value that cannot convert, and 91 for a call on Nothing. Errors 6 and 380 come from the
    // server's own Add and let_Shape.
    for (const auto& c : cases)
        EXPECT_EQ(RaisedBy(c.call).Number, c.number) << c.what;
}

TEST_F(DispatchTest, ServerErrorsKeepTheirInformation) {
    // The same failure, reached late-bound and early-bound through Check, must carry identical
    // error fields.
    for (auto raise : {std::function<void()>([&] { late.Call("Fail", 1234); }),
                       std::function<void()>([&] { Check(early->Fail(1234)); })}) {
        vb::ErrObject err = RaisedBy(raise);
        EXPECT_EQ(err.Number, 1234);
        EXPECT_EQ(err.Source, "CorvaneTest.Widget");
        EXPECT_EQ(err.Description, "Widget failed");
        EXPECT_EQ(err.HelpFile, "Corvane.chm");
        EXPECT_EQ(err.HelpContext, 42);
    }
    // A negative error number also arrives unchanged.
    EXPECT_EQ(RaisedBy([&] { late.Call("Fail", -2147221504 + 513); }).Number, -2147221504 + 513);
}

TEST_F(DispatchTest, ErrObjectPassesBothWays) {
    vb::ErrObject err;
    err.Number = 53;
    err.Description = "File not found";
    // The wrapper returned by ErrObjectFor reaches err itself: Describe's appended text shows up
    // in err afterwards, and Clear through the wrapper sets err.Number back to 0.
    EXPECT_EQ(late.Call("Describe", Ptr<IDispatch>(ErrObjectFor(err))).ToString(),
              "53: File not found");
    EXPECT_EQ(err.Description, "File not found (seen)");

    vb::String text;
    // err already ends in " (seen)" from the late-bound call, so the text reads "53: File not
    // found (seen)".
    Check(early->Describe(&err, &text));
    EXPECT_EQ(text, "53: File not found (seen)");

    Object errObject = Object::From(ErrObjectFor(err));
    EXPECT_EQ(errObject.Get("Number").ToLong(), 53);
    errObject.Call("Clear");
    EXPECT_EQ(err.Number, 0);
}

class Client : public Implements<Client, _Callback> {
public:
    std::int16_t answer = 4;
    vb::String heard;
    // Records the text and answers with answer. For the text "fail" it raises 32100 instead,
    // leaving Action unwritten.
    HRESULT Notify(const vb::String& Text, std::int16_t* Action) override {
        return Guard([&] {
            heard = Text;
            if (Text == "fail") vb::Raise(32100, "Client", "Refused");
            *Action = answer;
        });
    }
};

TEST_F(DispatchTest, ServerCallsClientInterfaceBack) {
    auto client = Make<Client>();
    std::int16_t action = 0;
    Check(early->Ask(client.get(), "question", &action));
    EXPECT_EQ(action, 4);
    EXPECT_EQ(client->heard, "question");

    client->answer = 5;
    // A client passed late-bound as an IDispatch is accepted for the callback parameter, and the
    // Integer answer is returned.
    EXPECT_EQ(late.Call("Ask", Ptr<IDispatch>(client), "again").ToInteger(), 5);

    // The client's error passes through the server's Check and Guard to the late-bound caller,
    // keeping its number and description.
    vb::ErrObject err = RaisedBy([&] { late.Call("Ask", Ptr<IDispatch>(client), "fail"); });
    EXPECT_EQ(err.Number, 32100);
    EXPECT_EQ(err.Description, "Refused");
    // Nothing for the client makes the server raise 91.
    EXPECT_EQ(RaisedBy([&] { late.Call("Ask", Variant::Nothing(), "x"); }).Number, 91);
}

// A sink that records what arrives, by dispatch identifier.
class RecordingSink : public Implements<RecordingSink, IDispatch> {
public:
    // One entry per Invoke: the dispatch identifier and a copy of the arguments.
    std::vector<std::pair<DISPID, std::vector<Variant>>> calls;
    HRESULT GetTypeInfo(const InterfaceInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(std::string_view, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID id, InvokeFlags, std::span<const Variant> args, Variant*) override {
        calls.emplace_back(id, std::vector<Variant>(args.begin(), args.end()));
        // For event 1, writes 7 into the by-reference Response argument.
        if (id == 1) *args[1].RefTarget() = 7;
        return S_OK;
    }
};

TEST_F(DispatchTest, EventsArriveByIdentifierWithByReferenceResults) {
    // The widget offers a connection point. Advise gives a cookie, which Unadvise takes back
    // later.
    auto point = widget.As<IConnectionPoint>();
    ASSERT_TRUE(point);
    auto recorder = Make<RecordingSink>();
    std::uint32_t cookie = 0;
    Check(point->Advise(recorder.get(), &cookie));

    EventSink sink;
    std::vector<vb::String> texts;
    // The event name matches "Changed" ignoring case. The recorder, connected first, has set
    // Response to 7; this handler sees 7 and adds 1, so Fire returns 8. Sinks run in connection
    // order and share the by-reference Response.
    sink.On("changed", [&](EventArgs args) {
        texts.push_back(args[0].ToString());
        EXPECT_EQ(args[1].ToLong(), 7); // the earlier sink's answer
        *args[1].RefTarget() = args[1].ToLong() + 1;
    });
    sink.Connect(widget);

    EXPECT_EQ(late.Call("Fire", "hello").ToLong(), 8);
    ASSERT_EQ(recorder->calls.size(), 1u);
    EXPECT_EQ(recorder->calls[0].first, 1);
    EXPECT_EQ(recorder->calls[0].second[0].ToString(), "hello");
    EXPECT_EQ(texts, std::vector<vb::String>{"hello"});

    // With both sinks gone, Fire returns its initial 0 and no handler runs. A second Unadvise with
    // the same cookie gives CONNECT_E_NOCONNECTION.
    sink.Disconnect();
    Check(point->Unadvise(cookie));
    EXPECT_EQ(point->Unadvise(cookie), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(late.Call("Fire", "again").ToLong(), 0);
    EXPECT_EQ(texts.size(), 1u);
}

TEST_F(DispatchTest, FailingSinkFailsTheEvent) {
    EventSink sink;
    // An error raised in a handler fails Fire, keeping its number and source.
    sink.On("Changed", [](EventArgs) { vb::Raise(32001, "Sink", "No"); });
    sink.Connect(widget);
    vb::ErrObject err = RaisedBy([&] { late.Call("Fire", "x"); });
    EXPECT_EQ(err.Number, 32001);
    EXPECT_EQ(err.Source, "Sink");

    EventSink wrong;
    wrong.On("NoSuchEvent", [](EventArgs) {});
    // Connect checks the handler names against the source's events: an unknown event on Widget
    // gives 438, and Counter, which has no events, gives 459.
    EXPECT_EQ(RaisedBy([&] { wrong.Connect(widget); }).Number, 438);
    EXPECT_EQ(RaisedBy([&] { wrong.Connect(Make<Counter>()); }).Number, 459);
}

TEST(TypeInfo, DescribesMembersInSlotOrder) {
    const InterfaceInfo& info = _Widget::Info();
    // The 14 rows follow the virtual order of _Widget: Shape's getter is at 2, Add at 4, Swap at
    // 5, Scale at 6, Sum at 7 and Ask at 13. The int32_t result appears as Long, and Ask's client
    // parameter type is named "Callback".
    ASSERT_EQ(info.Members().size(), 14u);
    const MemberInfo& add = info.Members()[4];
    EXPECT_EQ(add.name, "Add");
    EXPECT_EQ(add.help, "A + B.");
    ASSERT_EQ(add.params.size(), 2u);
    EXPECT_EQ(add.params[0].passing, Passing::ByVal);
    EXPECT_EQ(add.result->name, "Long");
    EXPECT_EQ(info.Members()[2].result->name, "TestShape");
    EXPECT_EQ(info.Members()[5].params[0].passing, Passing::ByRef);
    EXPECT_EQ(info.Members()[6].params[1].defaultValue.ToLong(), 2);
    EXPECT_TRUE(info.Members()[7].params[0].paramArray);
    EXPECT_EQ(info.Members()[13].params[0].type.name, "Callback");

    // A property's accessors share one identifier.
    EXPECT_EQ(info.Members()[0].id, info.Members()[1].id);
    EXPECT_NE(info.Members()[0].id, info.Members()[2].id);

    const InterfaceInfo& events = __Widget::Info();
    // Event identifiers are the ones set with Id(1) and Id(2).
    EXPECT_EQ(events.Members()[0].id, 1);
    EXPECT_EQ(events.Members()[0].params[1].passing, Passing::ByRef);
    EXPECT_EQ(events.Members()[0].params[1].type.name, "Long");
    EXPECT_EQ(events.Members()[1].id, 2);
}

// A bare interface with no Info, used only to build tables that contain faults.
struct IPair : IDispatch {
    static constexpr IID iid = Guid("{E060AD29-746A-4A90-B36B-3097B2CD7460}");
    virtual HRESULT First(std::int32_t* result) = 0;
    virtual HRESULT Second(std::int32_t value) = 0;
};

TEST(TypeInfo, FindsFaultsOfATable) {
    struct Case {
        const char* what;
        std::vector<MemberInfo> rows;
        const char* expected;
    } cases[] = {
        {"rows out of slot order",
         {Method<&IPair::Second>("Second", "ByVal value"), Get<&IPair::First>("First")},
         "in slot"},
        {"declaration disagrees with the C++ passing",
         {Get<&IPair::First>("First"), Method<&IPair::Second>("Second", "ByRef value")},
         "other passing"},
        {"parameter count",
         {Get<&IPair::First>("First"), Method<&IPair::Second>("Second", "A, B, C")},
         "declares 3"},
        {"get without result",
         {Get<&IPair::First>("First", "ByRef value"), Method<&IPair::Second>("Second", "value")},
         "needs a result"},
        {"written type",
         {Get<&IPair::First>("First"), Method<&IPair::Second>("Second", "value As String")},
         "As String"},
        {"duplicate identifier",
         {Get<&IPair::First>("First").Id(3), Method<&IPair::Second>("Second", "v").Id(3)},
         "shares identifier"},
    };
    for (const auto& c : cases) {
        // Each case's rows contain one fault. The first problem reported must contain the quoted
        // fragment. For example, "A, B, C" against Second's single C++ parameter reports "declares
        // 3".
        auto problems = InterfaceInfo::FindProblems("IPair", c.rows);
        ASSERT_FALSE(problems.empty()) << c.what;
        EXPECT_NE(problems[0].find(c.expected), std::string::npos) << c.what << ": " << problems[0];
    }
    // A correct table for the same interface reports no problems.
    EXPECT_TRUE(InterfaceInfo::FindProblems(
                    "IPair", {Get<&IPair::First>("First"), Method<&IPair::Second>("Second", "v")})
                    .empty());
}

// One implementation serving an interface in two slot orders, as the
// builds of one library do.
struct IOrderA : IDispatch {
    static constexpr IID iid = Guid("{85181206-D545-4F6C-B9DF-A9634D65B548}");
    // IOrderA and IOrderB declare Up and Down in opposite virtual orders, and each table lists its
    // rows in that interface's own order.
    static const InterfaceInfo& Info() {
        static const InterfaceInfo info(
            "IOrderA", iid,
            {Method<&IOrderA::Up>("Up", "ByVal X"), Method<&IOrderA::Down>("Down", "ByVal X")});
        return info;
    }
    virtual HRESULT Up(std::int32_t X, std::int32_t* result) = 0;
    virtual HRESULT Down(std::int32_t X, std::int32_t* result) = 0;
};
struct IOrderB : IDispatch {
    static constexpr IID iid = Guid("{F5A3E594-024F-421E-A059-12F3F3BE9758}");
    static const InterfaceInfo& Info() {
        static const InterfaceInfo info(
            "IOrderB", iid,
            {Method<&IOrderB::Down>("Down", "ByVal X"), Method<&IOrderB::Up>("Up", "ByVal X")});
        return info;
    }
    virtual HRESULT Down(std::int32_t X, std::int32_t* result) = 0;
    virtual HRESULT Up(std::int32_t X, std::int32_t* result) = 0;
};

// The overrides are matched by name, so one body fills whichever slot each interface gives Up and
// Down.
template <class I> class Stepper : public Implements<Stepper<I>, I> {
public:
    HRESULT Up(std::int32_t X, std::int32_t* result) override {
        *result = X + 1;
        return S_OK;
    }
    HRESULT Down(std::int32_t X, std::int32_t* result) override {
        *result = X - 1;
        return S_OK;
    }
};

TEST(TypeInfo, OneImplementationServesTwoSlotOrders) {
    auto a = Make<Stepper<IOrderA>>();
    auto b = Make<Stepper<IOrderB>>();
    std::int32_t r = 0;
    Check(static_cast<IOrderA*>(a.get())->Up(1, &r));
    EXPECT_EQ(r, 2);
    Check(static_cast<IOrderB*>(b.get())->Up(1, &r));
    EXPECT_EQ(r, 2);
    // A late-bound Down, found by name, reaches the right slot in both orders: 5 - 1 = 4.
    EXPECT_EQ(Object::From(a).Call("Down", 5).ToLong(), 4);
    EXPECT_EQ(Object::From(b).Call("Down", 5).ToLong(), 4);
    // Slots follow table order, one apart: Up's slot plus one is Down's.
    EXPECT_EQ(IOrderA::Info().Members()[0].slot + 1, IOrderA::Info().Members()[1].slot);
}

TEST_F(DispatchTest, CallsFromAnotherThreadAreRefusedWhereChecked) {
    // Skipped where ApartmentsChecked() is false.
    if (!ApartmentsChecked()) GTEST_SKIP() << "apartments are checked in debug builds";
    HRESULT late = S_OK, early = S_OK;
    // The widget was made on the test thread. Calls from another thread, early-bound and
    // late-bound, return RPC_E_WRONG_THREAD instead of running. join() finishes before the checks,
    // so both results are written by then.
    std::thread([&] {
        std::int32_t r;
        early = widget->Add(1, 2, &r);
        late = widget->Invoke(1, DISPATCH_PROPERTYGET, {}, nullptr);
    }).join();
    EXPECT_EQ(early, RPC_E_WRONG_THREAD);
    EXPECT_EQ(late, RPC_E_WRONG_THREAD);
}

} // namespace
