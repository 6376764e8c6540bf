// The registry helpers with the runtime library's own handler: a failing
// registry call becomes an error report in the program's log, and the end
// user's choice decides what the caller sees.

#include "runtime/CErrorHandler.h"
#include "runtime/MCorvane.h"
#include "runtime/ScriptedWindows.h"
#include "runtime/client/ErrorBlock.h"
#include "support/ScriptedServices.h"
#include "support/TempDir.h"
#include "util/MXRegistry.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

const char* const kKey = "Software\\Mirrowen\\Corvane\\Rizovar\\Test";

class RegistryWithHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        handler.SetComponentName("CorvaneRizovar");
        handler.SetLogPath(dir.path());
        handler.Initialize();
        goErrorHandler = &handler;
    }
    void TearDown() override { goErrorHandler = nullptr; }
    std::string Log() const {
        std::ifstream in(dir.file("CorvaneRizovar.log"), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    testing_support::TempDir dir;
    testing_support::TempRegistry registry;
    testing_support::ScriptedServices services;
    ScriptedWindows windows;
    corvane::CErrorHandler handler;
};

TEST_F(RegistryWithHandlerTest, AWriteThroughAReadOnlyHandleIsReportedAndLeaves) {
    using namespace MXRegistry;
    const win::HKEY hKey = OpenRegKey(win::HKEY_CURRENT_USER, kKey, win::KEY_ALL_ACCESS);
    DeleteRegValue(hKey, "Missing");
    CloseRegKey(hKey);
    const win::HKEY hRead = OpenRegKey(win::HKEY_CURRENT_USER, kKey, win::KEY_READ);
    EXPECT_EQ(GetRegLong(hRead, "Missing", 3), 3);
    EXPECT_EQ(Log(), ""); // nothing missing is an error

    windows.answer(2); // the end user cancels
    try {
        SetRegLong(hRead, "Value", 1);
        ADD_FAILURE() << "the write succeeded";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 32000); // the collapse into the caller
    }
    const std::string log = Log();
    EXPECT_EQ(windows.record->shown.size(), 1u);
    EXPECT_NE(log.find("Corvane Error Report"), std::string::npos) << log;
    EXPECT_NE(log.find("Component        = CorvaneRizovar\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Module           = MXRegistry\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Procedure        = SetRegLong\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("API Return Value = 5\r\n"), std::string::npos) << log;
    EXPECT_NE(
        log.find("FormatMessage    = " + corvane::APIErrorText(win::ERROR_ACCESS_DENIED) + "\r\n"),
        std::string::npos)
        << log;
    CloseRegKey(hRead);
}

// A failure that the helper checks against the codes it tolerates is logged
// with the system's text for it, as every other failed call is.
TEST_F(RegistryWithHandlerTest, ACheckedFailureIsLoggedWithTheSystemsText) {
    using namespace MXRegistry;
    const win::HKEY hKey = OpenRegKey(win::HKEY_CURRENT_USER, kKey, win::KEY_ALL_ACCESS);
    SetRegLong(hKey, "Present", 1);
    CloseRegKey(hKey);
    const win::HKEY hRead = OpenRegKey(win::HKEY_CURRENT_USER, kKey, win::KEY_READ);
    windows.answer(2);
    EXPECT_THROW(DeleteRegValue(hRead, "Present"), vb::Error);
    CloseRegKey(hRead);
    const std::string log = Log();
    EXPECT_NE(log.find("Procedure        = DeleteRegValue\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("FormatMessage    = Access was denied.\r\n"), std::string::npos) << log;
}

TEST_F(RegistryWithHandlerTest, RetryRepeatsTheFailingCall) {
    using namespace MXRegistry;
    const win::HKEY hRead = OpenRegKey(win::HKEY_CURRENT_USER, kKey, win::KEY_READ);
    windows.answer(4); // retry: the write is tried again and fails again
    windows.answer(2);
    EXPECT_THROW(SetRegString(hRead, "Value", "x"), vb::Error);
    EXPECT_EQ(windows.record->shown.size(), 2u);
    CloseRegKey(hRead);
}

} // namespace
