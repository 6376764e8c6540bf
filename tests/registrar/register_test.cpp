// Registering the add-in by either method: what each leaves in the INI file
// and the registry, and that a failing step never takes the add-in's other
// registration away.

#include "RegistrarFixture.h"
#include "platform/vbide/registration/AddInRegistrations.h"
#include "platform/win/NamedLock.h"
#include "registrar/CErrorClient.h"
#include "registrar/MRegister.h"
#include "support/BusyStore.h"

#include <cerrno>
#include <chrono>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace registrartest {
namespace {

using namespace std::string_literals;

// 120 entries of other add-ins: a section far longer than 2,048 characters.
std::string LongSection() {
    std::string lines;
    for (int i = 0; i < 120; ++i)
        lines += "Other" + std::to_string(i) + ".Connect=0\r\n";
    return lines;
}

struct Value {
    std::string name;
    win::DWORD type;
    std::string bytes;
    bool operator==(const Value&) const = default;
};

// The add-in key's values, in the order they were written.
std::vector<Value> AddInValues() {
    std::vector<Value> values;
    win::HKEY key = 0;
    if (win::RegOpenKeyEx(win::HKEY_CURRENT_USER, kAddInKey, 0, win::KEY_READ, &key) != 0)
        return values;
    for (win::DWORD i = 0;; ++i) {
        char name[256];
        win::DWORD length = sizeof name, type = 0, size = 256;
        std::string data(size, '\0');
        if (win::RegEnumValue(key, i, name, &length, nullptr, &type,
                              reinterpret_cast<win::BYTE*>(data.data()), &size) != 0)
            break;
        values.push_back({name, type, data.substr(0, size)});
    }
    win::RegCloseKey(key);
    return values;
}

const char* const kEntry = "CorvaneRizovar.Connect=3";

const std::vector<Value> kRegistered = {
    {"CommandLineSafe", win::REG_DWORD, "\0\0\0\0"s},
    {"Description", win::REG_SZ, "Corvane 3.1 Livefault Handling for Visual Basic\0"s},
    {"FriendlyName", win::REG_SZ, "Corvane Rizovar\0"s},
    {"LoadBehavior", win::REG_DWORD, "\3\0\0\0"s},
    {"SatelliteDllName", win::REG_SZ, "Rizovar.dll\0"s},
};

class EnlistorRegister : public RegistrarTest {};

TEST_F(EnlistorRegister, EachMethodLeavesItsOwnRegistrationOnly) {
    const std::string head = "[Add-Ins32]\r\n";
    const std::string tail = "[Other]\r\nCorvaneRizovar.Connect=3\r\n";
    const std::string ours = "CorvaneRizovar.Connect=3\r\n";
    struct Case {
        const char* what;
        std::optional<std::string> before, afterVB5, afterVB6; // nothing: no file
    } cases[] = {
        {"no file", {}, head + ours, {}},
        {"no section", tail, tail + "\r\n" + head + ours, tail},
        {"our entry alone", head + "CorvaneRizovar.Connect=0\r\n", head + ours, head},
        {"among others", head + "A.Connect=1\r\nCorvaneRizovar.Connect=0\r\nB.Connect=0\r\n" + tail,
         head + "A.Connect=1\r\n" + ours + "B.Connect=0\r\n" + tail,
         head + "A.Connect=1\r\nB.Connect=0\r\n" + tail},
        {"twice", head + "CorvaneRizovar.Connect=0\r\nA.Connect=1\r\nCorvaneRizovar.Connect=0\r\n",
         head + ours + "A.Connect=1\r\nCorvaneRizovar.Connect=0\r\n", head + "A.Connect=1\r\n"},
        {"neighbours whose keys contain ours",
         head + "XCorvaneRizovar.Connect=3\r\nCorvaneRizovar.Connect2=3\r\n",
         head + "XCorvaneRizovar.Connect=3\r\nCorvaneRizovar.Connect2=3\r\n" + ours,
         head + "XCorvaneRizovar.Connect=3\r\nCorvaneRizovar.Connect2=3\r\n"},
        {"other case", head + "corvanerizovar.CONNECT=0\r\nA.Connect=1\r\n",
         head + ours + "A.Connect=1\r\n", head + "A.Connect=1\r\n"},
        {"spaces around the equals sign",
         head + "A.Connect = 1\r\n  CorvaneRizovar.Connect = 0 \r\n\tB.Connect\t=\t0\r\n",
         head + "A.Connect = 1\r\n" + ours + "\tB.Connect\t=\t0\r\n",
         head + "A.Connect = 1\r\n\tB.Connect\t=\t0\r\n"},
        {"a section longer than 2,048 characters",
         head + LongSection() + "CorvaneRizovar.Connect=0\r\n" + tail,
         head + LongSection() + ours + tail, head + LongSection() + tail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteIni(c.before);
        EXPECT_TRUE(MRegister::RegisterVB6());
        EXPECT_EQ(ReadIni(), c.afterVB6);
        EXPECT_EQ(AddInValues(), kRegistered);

        WriteIni(c.before);
        EXPECT_TRUE(MRegister::RegisterVB5());
        EXPECT_EQ(ReadIni(), c.afterVB5);
        EXPECT_FALSE(KeyExists(win::HKEY_CURRENT_USER, kAddInKey));
    }
    EXPECT_TRUE(services.boxes().empty());
}

TEST_F(EnlistorRegister, RepeatedRunsLeaveOneRegistrationThatTheEnvironmentReads) {
    for (int run = 0; run < 2; ++run)
        EXPECT_TRUE(MRegister::RegisterVB6());
    EXPECT_EQ(AddInValues(), kRegistered);
    auto found = vbide::ReadAddInRegistrations();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].progId, "CorvaneRizovar.Connect");
    EXPECT_EQ(found[0].description, "Corvane Rizovar");
    EXPECT_TRUE(found[0].loadAtStartup);

    for (int run = 0; run < 2; ++run)
        EXPECT_TRUE(MRegister::RegisterVB5());
    EXPECT_EQ(ReadIni(), "[Add-Ins32]\r\nCorvaneRizovar.Connect=3\r\n");
    found = vbide::ReadAddInRegistrations();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].progId, "CorvaneRizovar.Connect");
    EXPECT_TRUE(found[0].loadAtStartup);
    EXPECT_TRUE(services.boxes().empty());
}

// Calls the method as the program's callers do, from a procedure that stops
// the error it leaves with.
bool CalledByTheProgram(bool (*method)()) {
    bool bRegistered = false;
    corvane::Procedure proc("Test", "cmdOK_Click", cvnBoundaryVB);
    proc.Run([&] { bRegistered = method(); });
    return bRegistered;
}

// The user answers each failure's prompt with Ignore: the current action is
// cancelled.
TEST_F(EnlistorRegister, AFailingStepIsReportedAndTheOtherRegistrationStays) {
    const std::string entry = "[Add-Ins32]\r\nCorvaneRizovar.Connect=3\r\n";
    const std::string ini = win::WindowsFolder() + "/VBADDIN.INI";

    // The INI file cannot be written: the registry key stays.
    ASSERT_TRUE(MRegister::RegisterVB6());
    WriteIni("[Add-Ins32]\r\n");
    chmod(ini.c_str(), 0444);
    services.answer(vb::vbIgnore);
    EXPECT_FALSE(CalledByTheProgram(MRegister::RegisterVB5));
    EXPECT_EQ(ReadIni(), "[Add-Ins32]\r\n");
    EXPECT_EQ(AddInValues(), kRegistered);
    ASSERT_EQ(services.boxes().size(), 1u);
    EXPECT_EQ(services.boxes()[0].title, "Error In Enlistor");

    // The registry method writes its key, but the entry cannot be removed.
    chmod(ini.c_str(), 0644);
    WriteIni(entry);
    chmod(ini.c_str(), 0444);
    services.answer(vb::vbIgnore);
    EXPECT_FALSE(CalledByTheProgram(MRegister::RegisterVB6));
    EXPECT_EQ(ReadIni(), entry);
    EXPECT_EQ(AddInValues(), kRegistered);
    EXPECT_EQ(services.boxes().size(), 2u);

    // The key cannot be created: the INI entry stays.
    chmod(ini.c_str(), 0644);
    ASSERT_TRUE(MRegister::RegisterVB5());
    ASSERT_EQ(win::RegSetKeyAccess(win::HKEY_CURRENT_USER,
                                   "Software\\Microsoft\\Visual Basic\\6.0\\Addins", win::KEY_READ),
              0);
    services.answer(vb::vbIgnore);
    EXPECT_FALSE(CalledByTheProgram(MRegister::RegisterVB6));
    EXPECT_EQ(ReadIni(), entry);
    EXPECT_FALSE(KeyExists(win::HKEY_CURRENT_USER, kAddInKey));
    EXPECT_EQ(services.boxes().size(), 3u);
    EXPECT_EQ(services.unusedAnswers(), 0u);

    // Every failure is in the log, with the system's reason.
    std::ifstream log(dir.file("Enlistor.log"), std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(log), {});
    for (const char* procedure : {"RegisterVB5", "RegisterVB6"})
        EXPECT_NE(text.find("Procedure        = "s + procedure + "\r\n"), std::string::npos)
            << procedure;
    EXPECT_NE(text.find("FormatMessage    = Access was denied.\r\n"), std::string::npos) << text;
}

const std::string kKeyDenied = "The registry key 'HKEY_CURRENT_USER\\"s + kAddInKey +
                               "' cannot be used: Access was denied. (error 5)";

// Services whose message boxes also record whether another run could take
// the registration lock while the box waits for its answer.
class LockWatchingServices : public testing_support::ScriptedServices {
public:
    vb::MsgBoxResult messageBox(const vb::String& prompt, int style,
                                const vb::String& title) override {
        const win::NamedLock lock(kLockName, std::chrono::milliseconds(0));
        lockFree.push_back(lock.status() == win::ERROR_SUCCESS);
        return ScriptedServices::messageBox(prompt, style, title);
    }
    std::vector<bool> lockFree;
};

// A step that fails is reported once the lock is let go, so another run
// never waits behind a prompt; the prompt names the key and the reason, and
// when our registration is written but the other cannot be removed, it
// says what is registered now. Retry takes the lock again.
TEST_F(EnlistorRegister, AFailureIsReportedOutsideTheLockAndSaysWhatIsRegistered) {
    CErrorClient client; // the program's own, which gives the reason in its prompts
    handler->SetErrorClient(&client);
    LockWatchingServices watching;
    const char* const addIns = "Software\\Microsoft\\Visual Basic\\6.0\\Addins";

    // The key cannot be created: the registry method fails at its first step.
    CreateKey(win::HKEY_CURRENT_USER, addIns);
    ASSERT_EQ(win::RegSetKeyAccess(win::HKEY_CURRENT_USER, addIns, win::KEY_READ), 0);
    watching.answer(vb::vbRetry);
    watching.answer(vb::vbIgnore);
    EXPECT_FALSE(CalledByTheProgram(MRegister::RegisterVB6));
    ASSERT_EQ(watching.boxes().size(), 2u);
    EXPECT_EQ(watching.boxes()[0].prompt.rfind(kKeyDenied + "\r\n", 0), 0u)
        << watching.boxes()[0].prompt;
    EXPECT_EQ(watching.lockFree, (std::vector<bool>{true, true}));

    // The key is there but may not be deleted: the INI method writes its
    // entry and says that the registry's registration remains.
    ASSERT_EQ(win::RegSetKeyAccess(win::HKEY_CURRENT_USER, addIns, win::KEY_ALL_ACCESS), 0);
    ASSERT_TRUE(MRegister::RegisterVB6());
    ASSERT_EQ(win::RegSetKeyAccess(win::HKEY_CURRENT_USER, kAddInKey, win::KEY_READ), 0);
    watching.answer(vb::vbIgnore);
    EXPECT_FALSE(CalledByTheProgram(MRegister::RegisterVB5));
    EXPECT_EQ(ReadIni(), "[Add-Ins32]\r\n"s + kEntry + "\r\n");
    EXPECT_EQ(AddInValues(), kRegistered);
    ASSERT_EQ(watching.boxes().size(), 3u);
    EXPECT_EQ(watching.boxes()[2].prompt.rfind(kKeyDenied +
                                                   " The add-in is registered in VBADDIN.INI; its "
                                                   "registration in the registry remains.\r\n",
                                               0),
              0u)
        << watching.boxes()[2].prompt;
    EXPECT_TRUE(watching.lockFree[2]);
    EXPECT_EQ(watching.unusedAnswers(), 0u);

    // The log has the system's text and the whole description.
    std::ifstream log(dir.file("Enlistor.log"), std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(log), {});
    EXPECT_NE(text.find("FormatMessage    = Access was denied.\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find(kKeyDenied + " The add-in is registered in VBADDIN.INI"), std::string::npos)
        << text;
    handler->SetErrorClient(nullptr);
}

// The INI method removes the registry's registration only when there is
// one, and says what remains only once it has read it. Another program
// holds the store: with no key there, the INI method completes without
// waiting for the store; with the key there, it says that it remains. A
// store that cannot even be read is taken for neither: the prompt says that
// what is registered in the registry could not be checked.
TEST_F(EnlistorRegister, WhatRemainsInTheRegistryIsReadBeforeItIsNamed) {
    CErrorClient client; // the program's own, which gives the reason in its prompts
    handler->SetErrorClient(&client);
    const std::string entry = "[Add-Ins32]\r\n"s + kEntry + "\r\n";
    const std::string store = win::RegistryStoreFile();
    {
        const testing_support::BusyStore busy;
        ASSERT_TRUE(busy.held());
        const win::DWORD giveUps = win::RegistryStoreGiveUps();
        EXPECT_TRUE(CalledByTheProgram(MRegister::RegisterVB5));
        EXPECT_EQ(win::RegistryStoreGiveUps(), giveUps);
        EXPECT_EQ(ReadIni(), entry);
        EXPECT_TRUE(services.boxes().empty());
    }

    ASSERT_TRUE(MRegister::RegisterVB6());
    {
        const testing_support::BusyStore busy;
        ASSERT_TRUE(busy.held());
        services.answer(vb::vbIgnore);
        EXPECT_FALSE(CalledByTheProgram(MRegister::RegisterVB5));
        EXPECT_EQ(ReadIni(), entry);
        EXPECT_EQ(AddInValues(), kRegistered);
        ASSERT_EQ(services.boxes().size(), 1u);
        EXPECT_EQ(services.boxes()[0].prompt.rfind(
                      "The registry store '" + store +
                          "' cannot be used: It is in use by another program. (error 170) The "
                          "add-in is registered in VBADDIN.INI; its registration in the registry "
                          "remains.\r\n",
                      0),
                  0u)
            << services.boxes()[0].prompt;
    }

    const testing_support::TempRegistry damaged;
    std::ofstream(win::RegistryStoreFile(), std::ios::binary) << "damaged beyond repair";
    services.answer(vb::vbIgnore);
    EXPECT_FALSE(CalledByTheProgram(MRegister::RegisterVB5));
    EXPECT_EQ(ReadIni(), entry);
    ASSERT_EQ(services.boxes().size(), 2u);
    EXPECT_NE(services.boxes()[1].prompt.find(
                  " The add-in is registered in VBADDIN.INI; what is registered in the "
                  "registry could not be checked.\r\n"),
              std::string::npos)
        << services.boxes()[1].prompt;
    EXPECT_EQ(services.unusedAnswers(), 0u);
    handler->SetErrorClient(nullptr);
}

// Something else in the lock file's place stops the registration with the
// lock file's name and what is wrong with it; a lock file the user may only
// read still serves.
TEST_F(EnlistorRegister, ALockFileThatCannotServeIsNamedWithTheReason) {
    CErrorClient client;
    handler->SetErrorClient(&client);
    const std::string lock = win::RegistryFolder() + "/CorvaneRizovar.Registration.lock";
    const std::string notAFile = "The registration lock file '" + lock +
                                 "' cannot be used: It is not a regular file. (error 222)";
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"a symbolic link", [&] { std::filesystem::create_symlink(dir.file("elsewhere"), lock); }},
        {"a folder", [&] { std::filesystem::create_directory(lock); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(lock);
        c.make();
        services.answer(vb::vbIgnore);
        EXPECT_FALSE(CalledByTheProgram(MRegister::RegisterVB5));
        ASSERT_FALSE(services.boxes().empty());
        EXPECT_EQ(services.boxes().back().prompt.rfind(notAFile + "\r\n", 0), 0u)
            << services.boxes().back().prompt;
        EXPECT_FALSE(ReadIni().has_value());
        EXPECT_FALSE(std::filesystem::exists(dir.file("elsewhere")));
    }
    std::filesystem::remove_all(lock);
    std::ofstream(lock) << "";
    chmod(lock.c_str(), 0444);
    EXPECT_TRUE(MRegister::RegisterVB5());
    EXPECT_EQ(services.unusedAnswers(), 0u);
    handler->SetErrorClient(nullptr);
}

// A file-size limit (ulimit -f) refuses the INI file's new contents: the
// prompt says that the file is too large for the limit, naming it, and the
// file stays byte for byte as it was, with nothing left beside it.
TEST_F(EnlistorRegister, AFileSizeLimitIsNamedAsSuch) {
    CErrorClient client;
    handler->SetErrorClient(&client);
    std::string before = "[Add-Ins32]\r\nA.Connect=1\r\n[Other]\r\n";
    for (int i = 0; before.size() < 20000; ++i)
        before += "Key" + std::to_string(i) + "=Value\r\n";
    WriteIni(before);
    const std::string reason = "The file '" + win::WindowsFolder() +
                               "/VBADDIN.INI' cannot be used: It is too large for the file-size "
                               "limit. (error 665)";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const rlimit limit{16 * 1024, 16 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(99);
        services.answer(vb::vbIgnore);
        const bool registered = CalledByTheProgram(MRegister::RegisterVB5);
        const bool named = !services.boxes().empty() &&
                           services.boxes().back().prompt.find(reason) != std::string::npos;
        _exit(!registered && named ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(ReadIni(), before);
    for (const auto& entry : std::filesystem::directory_iterator(win::WindowsFolder()))
        EXPECT_EQ(entry.path().filename(), "VBADDIN.INI");
    handler->SetErrorClient(nullptr);
}

// Another run keeps the lock (its prompt open, or hung): this run does not
// wait for good but says that another registration is in progress, naming
// the lock file, and registers nothing.
TEST_F(EnlistorRegister, ARunThatCannotTakeTheLockSaysAnotherIsInProgress) {
    CErrorClient client;
    handler->SetErrorClient(&client);
    AnotherRegistration another;
    ASSERT_TRUE(another.holds());
    services.answer(vb::vbIgnore);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(CalledByTheProgram(MRegister::RegisterVB5));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    another.end();

    ASSERT_EQ(services.boxes().size(), 1u);
    EXPECT_EQ(services.boxes()[0].prompt.rfind(
                  "Another registration of the add-in is in progress: its lock file '" +
                      win::RegistryFolder() +
                      "/CorvaneRizovar.Registration.lock' is held by another program. Try again "
                      "when it has finished.\r\n",
                  0),
              0u)
        << services.boxes()[0].prompt;
    EXPECT_FALSE(ReadIni().has_value());
    // The holder is gone: the lock is free at once.
    EXPECT_TRUE(MRegister::RegisterVB5());
    handler->SetErrorClient(nullptr);
}

// Registration runs in processes of their own, started at the same moment
// (a pipe that closes lets them all go): every run reports success, and
// exactly one registration remains, of either method.
TEST_F(EnlistorRegister, RunsAtTheSameTimeLeaveExactlyOneRegistration) {
    constexpr int kRounds = 8;
    constexpr int kRunsPerMethod = 3;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int start[2];
        ASSERT_EQ(pipe(start), 0);
        std::vector<pid_t> runs;
        for (int i = 0; i < 2 * kRunsPerMethod; ++i) {
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                close(start[1]);
                char go;
                while (read(start[0], &go, 1) < 0 && errno == EINTR) {
                }
                _exit((i % 2 ? MRegister::RegisterVB6() : MRegister::RegisterVB5()) ? 0 : 1);
            }
            runs.push_back(pid);
        }
        close(start[0]);
        close(start[1]);
        for (const pid_t pid : runs) {
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        }
        const bool ini = ReadIni().value_or("").find(kEntry) != std::string::npos;
        const bool key = KeyExists(win::HKEY_CURRENT_USER, kAddInKey);
        EXPECT_NE(ini, key) << "INI entry " << ini << ", registry key " << key;
        if (key) {
            EXPECT_EQ(AddInValues(), kRegistered);
        }
    }
    EXPECT_TRUE(services.boxes().empty());
}

// Something else in the INI file's place: both methods refuse it, name it
// and the reason in the prompt and the log, and leave it as it is.
TEST_F(EnlistorRegister, WhatIsNoIniFileIsNamedWithTheReason) {
    CErrorClient client; // the program's own, which gives the reason in its prompts
    handler->SetErrorClient(&client);
    const std::string ini = win::WindowsFolder() + "/VBADDIN.INI";
    const std::string notAFile = "It is not a regular file. (error 222)";
    const struct {
        const char* what;
        std::function<void()> make;
        std::string reason;
    } cases[] = {
        {"a folder", [&] { std::filesystem::create_directory(ini); }, notAFile},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(ini.c_str(), 0644), 0); }, notAFile},
        {"a file larger than 64 MB",
         [&] {
             WriteIni("[Add-Ins32]\r\n");
             std::filesystem::resize_file(ini, (64u << 20) + 1);
         },
         "It is larger than 64 MB. (error 223)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::create_directories(win::WindowsFolder());
        std::filesystem::remove_all(ini);
        c.make();
        const auto type = std::filesystem::status(ini).type();
        const std::string reason = "The file '" + ini + "' cannot be used: " + c.reason;
        for (bool (*method)() : {MRegister::RegisterVB5, MRegister::RegisterVB6}) {
            services.answer(vb::vbIgnore);
            EXPECT_FALSE(CalledByTheProgram(method));
            ASSERT_FALSE(services.boxes().empty());
            EXPECT_EQ(services.boxes().back().prompt.rfind("Disk Access Error: " + reason, 0), 0u)
                << services.boxes().back().prompt;
            // The registry method wrote its key; the INI file could not be read.
            if (method == MRegister::RegisterVB6) {
                EXPECT_NE(services.boxes().back().prompt.find(
                              reason + " The add-in is registered in the registry; what is "
                                       "registered in VBADDIN.INI could not be checked.\r\n"),
                          std::string::npos)
                    << services.boxes().back().prompt;
            }
            EXPECT_EQ(std::filesystem::status(ini).type(), type);
        }
        std::ifstream log(dir.file("Enlistor.log"), std::ios::binary);
        const std::string text(std::istreambuf_iterator<char>(log), {});
        EXPECT_NE(text.find("Err.Description  = " + reason + "\r\n"), std::string::npos) << text;
    }
    EXPECT_EQ(services.unusedAnswers(), 0u);
    std::filesystem::remove_all(ini);
    handler->SetErrorClient(nullptr);
}

} // namespace
} // namespace registrartest
