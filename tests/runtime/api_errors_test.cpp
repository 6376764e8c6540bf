/*
 * Drives CErrorHandler's API, inline and exception members through the HandlerTest fixture, and
 * checks what they raise, cache and log. Each call runs inside Raised, so a test reads the raised
 * ErrObject, or number 0 when nothing is raised. Most tests call Init first. One test shows that
 * members raise 32021 until Initialize, while values cached before it survive. The report tests
 * hand a raised error to HandleError and compare the log with golden files, after which the caches
 * must be empty.
 */
#include "HandlerFixture.h"
#include "runtime/MCorvane.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

class ApiErrorsTest : public HandlerTest {
protected:
    // Only LastDllError is set, and Number stays 0; this field is where the handler takes the
    // system error code from in these tests.
    static vb::ErrObject WithLastError(std::int32_t code) {
        vb::ErrObject err;
        err.LastDllError = code;
        return err;
    }
};

TEST_F(ApiErrorsTest, HandleAPIErrorRaisesWhenTheCallFailedByItsType) {
    Init();
    // Rows give the return type, returned value, system error, whether 32009 is raised, and whose
    // text the description must match. Long fails on a nonzero value and takes its text from that
    // value, as in the row with 2. Bool and Handle fail on zero, and Void fails on nonzero; these
    // take their text from the last error. Type 9 raises nothing.
    const struct {
        CorvaneAPIReturnType type;
        std::int32_t returnValue;
        std::int32_t lastError;
        bool raises;
        std::int32_t textOf; // the code whose system text describes the error
    } cases[] = {
        {cvnAPILong, 2, 0, true, 2},
        {cvnAPILong, 0, 0, false, 0},
        {cvnAPIBool, 1, 0, false, 0},
        {cvnAPIBool, 0, 5, true, 5},
        {cvnAPIHandle, 0, 6, true, 6},
        {cvnAPIHandle, 77, 6, false, 0},
        {cvbAPIVoid, 0, 0, false, 0},
        {cvbAPIVoid, 1, 87, true, 87},
        {static_cast<CorvaneAPIReturnType>(9), 0, 5, false, 0},
    };
    for (const auto& c : cases) {
        vb::ErrObject call = WithLastError(c.lastError);
        const vb::ErrObject err = Raised([&] { h->HandleAPIError(call, c.type, c.returnValue); });
        SCOPED_TRACE(testing::Message() << c.type << " " << c.returnValue << " " << c.lastError);
        EXPECT_EQ(err.Number, c.raises ? 32009 : 0);
        if (c.raises) {
            EXPECT_EQ(err.Source, "TestApp");
            EXPECT_EQ(err.Description, APIErrorText(c.textOf));
            EXPECT_FALSE(err.Description.empty());
        }
        // Both values are cached whether or not anything is raised.
        EXPECT_EQ(h->LastAPIError(), c.lastError);
        EXPECT_EQ(h->APIReturnValue(), c.returnValue);
    }
}

TEST_F(ApiErrorsTest, ChecksTolerateZeroAndTheExpectedCodes) {
    Init();
    vb::ErrObject call = WithLastError(0);
    // Return value 234 with no system error. CheckAPIReturnValue passes when 234 is among the
    // listed codes, and CheckLastAPIError passes because the cached error is 0. Checking for 2
    // alone raises 1, with source TestApp.
    h->CacheAPIError(call, cvnAPILong, 234);
    EXPECT_EQ(Raised([&] { h->CheckAPIReturnValue(2, 234); }).Number, 0);
    EXPECT_EQ(Raised([&] { h->CheckAPIReturnValue(1, 2, 3, 4, 234); }).Number, 0);
    EXPECT_EQ(Raised([&] { h->CheckLastAPIError(5); }).Number, 0) << "no system error cached";
    const vb::ErrObject err = Raised([&] { h->CheckAPIReturnValue(2); });
    EXPECT_EQ(err.Number, 1);
    EXPECT_EQ(err.Source, "TestApp");

    call = WithLastError(5);
    h->CacheAPIError(call, cvnAPIBool, 0);
    // Listing the cached 5 passes. Listing only 2 raises 1, described by the system text for 5.
    EXPECT_EQ(Raised([&] { h->CheckLastAPIError(2, 5); }).Number, 0);
    const vb::ErrObject denied = Raised([&] { h->CheckLastAPIError(2); });
    EXPECT_EQ(denied.Number, 1);
    EXPECT_EQ(denied.Description, APIErrorText(5));
}

TEST_F(ApiErrorsTest, InlineCacheAndItsCheck) {
    Init();
    // The cache is expected to report 53 for 53 + 65536, and to keep it after a passing check.
    vb::ErrObject statement = Err(53 + 65536, "Corvane", "File not found", 120);
    h->CacheInlineError(statement);
    EXPECT_EQ(h->InlineError(), 53);
    EXPECT_EQ(Raised([&] { h->CheckInlineError(1, 53); }).Number, 0);
    EXPECT_EQ(h->InlineError(), 53) << "the number outlives the check";

    statement = Err(76, "Corvane", "Path not found");
    h->CacheInlineError(statement);
    // 76 is not listed, so it is raised again with its own number and description, but with source
    // TestApp instead of Corvane.
    const vb::ErrObject err = Raised([&] { h->CheckInlineError(53); });
    EXPECT_EQ(err.Number, 76);
    EXPECT_EQ(err.Source, "TestApp");
    EXPECT_EQ(err.Description, "Path not found");

    // A cached 0 passes any check.
    statement = Err(0);
    h->CacheInlineError(statement);
    EXPECT_EQ(Raised([&] { h->CheckInlineError(53); }).Number, 0);
}

TEST_F(ApiErrorsTest, MembersNeedInitializeButCacheFirst) {
    Configure();
    vb::ErrObject statement = Err(53, "", "File not found", 7);
    vb::ErrObject call = WithLastError(5);
    const std::function<void()> calls[] = {
        [&] { h->CacheInlineError(statement); },
        [&] { h->HandleAPIError(call, cvnAPIBool, 0); },
        [&] { h->CacheAPIError(call, cvnAPIBool, 0); },
        [&] { h->CheckLastAPIError(0); },
        [&] { h->CheckAPIReturnValue(0); },
        [&] { h->CheckInlineError(0); },
        [&] { h->InlineError(); },
        [&] { h->LastAPIError(); },
        [&] { h->LastExceptionCode(); },
        [&] { h->APIReturnValue(); },
        [&] { h->LogString("x"); },
    };
    // Every listed member raises 32021 before Initialize, including the getters and LogString. The
    // two caches called first still keep what they stored, as the reads after Initialize show.
    for (const auto& call : calls)
        EXPECT_EQ(Raised(call).Number, 32021);
    h->Initialize();
    EXPECT_EQ(h->InlineError(), 53);
    EXPECT_EQ(h->LastAPIError(), 5);
}

// Exceptions as a filter hands them over.
struct Records {
    // Builds a chain outer, middle, inner; pointers refers to outer and the context. The handler
    // is expected to describe the last record in the chain.
    win::EXCEPTION_RECORD outer, middle, inner;
    win::CONTEXT context;
    win::EXCEPTION_POINTERS pointers{&outer, &context};
    Records(std::uint32_t o, std::uint32_t m, std::uint32_t i) {
        outer.ExceptionCode = o;
        middle.ExceptionCode = m;
        inner.ExceptionCode = i;
        outer.ExceptionRecord = &middle;
        middle.ExceptionRecord = &inner;
    }
};

TEST_F(ApiErrorsTest, HandleExceptionNamesTheInnermostCode) {
    const struct {
        std::uint32_t code;
        const char* name;
    } cases[] = {
        {win::EXCEPTION_ACCESS_VIOLATION, "EXCEPTION_ACCESS_VIOLATION"},
        {win::EXCEPTION_INT_DIVIDE_BY_ZERO, "EXCEPTION_INT_DIVIDE_BY_ZERO"},
        {win::EXCEPTION_CONTROL_C_EXIT, "EXCEPTION_CONTROL_C_EXIT"},
        {win::EXCEPTION_GUARD_PAGE_VIOLATION, "EXCEPTION_GUARD_PAGE_VIOLATION"},
        {0xE0001234, "Exception Code"},
    };
    for (const auto& c : cases) {
        // The outer and middle codes are named ones too, so a description naming either would show
        // the walk stopped early. The last row expects the generic "Exception Code".
        Records records(win::EXCEPTION_BREAKPOINT, win::EXCEPTION_SINGLE_STEP, c.code);
        // Works before Initialize.
        const vb::ErrObject err = Raised([&] { h->HandleException(&records.pointers); });
        EXPECT_EQ(err.Number, 32008);
        EXPECT_EQ(err.Description, c.name);
        EXPECT_FALSE(err.Source.empty());
    }
    Init();
    Records single(win::EXCEPTION_ACCESS_VIOLATION, 0, 0);
    // Breaking the link makes outer the innermost record.
    single.outer.ExceptionRecord = nullptr;
    Raised([&] { h->HandleException(&single.pointers); });
    // The getter returns a signed 32-bit value, so the cast compares the same bits as the unsigned
    // constant.
    EXPECT_EQ(static_cast<std::uint32_t>(h->LastExceptionCode()), win::EXCEPTION_ACCESS_VIOLATION);
}

TEST_F(ApiErrorsTest, ReportsOfApiAndExceptionErrors) {
    h->SetErrorClient(&client);
    Init();
    // The client's answer to NotifyError; the golden files fix the exact report text.
    client.action = 2;

    vb::ErrObject call = WithLastError(5);
    vb::ErrObject err = Raised([&] { h->HandleAPIError(call, cvnAPIBool, 0); });
    h->HandleError(err, "MXRegistry", "OpenKey", "", cvnBoundaryNone, cvnSeverityNormal,
                   cvnRetryLine);
    EXPECT_EQ(LogText(), Golden("api_report.log"));

    std::filesystem::remove(LogFile());
    Records records(win::EXCEPTION_ACCESS_VIOLATION, 0, 0);
    records.outer.ExceptionRecord = nullptr;
    err = Raised([&] { h->HandleException(&records.pointers); });
    err.Source = "CorvaneA"; // as the add-in's build names itself
    h->HandleError(err, "MMain", "Crash", "", cvnBoundaryNone, cvnSeverityNormal, cvnRetryLine);
    EXPECT_EQ(LogText(), Golden("exception_report.log"));
    EXPECT_EQ(h->LastExceptionCode(), 0) << "cleared by the report";

    // The caches are cleared: the next error is an ordinary one.
    std::filesystem::remove(LogFile());
    err = Err(5);
    h->HandleError(err, "MMain", "Load", "", cvnBoundaryNone, cvnSeverityNormal, cvnRetryLine);
    EXPECT_NE(LogText().find("Err.Number       = 5\n"), std::string::npos);
}

TEST_F(ApiErrorsTest, AFailedCheckIsReportedAsAnApiErrorWithoutLineRetry) {
    // Set before Init. The recorded dialog then shows no retry offered for a failed check, even
    // though cvnRetryLine was passed.
    h->SetUseMessageBox(true);
    Init();
    vb::ErrObject call = WithLastError(5);
    h->CacheAPIError(call, cvnAPIBool, 0);
    vb::ErrObject err = Raised([&] { h->CheckLastAPIError(0); });
    h->HandleError(err, "M", "P", "", cvnBoundaryVB, cvnSeverityNormal, cvnRetryLine);
    EXPECT_NE(LogText().find("Err.LastDllError = 5\n"), std::string::npos);
    EXPECT_FALSE(windows.record->shown.back().allowRetry);
}

} // namespace
