// The handler's callbacks leave as events of __CErrorHandler, by dispatch
// identifier, only while no ErrorClient is set.

#include "platform/com/ErrObject.h"
#include "runtime/ErrorWindows.h"
#include "runtime/RecordingClient.h"
#include "runtime/client/ComCorvaneA.h"
#include "runtime/client/ErrorClientObject.h"
#include "runtime/server/ErrorHandlerObject.h"
#include "support/ScriptedServices.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace corvane;
using B = builds::CorvaneA;
using Handler = server::ErrorHandlerObject<B, CorvaneA::_CErrorHandler>;

// An error dialog whose user presses custom button 1 and then ends the
// application; it keeps the text it showed.
class CustomClickingWindows : public IErrorWindowFactory {
public:
    // Installs itself as the window factory and restores the previous one on destruction, so the
    // replacement lasts only as long as this object.
    CustomClickingWindows() : previous_(SetErrorWindowFactory(this)) {}
    ~CustomClickingWindows() override { SetErrorWindowFactory(previous_); }

    // Every dialog shares the `shown` vector, so the test can see the text of each dialog it
    // displayed.
    std::unique_ptr<IErrorDialog> CreateErrorDialog(CErrorHandler& owner) override {
        return std::make_unique<Dialog>(owner, shown);
    }
    // No diagnostics window is created.
    std::unique_ptr<IDiagsWindow> CreateDiagsWindow() override { return nullptr; }

    std::vector<vb::String> shown;

private:
    class Dialog : public IErrorDialog {
    public:
        Dialog(CErrorHandler& owner, std::vector<vb::String>& shown)
            : owner_(owner), shown_(shown) {}
        // Records the shown text and clicks custom button 1 through the owner before answering
        // kEndApplication; it ignores the other arguments.
        void Display(vb::String&, vb::String& text, vb::String&, vb::String&, bool&, bool&,
                     std::int16_t& result, vb::String&, bool&) override {
            shown_.push_back(text);
            owner_.CallCustomClick(1);
            result = kEndApplication;
        }

    private:
        CErrorHandler& owner_;
        std::vector<vb::String>& shown_;
    };
    IErrorWindowFactory* previous_;
};

// A sink that records each event's dispatch identifier. It answers
// GetErrorText with a description and a failing Response.
class RecordingSink : public com::Implements<RecordingSink, com::IDispatch> {
public:
    // Dispatch identifiers, in the order the events arrive.
    std::vector<com::DISPID> ids;

    HRESULT GetTypeInfo(const com::InterfaceInfo**) override { return com::E_NOTIMPL; }
    HRESULT GetIDsOfNames(std::string_view, com::DISPID*) override {
        return com::DISP_E_UNKNOWNNAME;
    }
    // Writes through the by-reference arguments at positions 1 and 4 of the GetErrorText event.
    // Every event returns S_OK.
    HRESULT Invoke(com::DISPID id, com::InvokeFlags, std::span<const com::Variant> args,
                   com::Variant*) override {
        ids.push_back(id);
        if (id == kEventGetErrorText) {
            *args[1].RefTarget() = "Told by the sink";
            *args[4].RefTarget() = std::int32_t{5}; // Response: the callback failed
        }
        return com::S_OK;
    }
};

std::string ReadFile(const std::string& path) {
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

// Three phases are checked: events while no client is set, none once a client is set, and events
// again after the client is cleared.
TEST(ServerEvents, CallbacksAreEventsOnlyWhileNoErrorClientIsSet) {
    testing_support::ScriptedServices services;
    testing_support::TempRegistry registry;
    testing_support::TempDir folder;
    CustomClickingWindows windows;

    // The object is made directly rather than through the registry. Object::From gives late-bound
    // access to that same object.
    com::Ptr<Handler> object = com::Make<Handler>();
    com::Object h = com::Object::From(object);
    h.Let("ComponentName", "EventTest");
    h.Let("LogPath", folder.path());
    h.Call("Initialize");

    com::Ptr<RecordingSink> sink = com::Make<RecordingSink>();
    std::uint32_t cookie = 0;
    // Connects the sink; the cookie is needed for the Unadvise at the end.
    com::Check(object.As<com::IConnectionPoint>()->Advise(sink.get(), &cookie));

    auto handleError = [&] {
        vb::ErrObject err{5, "EventTest", "Failed", {}, 0, 0, 0};
        return h
            .Call("HandleError", com::ErrObjectFor(err), "FMain", "cmdGo_Click", "", cvnBoundaryVB,
                  cvnSeverityNormal, cvnRetryLine)
            .ToInteger();
    };
    // With no ErrorClient, the callbacks arrive as events 1, 2, 5, 3 and 4 in that order. The
    // dialog shows the sink's text, and the failing Response is logged as a callback error.
    EXPECT_EQ(handleError(), kEndApplication);
    EXPECT_EQ(sink->ids, (std::vector<com::DISPID>{1, 2, 5, 3, 4}));
    EXPECT_EQ(windows.shown, std::vector<vb::String>{"Told by the sink"});
    const std::string log = ReadFile(folder.file("EventTest.log"));
    EXPECT_NE(log.find("Corvane Callback Error"), std::string::npos) << log;

    RecordingClient client;
    com::Ptr<ErrorClientObject<B>> clientObject = com::Make<ErrorClientObject<B>>(client);
    // With a client set, the sink gets nothing. The client gets NotifyError once, and
    // EndApplication comes last.
    h.Set("ErrorClient", com::Object::From(clientObject));
    sink->ids.clear();
    EXPECT_EQ(handleError(), kEndApplication);
    EXPECT_TRUE(sink->ids.empty());
    EXPECT_EQ(client.count("NotifyError"), 1);
    EXPECT_EQ(client.calls.back(), "EndApplication");

    // Clearing the client brings the events back, five of them again.
    h.Set("ErrorClient", com::Object());
    EXPECT_EQ(handleError(), kEndApplication);
    EXPECT_EQ(sink->ids.size(), 5u);
    com::Check(object.As<com::IConnectionPoint>()->Unadvise(cookie));
}

} // namespace
