// The client kit every program shares: error texts, diagnostics lines and
// the exception filter.

#include "addin/kit/ClientStartUp.h"
#include "addin/kit/Diagnostics.h"
#include "addin/kit/ErrorTexts.h"
#include "runtime/ScriptedHandler.h"
#include "runtime/client/ErrorBlock.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

TEST(ClientKit, ErrorTextsForTheKnownNumbersAndTheNoteForEvery) {
    const struct {
        std::int32_t error;
        const char* description;
        const char* suggestion;
    } cases[] = {
        {53, "Disk Access Error", "Contact your system administrator"},
        {75, "Disk Access Error", "Contact your system administrator"},
        {61, "Disk Full", "Free some disk space and try again"},
        {3336, "Disk Full", "Free some disk space and try again"},
        {68, "Disk or Device Not Ready",
         "Ensure a Disk is inserted and check the Device is Attached"},
        {70, "File Permissions Error", "Contact your system administrator"},
        {484, "Printer Error", "Contact your system administrator"},
        {5, "as passed", "as passed"},
        {56, "as passed", "as passed"},
        {485, "as passed", "as passed"},
    };
    for (const auto& c : cases) {
        vb::String description = "as passed", suggestion = "as passed", notes = "as passed";
        clientkit::GetErrorText(c.error, description, suggestion, notes);
        EXPECT_EQ(description, c.description) << c.error;
        EXPECT_EQ(suggestion, c.suggestion) << c.error;
        EXPECT_EQ(notes, "Detailed diagnostics for this error have been logged using Corvane.\r\n"
                         "If the problem persists please email details to support@corvane.dev.")
            << c.error;
    }
}

win::OSVERSIONINFOA Version(win::DWORD platform, win::DWORD major, win::DWORD minor,
                            win::DWORD build, const char* servicePack, size_t length) {
    win::OSVERSIONINFOA os{};
    os.dwOSVersionInfoSize = sizeof os;
    os.dwPlatformId = platform;
    os.dwMajorVersion = major;
    os.dwMinorVersion = minor;
    os.dwBuildNumber = build;
    std::memcpy(os.szCSDVersion, servicePack, length);
    return os;
}

std::string Joined(const std::vector<vb::String>& lines) {
    std::string all;
    for (const auto& line : lines)
        all += line + "|";
    return all;
}

TEST(ClientKit, DiagnosticsLinesPerPlatform) {
    const std::string version = "Application Version\r\n|"
                                "  Major          = 3|"
                                "  Minor          = 1|"
                                "  Revision       = 7\r\n|";
    const std::string full(128, 'x');
    const struct {
        win::OSVERSIONINFOA os;
        std::string expected;
    } cases[] = {
        {Version(1, 4, 10, 0x040A08AE, " A\0junk", 7), "Operating System\r\n|"
                                                       "  Platform       = Windows 98|"
                                                       "  Version        = 4.10|"
                                                       "  Build          = 2222 A\r\n|"},
        {Version(1, 4, 0, 950, "", 0), "Operating System\r\n|"
                                       "  Platform       = Windows 95|"
                                       "  Version        = 4.0|"
                                       "  Build          = 950\r\n|"},
        {Version(2, 4, 0, 1381, "", 0), "Operating System\r\n|"
                                        "  Platform       = Windows NT|"
                                        "  Version        = 4.0|"
                                        "  Build          = 1381|"
                                        "  Service Pack   = \r\n|"},
        {Version(2, 5, 0, 2195, full.data(), 128), // no NUL: the whole text
         "Operating System\r\n|"
         "  Platform       = Windows NT|"
         "  Version        = 5.0|"
         "  Build          = 2195|"
         "  Service Pack   = " +
             full + "\r\n|"},
        {Version(16, 6, 1, 0, "Linux", 5), "Operating System\r\n|"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Joined(clientkit::DiagnosticsLines(&c.os, 3, 1, 7)), c.expected + version);
    EXPECT_EQ(Joined(clientkit::DiagnosticsLines(nullptr, 3, 1, 7)), version);
}

// --- the exception filter ---------------------------------------------------

std::vector<std::string> gSeen;

std::int32_t PreviousFilter(win::EXCEPTION_POINTERS* info) {
    gSeen.push_back("previous " + std::to_string(info->ExceptionRecord->ExceptionCode));
    return win::EXCEPTION_CONTINUE_EXECUTION;
}

class RaisingHandler : public ScriptedHandler {
public:
    std::int32_t HandleException(win::EXCEPTION_POINTERS* info) override {
        vb::Raise(32008, "Corvane", std::to_string(info->ExceptionRecord->ExceptionCode));
    }
};

class ExceptionFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        gSeen.clear();
        outer.Install(&PreviousFilter); // the filter in place before the program's
    }
    void TearDown() override {
        clientkit::SetExceptionFilter(false);
        goErrorHandler = nullptr;
    }
    win::ScopedExceptionFilter outer;
};

TEST_F(ExceptionFilterTest, BeforeTheHandlerExistsTheReplacedFilterDecides) {
    clientkit::SetExceptionFilter(true);
    win::RaiseException(0xE0000001, 0, 0, nullptr); // continued by the previous filter
    EXPECT_EQ(gSeen, std::vector<std::string>{"previous " + std::to_string(0xE0000001)});

    // Without a previous filter it declines.
    clientkit::SetExceptionFilter(false);
    outer.Remove();
    clientkit::SetExceptionFilter(true);
    win::EXCEPTION_RECORD record;
    record.ExceptionCode = 0xE0000002;
    win::CONTEXT context;
    win::EXCEPTION_POINTERS pointers{&record, &context};
    EXPECT_EQ(clientkit::ExceptionFilter(&pointers), win::EXCEPTION_CONTINUE_SEARCH);
}

TEST_F(ExceptionFilterTest, WithTheHandlerTheExceptionBecomesAnErrorOfTheCaller) {
    RaisingHandler handler;
    goErrorHandler = &handler;
    clientkit::SetExceptionFilter(true);
    try {
        win::RaiseException(0xE0000003, 0, 0, nullptr);
        ADD_FAILURE() << "the exception returned";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 32008);
        EXPECT_EQ(e.err().Description, std::to_string(0xE0000003));
    }
    EXPECT_TRUE(gSeen.empty());
}

TEST_F(ExceptionFilterTest, SwitchingItOffPutsTheReplacedFilterBack) {
    clientkit::SetExceptionFilter(true);
    clientkit::SetExceptionFilter(false);
    win::RaiseException(0xE0000004, 0, 0, nullptr);
    EXPECT_EQ(gSeen, std::vector<std::string>{"previous " + std::to_string(0xE0000004)});
    EXPECT_EQ(win::SetUnhandledExceptionFilter(&PreviousFilter), &PreviousFilter);
}

} // namespace
