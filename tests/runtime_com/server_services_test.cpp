// The servers use the program's services: the message boxes a handler shows
// and the clock its log reads are the ones the program installed, so a
// program's scripted (or real) boxes are the ones the user answers.

#include "ServerFixture.h"
#include "runtime/RecordingClient.h"
#include "runtime/client/ComErrorHandler.h"
#include "runtime/client/ErrorBlock.h"
#include "support/ScriptedServices.h"

namespace servertest {
namespace {

using namespace corvane;

// Its boxes are answered from the queue that each test fills with answer().
class ServicesTest : public ServerTest {
protected:
    // Answers the boxes of every handler the test creates.
    testing_support::ScriptedServices services_;
};

// Shared by both tests: error 5 from "Src" described as "Failed".
vb::ErrObject kFailed{5, "Src", "Failed", {}, 0, 12, 0};

TEST_F(ServicesTest, TheErrorMessageBoxIsAnsweredThroughTheProgramsServices) {
    for (const auto& b : kBuilds) {
        SCOPED_TRACE(b.name);
        com::Object h = com::CreateObject(b.progId);
        h.Let("ComponentName", "ServicesTest");
        h.Let("LogPath", folder_.string());
        h.Let("UseMessageBox", true);
        h.Call("Initialize");
        // The answer is queued before HandleError because the box is shown and answered inside
        // that call.
        services_.answer(vb::vbIgnore);
        const std::size_t before = services_.boxes().size();
        // Exactly one box is expected, titled "Error In " plus the component, with
        // Abort/Retry/Ignore and Critical style, and the queued answer is used up.
        EXPECT_EQ(h.Call("HandleError", com::ErrObjectFor(kFailed), "MTest", "Run", "",
                         cvnBoundaryNone, cvnSeverityNormal, cvnRetryLine)
                      .ToInteger(),
                  2); // Ignore cancels the current action
        ASSERT_EQ(services_.boxes().size(), before + 1);
        const auto& box = services_.boxes().back();
        EXPECT_EQ(box.title, "Error In ServicesTest");
        EXPECT_EQ(box.style, vb::vbAbortRetryIgnore | vb::vbCritical);
        EXPECT_EQ(services_.unusedAnswers(), 0u);
    }
}

// A failing NotifyError makes two boxes: first the report, titled "Corvane" and naming the failed
// callback, then the error's own box. Answers are queued in that same order.
TEST_F(ServicesTest, AFailingNotifyErrorIsReportedInTheProgramsMessageBox) {
    RecordingClient client;
    client.failing = {"NotifyError"};
    auto run = [&](auto handler, const char* build) {
        SCOPED_TRACE(build);
        handler->SetErrorClient(&client);
        handler->SetComponentName("ServicesTest");
        handler->SetLogPath(folder_.string());
        handler->SetUseMessageBox(true);
        handler->Initialize();
        goErrorHandler = handler.get();
        services_.answer(vb::vbOK);     // the report
        services_.answer(vb::vbIgnore); // the error itself
        const std::size_t before = services_.boxes().size();
        Procedure p("MClient", "cmdRun_Click", cvnBoundaryVB);
        // An empty cleanup block.
        p.Run([&] { p.Unit([] { vb::Raise(53, "ServicesTest"); }); }, [] {});
        // Cleared while the handler is still alive; it is destroyed when run returns.
        goErrorHandler = nullptr;
        handler->SetErrorClient(nullptr);
        ASSERT_EQ(services_.boxes().size(), before + 2);
        const auto& report = services_.boxes()[before];
        EXPECT_EQ(report.title, "Corvane");
        EXPECT_TRUE(report.prompt.starts_with(
            "ServicesTest Error while processing Corvane NotifyError Callback"))
            << report.prompt;
        EXPECT_NE(report.prompt.find("Description=client failed in NotifyError"), std::string::npos)
            << report.prompt;
        EXPECT_EQ(services_.boxes()[before + 1].title, "Error In ServicesTest");
    };
    run(CreateErrorHandler<CorvaneA::_CErrorHandler>(), "CorvaneA");
    run(CreateErrorHandler<Corvane::_CErrorHandler>(), "Corvane");
    run(CreateErrorHandler<Corvane5A::_CErrorHandler>(), "Corvane5A");
    run(CreateErrorHandler<Corvane5::_CErrorHandler>(), "Corvane5");
}

// Sets a fixed clock for every handler. Each log must carry that time as year/month/day
// hours:minutes:seconds, after two tabs and ending in CRLF.
TEST_F(ServicesTest, LogStampsComeFromTheProgramsClock) {
    services_.setNow({2031, 5, 6, 7, 8, 9});
    for (const auto& b : kBuilds) {
        SCOPED_TRACE(b.name);
        com::Object h = com::CreateObject(b.progId);
        // The build's name is used as the component, so each build writes its own log file.
        h.Let("ComponentName", b.name);
        h.Let("LogPath", folder_.string());
        h.Let("UseMessageBox", true);
        h.Call("Initialize");
        h.Call("HandleError", com::ErrObjectFor(kFailed), "MTest", "Run", "", cvnBoundaryNone,
               cvnSeverityNormal, cvnRetryLine);
        const std::string log = Log(b.name);
        EXPECT_NE(log.find("\t\t2031/05/06 07:08:09\r\n"), std::string::npos) << log;
    }
}

} // namespace
} // namespace servertest
