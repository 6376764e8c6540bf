/*
 * Exercises the handler's log writing through the HandlerTest fixture: plain lines, and recovery
 * from a read-only file or a deleted folder. It also covers what happens when the log cannot be
 * written at all: a critical message box and an EndApplication call to the client, for each failed
 * write. Further tests cover logging from inside EndApplication, the silent lock, LogData's value
 * descriptions and the block ReportInternalError writes, checked against golden files. LogData
 * raises unless Initialize has run.
 */
#include "HandlerFixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace corvane;

namespace {

class LogTest : public HandlerTest {};

// An empty string still gets its own line, so every call adds exactly one line end.
TEST_F(LogTest, LogStringAppendsOneLinePerCall) {
    Init();
    h->LogString("first");
    h->LogString("");
    h->LogString("third");
    EXPECT_EQ(LogText(), "first\n\nthird\n");
}

// The file is written with CRLF and made read-only before Init; the expected text shows the old
// content kept and the new line appended after it.
TEST_F(LogTest, AReadOnlyLogIsMadeWritable) {
    {
        std::ofstream old(LogFile(), std::ios::binary);
        old << "old\r\n";
    }
    ::chmod(LogFile().c_str(), 0444);
    Init();
    h->LogString("new");
    EXPECT_EQ(LogText(), "old\nnew\n");
}

TEST_F(LogTest, MissingLogFoldersAreMadeAtTheFirstWrite) {
    Init();
    h->SetLogFile("Log.txt");
    // The whole temporary folder is removed after the log file is set, so the next write must
    // create the folders again.
    std::filesystem::remove_all(dir.path());
    h->LogString("back again");
    EXPECT_EQ(ReadLines(dir.file("Log.txt")), "back again\n");
}

TEST_F(LogTest, AnUnwritableLogIsReportedAndEndsTheApplicationEachTime) {
    Init();
    // A folder with the log file's name makes opening the log fail with error 75. Each failed
    // write shows its own box and calls EndApplication, so two writes give two of each.
    std::filesystem::create_directory(dir.file("folder.log"));
    h->SetLogFile("folder.log");
    h->LogString("one");
    h->LogString("two");
    ASSERT_EQ(services.boxes().size(), 2u);
    EXPECT_EQ(client.calls, (std::vector<std::string>{"EndApplication", "EndApplication"}));
    const auto& box = services.boxes()[0];
    EXPECT_EQ(box.title, "Corvane");
    EXPECT_EQ(box.style, vb::vbOKOnly | vb::vbCritical);
    // The prompt is compared up to the support line, whose text is checked on its own below;
    // Source is the running program's short name.
    EXPECT_EQ(
        box.prompt.substr(0, box.prompt.find("Mirrowen Support")),
        "Corvane is unable to access the Log File for this Application or System\r\n"
        "\r\n"
        "Error=75\r\n"
        "Source=" +
            vb::String(program_invocation_short_name) +
            "\r\n"
            "Description=Path/File access error\r\n"
            "\r\n"
            "Probable causes are problems in the System Environment, the Disk may be Full or "
            "Inaccessible.\r\n"
            "You should contact the Support Personel for the Application or System.\r\n"
            "\r\n"
            "Corvane is unable to automatically log the above error details.\r\n"
            "You should therefore record these for diagnostic purposes by support personel.\r\n"
            "\r\n");
    // The help file named is the one installed beside the programs.
    EXPECT_EQ(box.prompt.substr(box.prompt.find("Mirrowen Support")),
              "Mirrowen Support: see the Corvane help file (Corvane.qch) for how to reach us.");
}

TEST_F(LogTest, AFailingEndApplicationAfterALogFailureEndsTheChain) {
    Init();
    std::filesystem::create_directory(dir.file("folder.log"));
    h->SetLogFile("folder.log");
    // With EndApplication failing, a second box reports the client's error and no further
    // EndApplication call follows.
    client.failing = {"EndApplication"};
    h->LogString("lost");
    EXPECT_EQ(client.calls, (std::vector<std::string>{"EndApplication"}));
    ASSERT_EQ(services.boxes().size(), 2u);
    EXPECT_EQ(services.boxes()[1].prompt.substr(0, 59),
              "TestApp Error while processing Corvane EndApplication Callb");
}

// A client that writes to the log when asked to end, as clients do.
class LoggingClient : public RecordingClient {
public:
    CErrorHandler* handler = nullptr;
    // Logging here hits the same unwritable file while the first failure is still being handled.
    void EndApplication() override {
        RecordingClient::EndApplication();
        handler->LogString("ending");
    }
};

TEST_F(LogTest, AClientLoggingFromEndApplicationStartsNoNewReport) {
    LoggingClient logging;
    logging.handler = h.get();
    Init();
    h->SetErrorClient(&logging);
    std::filesystem::create_directory(dir.file("folder.log"));
    h->SetLogFile("folder.log");
    h->LogString("lost");
    // The nested failure is absorbed: one EndApplication call and one box, with no second report.
    EXPECT_EQ(logging.calls, (std::vector<std::string>{"EndApplication"}));
    EXPECT_EQ(services.boxes().size(), 1u);
}

TEST_F(LogTest, TheSilentLockSuppressesTheReportsBoxesOnly) {
    // Silent is set before Init, so the lock is already in force when the write fails.
    h->SetSilent(true);
    Init();
    std::filesystem::create_directory(dir.file("folder.log"));
    h->SetLogFile("folder.log");
    h->LogString("lost");
    EXPECT_TRUE(services.boxes().empty());
    EXPECT_EQ(client.calls, (std::vector<std::string>{"EndApplication"}));
}

TEST_F(LogTest, LogDataDescribesEachValue) {
    Init();
    // An empty list writes nothing, not even a blank line.
    h->LogData({});
    EXPECT_EQ(LogText(), "") << "no items, nothing written";
    h->LogData({
        std::int16_t{5},
        com::Variant::Nothing(),
        com::Array::Of(com::VarType::Long, {10, 20}),
        "short text",
        com::Array::FromBytes("AB\x01"),
        com::Array::Of(com::VarType::String, {"a", "b"}),
        com::Variant::Null(),
        true,
    });
    EXPECT_EQ(LogText(), Golden("logdata.log"));
}

TEST_F(LogTest, LogDataNeedsInitialize) {
    Configure();
    // Configure sets the handler up without Initialize, so LogData raises.
    EXPECT_THROW(h->LogData({1}), vb::Error);
}

TEST_F(LogTest, ReportBlocks) {
    Init();
    // Making EndApplication fail shows that ReportInternalError calls it, which produces the
    // second box.
    client.failing = {"EndApplication"};
    h->ReportInternalError("FError", "Display", Err(5, "X", "Bad", 12));
    EXPECT_EQ(LogText(), Golden("internal_error.log"));
    ASSERT_EQ(services.boxes().size(), 2u);
    EXPECT_EQ(services.boxes()[0].prompt.substr(0, services.boxes()[0].prompt.find("Mirrowen")),
              "Unexpected Error in Corvane at FError.Display\r\n"
              "\r\n"
              "Error=5\r\n"
              "Source=X\r\n"
              "Description=Bad\r\n"
              "\r\n"
              "Probable causes are problems in Application Configuration or System "
              "Environment.\r\n"
              "You should contact the Support Personel for the Application or System.\r\n"
              "\r\n"
              "Corvane may be unable to automatically log the above error details.\r\n"
              "You should therefore record these for diagnostic purposes by support personel.\r\n"
              "\r\n");
    EXPECT_EQ(services.boxes()[1].prompt.substr(0, services.boxes()[1].prompt.find("Mirrowen")),
              "TestApp Error while processing Corvane EndApplication Callback\r\n"
              "\r\n"
              "Error=5\r\n"
              "Source=Client\r\n"
              "Description=client failed in EndApplication\r\n"
              "\r\n"
              "This Error could affect the Stability of the Application.\r\n"
              "It could also reduce the diagnostic information available through Corvane.\r\n"
              "You should contact the Support Personel for the Application or System.\r\n"
              "\r\n"
              "Corvane may be unable to automatically log the above error details.\r\n"
              "You should therefore record these for diagnostic purposes by support personel.\r\n"
              "\r\n");
}

} // namespace
