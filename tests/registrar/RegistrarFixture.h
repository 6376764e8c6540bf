#pragma once
// The registration utility's code in a test of its own: a registry store
// (and so a Windows folder) of the test's own, the runtime library's plain
// build registered there and reached through COM as the program reaches it,
// and its prompts answered from a script.

#include "forms/QtApp.h"
#include "platform/registry/Registry.h"
#include "platform/vb/App.h"
#include "runtime/client/ComErrorHandler.h"
#include "runtime/client/ErrorBlock.h"
#include "support/RegisterServer.h"
#include "support/ScriptedServices.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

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

class RegistrarTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApp(); }

    void SetUp() override {
        ASSERT_EQ(testing_support::RegisterServer(LIBRARY_Corvane), com::S_OK);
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
