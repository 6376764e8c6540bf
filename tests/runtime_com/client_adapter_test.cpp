// Client code on the library reached through COM: the same error block and
// the same callbacks whichever build the client binds.

#include "ServerFixture.h"
#include "platform/exceptions/Exceptions.h"
#include "runtime/RecordingClient.h"
#include "runtime/client/ComErrorHandler.h"
#include "runtime/client/ErrorBlock.h"
#include "support/Faults.h"

namespace servertest {
namespace {

using namespace corvane;

// Being a ServerTest, it has all four libraries registered. client records each callback the
// handler makes, in order.
class ClientTest : public ServerTest {
protected:
    // A silent handler of interface I with `client` set, logging into the
    // test's folder, installed as the client's goErrorHandler.
    template <class I>
    std::unique_ptr<ComErrorHandler<I>> Install(std::string_view progIdOrClsid = {}) {
        // The handler is fully set up before it is published in goErrorHandler. The caller owns it
        // through the returned pointer, while goErrorHandler holds only a raw pointer, which
        // TearDown clears.
        auto handler = CreateErrorHandler<I>(progIdOrClsid);
        handler->SetErrorClient(&client);
        handler->SetSilent(true);
        handler->SetComponentName("ClientTest");
        handler->SetLogPath(folder_.string());
        handler->Initialize();
        goErrorHandler = handler.get();
        return handler;
    }
    // Clears the global before the base class checks for unloading, so that nothing still points
    // at a released handler.
    void TearDown() override {
        goErrorHandler = nullptr;
        ServerTest::TearDown();
    }

    // Runs `unit` as the one retry unit of an event procedure.
    static bool RunGuarded(void (*unit)()) {
        // Runs unit inside a VB-boundary Procedure. The second lambda is the cleanup block, and
        // the result tells whether it ran.
        bool cleaned = false;
        Procedure p("MClient", "cmdRun_Click", cvnBoundaryVB);
        p.Run([&] { p.Unit(unit); }, [&] { cleaned = true; });
        return cleaned;
    }

    RecordingClient client;
};

// Raises error 53 from source "ClientTest", as the expected NotifyError line spells out.
void FileNotFound() {
    vb::Raise(53, "ClientTest");
}

// Each build is bound a different way: by default, by the CLSID string, by default again, and by
// ProgID. run takes ownership of the handler and clears goErrorHandler and the client before the
// handler is destroyed when run returns.
TEST_F(ClientTest, ClientCodeRunsAlikeOnEveryBuild) {
    auto run = [&](auto handler, const char* build) {
        SCOPED_TRACE(build);
        client.calls.clear();
        EXPECT_EQ(handler->ComponentName(), "ClientTest");
        EXPECT_EQ(handler->ErrorClient(), &client);
        EXPECT_TRUE(RunGuarded(FileNotFound));
        EXPECT_EQ(client.calls, (std::vector<std::string>{
                                    "NotifyError MClient.cmdRun_Click 53 line 0 source ClientTest",
                                    "GetErrorText 53", "GetDiagnostics"}));
        goErrorHandler = nullptr;
        handler->SetErrorClient(nullptr);
        EXPECT_EQ(handler->ErrorClient(), nullptr);
    };
    run(Install<CorvaneA::_CErrorHandler>(), "CorvaneA");
    run(Install<Corvane::_CErrorHandler>(builds::Corvane::kCErrorHandler.ToString()), "Corvane");
    run(Install<Corvane5A::_CErrorHandler>(), "Corvane5A");
    run(Install<Corvane5::_CErrorHandler>("Corvane5.CErrorHandler"), "Corvane5");
}

TEST_F(ClientTest, AFailingCallbackIsReportedAndHandlingGoesOn) {
    auto handler = Install<CorvaneA::_CErrorHandler>();
    // Only GetErrorText fails. Handling still goes on to call GetDiagnostics once, and the log
    // records the callback error together with the description the client set before failing.
    client.failing = {"GetErrorText"};
    client.description = "Set before failing";
    EXPECT_TRUE(RunGuarded(FileNotFound));
    EXPECT_EQ(client.count("GetDiagnostics"), 1);
    const std::string log = Log("ClientTest");
    EXPECT_NE(log.find("Corvane Callback Error"), std::string::npos) << log;
    EXPECT_NE(log.find("Description      = Set before failing"), std::string::npos) << log;
}

// Raised in the plain build only: the sanitizers own the fault signals.
TEST_F(ClientTest, RealFaultsReachTheGuardedProceduresBlockAsExceptionErrors) {
    SKIP_UNDER_SANITIZERS();
    auto handler = Install<CorvaneA::_CErrorHandler>();
    win::ScopedExceptionFilter filter; // as every client's start-up installs it
    // Each fault reaches the handler that Install put in goErrorHandler.
    filter.Install([](win::EXCEPTION_POINTERS* p) { return goErrorHandler->HandleException(p); });
    struct Case {
        void (*fault)();
        const char* name;
    } cases[] = {
        {DivideByZero, "EXCEPTION_INT_DIVIDE_BY_ZERO"},
        {WriteThroughNull, "EXCEPTION_ACCESS_VIOLATION"},
    };
    for (const auto& c : cases) {
        client.calls.clear();
        // Both faults must come to NotifyError as error 32008, and the log must name the
        // exception's id.
        EXPECT_TRUE(RunGuarded(c.fault)) << c.name;
        ASSERT_FALSE(client.calls.empty()) << c.name;
        EXPECT_TRUE(client.calls[0].starts_with("NotifyError MClient.cmdRun_Click 32008"))
            << client.calls[0];
        EXPECT_NE(Log("ClientTest").find(std::string("Exception Id     = ") + c.name),
                  std::string::npos)
            << c.name;
    }
}

} // namespace
} // namespace servertest
