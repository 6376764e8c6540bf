/*
 * Tests the handler's settings: defaults, range checks, and how Initialize fills paths and file
 * names from the component name and the current folder. Initialize records these under the
 * client-application key in HKEY_LOCAL_MACHINE. A stored value starting with "#" locks its setting
 * against later setters. Other stored paths are overwritten, while the trace file name and the
 * trace switches are read and used. Path failures raise from Initialize and are only logged
 * afterwards; custom button texts are shared per thread, and the handler creates, shows, hides and
 * destroys its windows in the order the last test checks.
 */
#include "HandlerFixture.h"
#include "platform/vb/App.h"
#include "runtime/MRegistry.h"

#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

using namespace corvane;

namespace {

const vb::String kKey = "Software\\Mirrowen\\Corvane\\Client Applications\\TestApp";

// Each helper opens the key for a single call; ClientString returns "<missing>" when the value is
// absent.
void SetClientString(const vb::String& name, const vb::String& value) {
    RegKey key(win::HKEY_LOCAL_MACHINE, kKey, win::KEY_WRITE);
    SetRegString(key.get(), name, value);
}

void SetClientLong(const vb::String& name, std::int32_t value) {
    RegKey key(win::HKEY_LOCAL_MACHINE, kKey, win::KEY_WRITE);
    SetRegLong(key.get(), name, value);
}

vb::String ClientString(const vb::String& name) {
    RegKey key(win::HKEY_LOCAL_MACHINE, kKey, win::KEY_READ);
    return GetRegString(key.get(), name, "<missing>");
}

class SettingsTest : public HandlerTest {};

TEST_F(SettingsTest, Defaults) {
    EXPECT_TRUE(h->AllowRetry());
    EXPECT_EQ(h->RetryLimit(), 3);
    EXPECT_EQ(h->RetryInterval(), 20);
    EXPECT_EQ(h->BaseErrorNumber(), 32000);
    EXPECT_TRUE(h->TraceProcedures());
    EXPECT_EQ(h->TraceIndent(), "    |");
    EXPECT_EQ(h->TraceEnterPrefix(), "=>..");
    EXPECT_EQ(h->TraceExitPrefix(), "<=..");
    EXPECT_FALSE(h->Trace());
    EXPECT_FALSE(h->Silent());
    EXPECT_FALSE(h->AutoRetry());
    EXPECT_EQ(h->DefaultErrorDescription(), "");
    EXPECT_EQ(h->ErrorClient(), nullptr);
    // Initialize supplies the default error description, which is empty before it runs.
    Init();
    EXPECT_EQ(h->DefaultErrorDescription(), "Unexpected Error");
}

TEST_F(SettingsTest, OutOfRangeValuesAreIgnored) {
    const struct {
        std::int16_t value;
        std::int16_t want;
    } counts[] = {{0, 20}, {-5, 20}, {1, 1}, {32767, 32767}};
    for (const auto& c : counts) {
        CErrorHandler fresh;
        fresh.SetRetryInterval(c.value);
        EXPECT_EQ(fresh.RetryInterval(), c.want) << c.value;
        fresh.SetRetryLimit(c.value);
        // A retry limit out of range keeps its default of 3, so where the interval expects 20 the
        // limit expects 3.
        EXPECT_EQ(fresh.RetryLimit(), c.want == 20 ? 3 : c.want) << c.value;
    }

    const struct {
        std::int32_t value;
        std::int32_t want;
    } bases[] = {{511, 32000},   {32769, 32000},     {512, 512},
                 {32768, 32768}, {512 + 65536, 512}, {-1, 32000}};
    // Only bases from 512 to 32768 are taken; 512 + 65536 (66048) comes back as 512.
    // ForcePropagateError raises with whichever base is in force.
    for (const auto& c : bases) {
        CErrorHandler fresh;
        fresh.SetBaseErrorNumber(c.value);
        EXPECT_EQ(fresh.BaseErrorNumber(), c.want) << c.value;
        // The collapse error moves with it.
        EXPECT_EQ(Raised([&] { fresh.ForcePropagateError(); }).Number, c.want) << c.value;
    }
}

TEST_F(SettingsTest, InitializeNeedsAComponentName) {
    h->SetComponentName("   ");
    const vb::ErrObject err = Raised([&] { h->Initialize(); });
    EXPECT_EQ(err.Number, 32020);
    EXPECT_EQ(err.Source, "Corvane");
    EXPECT_EQ(err.Description, "ComponentName Not Specified");
    // 32021 shows that the failed Initialize leaves the handler uninitialised.
    EXPECT_EQ(Raised([&] { h->LogString("x"); }).Number, 32021);
}

TEST_F(SettingsTest, DefaultsComeFromTheComponentNameAndTheCurrentDirectory) {
    h->SetComponentName("  TestApp  ");
    EXPECT_EQ(h->ComponentName(), "TestApp");
    const std::string previous = std::filesystem::current_path();
    // The current folder changes only around Initialize, so the defaults point at the test folder
    // while later tests still see the old folder.
    std::filesystem::current_path(dir.path());
    h->Initialize();
    std::filesystem::current_path(previous);

    EXPECT_EQ(h->LogPath(), dir.path() + "/");
    EXPECT_EQ(h->LogFile(), "TestApp.log");
    EXPECT_EQ(h->TracePath(), dir.path() + "/");
    EXPECT_EQ(ClientString("LogPath"), dir.path() + "/");
    EXPECT_EQ(ClientString("LogFile"), "TestApp.log");
    EXPECT_EQ(ClientString("TracePath"), dir.path() + "/");
    EXPECT_EQ(ClientString("TraceFile"), "");
}

TEST_F(SettingsTest, AHashInTheRegistryLocksTheSetting) {
    const std::string locked = dir.path() + "/locked";
    // The "#" is dropped from the value the handler uses and the path gets its slash, but the
    // stored values keep the "#".
    SetClientString("LogPath", "#" + locked);
    SetClientString("LogFile", "#Admin.log");
    Init();
    EXPECT_EQ(h->LogPath(), locked + "/");
    EXPECT_EQ(h->LogFile(), "Admin.log");

    // These setters are ignored while their settings are locked.
    h->SetLogPath(dir.path() + "/other");
    h->SetLogFile("Mine.log");
    EXPECT_EQ(h->LogPath(), locked + "/");
    EXPECT_EQ(h->LogFile(), "Admin.log");
    EXPECT_EQ(ClientString("LogPath"), "#" + locked);
    EXPECT_EQ(ClientString("LogFile"), "#Admin.log");

    h->LogString("where am I");
    EXPECT_EQ(ReadLines(locked + "/Admin.log"), "where am I\n");
}

TEST_F(SettingsTest, UnlockedRegistryValues) {
    SetClientString("LogPath", "/somewhere/else");
    SetClientString("TraceFile", "FromAdmin.trc");
    Init();
    // The handler's own path replaces the unlocked stored one and is written back to the key.
    EXPECT_EQ(h->LogPath(), dir.path() + "/") << "a path without # is only a record";
    EXPECT_EQ(ClientString("LogPath"), dir.path() + "/");
    EXPECT_EQ(h->TraceFile(), "FromAdmin.trc") << "a trace file name is taken as it is";
    h->TraceString("x");
    EXPECT_EQ(ReadLines(dir.file("FromAdmin.trc")), "x\n");

    h->SetTraceFile("Mine.trc");
    EXPECT_EQ(ClientString("TraceFile"), "Mine.trc");
}

TEST_F(SettingsTest, RegistryTraceSwitches) {
    const struct {
        const char* name;
        std::function<void()> set;
        bool want;
    } cases[] = {
        {"string 0", [] { SetClientString("Trace", "0"); }, true},
        {"empty string", [] { SetClientString("Trace", ""); }, false},
        {"long 0", [] { SetClientLong("Trace", 0); }, false},
        {"long 1", [] { SetClientLong("Trace", 1); }, true},
    };
    // A string "0" is not empty, so it turns tracing on, while an empty string or a long 0 turns
    // it off. Each case starts from an empty registry and sets the opposite before Initialize, so
    // only the stored value can produce the result.
    for (const auto& c : cases) {
        testing_support::TempRegistry fresh;
        c.set();
        CErrorHandler handler;
        handler.SetComponentName("TestApp");
        handler.SetLogPath(dir.path());
        handler.SetTrace(!c.want);
        handler.Initialize();
        EXPECT_EQ(handler.Trace(), c.want) << c.name;
    }

    // An empty TraceProcedures string turns that switch off.
    SetClientString("TraceProcedures", "");
    Init();
    EXPECT_FALSE(h->TraceProcedures());
    EXPECT_FALSE(h->Trace()) << "no value, no change";
}

TEST_F(SettingsTest, SilentBeforeInitializeIsFinal) {
    h->SetSilent(true);
    Init();
    // Silent set before Initialize cannot be cleared, and no dialog is created; set after
    // Initialize, it can be turned on and off freely.
    h->SetSilent(false);
    EXPECT_TRUE(h->Silent());
    EXPECT_EQ(windows.record->dialogsCreated, 0);

    CErrorHandler later;
    later.SetComponentName("Later");
    later.SetLogPath(dir.path());
    later.Initialize();
    later.SetSilent(true);
    EXPECT_TRUE(later.Silent());
    later.SetSilent(false);
    EXPECT_FALSE(later.Silent());
}

TEST_F(SettingsTest, APathThatCannotBeMadeFailsInitialize) {
    h->SetComponentName("TestApp");
    h->SetLogPath("relative/folder");
    const vb::ErrObject err = Raised([&] { h->Initialize(); });
    EXPECT_EQ(err.Number, 32025);
    // The source carries the handler's context tag, and the path in the description already has
    // its slash added.
    EXPECT_EQ(err.Source, "[Corvane][CErrorHandler.Initialize][Line 20]Corvane");
    EXPECT_EQ(err.Description,
              "Unable to Establish LogPath\r\nPath/File access error\r\nPath='relative/folder/'");
    EXPECT_EQ(Raised([&] { h->LogString("x"); }).Number, 32021) << "still not initialised";

    h->SetLogPath(dir.path());
    h->SetTracePath("relative");
    // A trace path that cannot be made fails with the next number, 32026.
    EXPECT_EQ(Raised([&] { h->Initialize(); }).Number, 32026);
}

// A client-application key that is missing or may not be opened is no
// failure: the settings come from the defaults and are not stored. A store
// that cannot be used at all fails Initialize with its reason, whether the
// key is there yet or not.
TEST_F(SettingsTest, OnlyAStoreThatCannotBeUsedFailsInitialize) {
    SetClientString("LogFile", "#locked.log");
    // With no access to the key, Initialize falls back to the defaults and ignores the locked
    // value. Nothing is stored either, as the missing LogPath shows once access returns.
    ASSERT_EQ(win::RegSetKeyAccess(win::HKEY_LOCAL_MACHINE, kKey.c_str(), 0), 0);
    Init();
    EXPECT_EQ(h->LogFile(), "TestApp.log");
    ASSERT_EQ(win::RegSetKeyAccess(win::HKEY_LOCAL_MACHINE, kKey.c_str(), win::KEY_ALL_ACCESS), 0);
    EXPECT_EQ(ClientString("LogPath"), "<missing>");

    const testing_support::TempRegistry damaged;
    // A damaged store fails Initialize with the store's code, and the source names the running
    // executable.
    std::ofstream(win::RegistryStoreFile(), std::ios::binary) << "damaged beyond repair";
    CErrorHandler later;
    later.SetComponentName("TestApp");
    later.SetLogPath(dir.path());
    const vb::ErrObject err = Raised([&] { later.Initialize(); });
    EXPECT_EQ(err.Number, win::ERROR_REGISTRY_CORRUPT);
    EXPECT_EQ(err.Source, "[Corvane][CErrorHandler.Initialize][Line 20]" + vb::App().EXEName);
    EXPECT_EQ(err.Description, "The registry store '" + win::RegistryStoreFile() +
                                   "' cannot be used: The registry store is damaged; it has "
                                   "been left as it is. (error 1015)");
}

TEST_F(SettingsTest, APathThatCannotBeMadeAfterInitializeIsLogged) {
    Init();
    h->SetLogPath("relative/folder");
    h->SetTracePath("relative/traces");
    // Both failing paths leave the previous ones in force, and each failure is written to the log
    // as three lines.
    EXPECT_EQ(h->LogPath(), dir.path() + "/");
    EXPECT_EQ(h->TracePath(), dir.path() + "/");
    EXPECT_EQ(LogText(), "Unable to Establish LogPath\nPath/File access error\n"
                         "Path='relative/folder/'\n"
                         "Unable to Establish TracePath\nPath/File access error\n"
                         "Path='relative/traces/'\n");
}

TEST_F(SettingsTest, NewPathsAfterInitializeAreMadeAndRecorded) {
    Init();
    // Surrounding blanks are trimmed, the folder is made, and the path is recorded with its slash.
    h->SetLogPath(" " + dir.path() + "/new ");
    EXPECT_EQ(h->LogPath(), dir.path() + "/new/");
    EXPECT_EQ(ClientString("LogPath"), dir.path() + "/new/");
    h->SetTraceFile("t.trc");
    h->SetTracePath(dir.path() + "/tr");
    h->TraceString("moved");
    // The trace file follows the new path, and nothing was written to the old location.
    EXPECT_EQ(ReadLines(dir.path() + "/tr/t.trc"), "moved\n");
    EXPECT_EQ(ReadLines(dir.file("t.trc")), "");
}

TEST_F(SettingsTest, CustomButtonsAreSharedByTheThread) {
    CErrorHandler other;
    h->SetCustomCaption(1, "Mail");
    h->SetCustomToolTip(3, "Send it");
    // Index 4 is out of range and ignored, and index 0 reads back empty.
    h->SetCustomCaption(4, "ignored");
    h->SetCustomFrameCaption("Actions");
    h->SetShowCustom(true);
    EXPECT_EQ(other.CustomCaption(1), "Mail");
    EXPECT_EQ(other.CustomToolTip(3), "Send it");
    EXPECT_EQ(other.CustomCaption(4), "");
    EXPECT_EQ(other.CustomCaption(0), "");
    EXPECT_EQ(other.CustomFrameCaption(), "Actions");
    EXPECT_TRUE(other.ShowCustom());

    // A handler on another thread sees none of these values.
    std::thread([] {
        CErrorHandler elsewhere;
        EXPECT_EQ(elsewhere.CustomCaption(1), "");
        EXPECT_FALSE(elsewhere.ShowCustom());
    }).join();

    // Clearing the shared values keeps them from leaking into later tests on this thread.
    h->SetCustomCaption(1, "");
    h->SetCustomToolTip(3, "");
    h->SetCustomFrameCaption("");
    h->SetShowCustom(false);
}

TEST_F(SettingsTest, TheHandlerOwnsItsWindows) {
    h->SetTrace(true);
    Init();
    auto record = windows.record;
    EXPECT_EQ(record->dialogsCreated, 1);
    EXPECT_EQ(record->diagsComponent, "TestApp");
    EXPECT_EQ(record->diagsCalls, (std::vector<std::string>{"create", "display"}));

    h->SetTrace(false);
    h->SetTrace(true);
    h->Initialize(); // a second call replaces both windows
    EXPECT_EQ(record->dialogsCreated, 2);
    h.reset();
    // SetTrace(false) then SetTrace(true) hides and redisplays the diagnostics window. The second
    // Initialize hides and destroys it before creating a new one, and reset hides and destroys it
    // at the end.
    EXPECT_EQ(record->diagsCalls,
              (std::vector<std::string>{"create", "display", "hide", "display", "hide", "destroy",
                                        "create", "display", "hide", "destroy"}));
}

} // namespace
