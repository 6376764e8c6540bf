#pragma once
// The registration utility's code in a test of its own: a registry store
// (and so a Windows folder) of the test's own, the runtime library's plain
// build registered there and reached through COM as the program reaches it,
// and its prompts answered from a script.

#include "forms/QtApp.h"
#include "platform/registry/Registry.h"
#include "platform/vb/App.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/NamedLock.h"
#include "runtime/client/ComErrorHandler.h"
#include "runtime/client/ErrorBlock.h"
#include "support/BuildFiles.h"
#include "support/RegisterServer.h"
#include "support/ScriptedServices.h"
#include "support/TempDir.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace registrartest {

inline const char* const kAddInKey =
    "Software\\Microsoft\\Visual Basic\\6.0\\Addins\\CorvaneRizovar.Connect";

// The INI file's bytes; nothing when there is no file.
inline std::optional<std::string> ReadIni() {
    std::ifstream in(win::WindowsFolder() + "/VBADDIN.INI", std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteIni(const std::optional<std::string>& bytes) {
    std::filesystem::create_directories(win::WindowsFolder());
    const std::string file = win::WindowsFolder() + "/VBADDIN.INI";
    if (bytes)
        std::ofstream(file, std::ios::binary) << *bytes;
    else
        std::filesystem::remove(file);
}

inline bool KeyExists(win::HKEY root, const char* path) {
    win::HKEY key = 0;
    if (win::RegOpenKeyEx(root, path, 0, win::KEY_READ, &key) != win::ERROR_SUCCESS) return false;
    win::RegCloseKey(key);
    return true;
}

inline void CreateKey(win::HKEY root, const char* path) {
    win::HKEY key = 0;
    ASSERT_EQ(
        win::RegCreateKeyEx(root, path, 0, nullptr, 0, win::KEY_ALL_ACCESS, nullptr, &key, nullptr),
        win::ERROR_SUCCESS);
    win::RegCloseKey(key);
}

inline const char* const kLockName = "CorvaneRizovar.Registration";

// Another run of the program in the middle of its registration: a child
// process that holds the registration lock until it ends. Meanwhile a run
// waits for the lock 300 ms instead of seconds.
class AnotherRegistration {
public:
    AnotherRegistration() {
        setenv("CORVANE_LOCK_WAIT_MS", "300", 1);
        int ready[2];
        if (pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            const win::NamedLock lock(kLockName, std::chrono::milliseconds(0));
            if (lock.status() != win::ERROR_SUCCESS || write(ready[1], "y", 1) != 1) _exit(1);
            pause();
            _exit(0);
        }
        // Its own end closed, a child that ends without a word ends the read.
        close(ready[1]);
        char taken = 0;
        holds_ = pid_ > 0 && read(ready[0], &taken, 1) == 1;
        close(ready[0]);
    }
    ~AnotherRegistration() { end(); }
    AnotherRegistration(const AnotherRegistration&) = delete;
    AnotherRegistration& operator=(const AnotherRegistration&) = delete;

    bool holds() const { return holds_; }
    // The run is killed, which lets the lock go at once.
    void end() {
        unsetenv("CORVANE_LOCK_WAIT_MS");
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool holds_ = false;
};

class RegistrarTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApp(); }

    void SetUp() override {
        ASSERT_EQ(testing_support::RegisterServer(testing_support::ServerLibrary("Corvane")),
                  com::S_OK);
        handler = corvane::CreateErrorHandler<corvane::Corvane::_CErrorHandler>();
        handler->SetComponentName("Enlistor");
        handler->SetLogPath(dir.path());
        handler->Initialize();
        // The library's prompts become message boxes the test answers.
        handler->SetUseMessageBox(true);
        goErrorHandler = handler.get();
    }
    void TearDown() override {
        goErrorHandler = nullptr;
        handler.reset();
    }

    testing_support::TempRegistry registry;
    testing_support::TempDir dir;
    testing_support::ScriptedServices services;
    std::unique_ptr<corvane::IErrorHandler> handler;
};

} // namespace registrartest
