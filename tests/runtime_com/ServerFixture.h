/*
 * Shared setup for the COM server tests. kBuilds holds each build's library file together with the
 * name, ProgID, class id, description and earlier class name that its build class declares.
 * ServerTest registers every library before each test. At tear-down it frees unused libraries and
 * checks that none is still loaded, so every COM object a test makes must be released by then.
 * NewHandler and Log both use the test's temporary folder and the same default component name, so
 * a log written by a NewHandler handler is read back with Log.
 */
#pragma once
// The four builds of the runtime library registered in a store of the
// test's own, and a folder for their log files.

#include "forms/QtApp.h"
#include "platform/com/Activation.h"
#include "platform/com/Raised.h"
#include "platform/com/Server.h"
#include "runtime/client/ComBuilds.h"
#include "support/BuildFiles.h"
#include "support/RegisterServer.h"
#include "support/TempDir.h"

#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace servertest {

using comtest::RaisedBy;

// Facts expected of one build. A null earlierClassName means the build's type library has no alias
// for an earlier class, which server_builds_test checks.
struct BuildCase {
    const char* library; // its file
    const char* name;
    const char* progId;
    com::CLSID clsid;
    const char* description;
    const char* earlierClassName;
};

// Copies the static constants of build class B, so each entry always matches its build's
// definition.
template <class B> BuildCase CaseOf(const char* library) {
    return {library,           B::kLibraryName, B::kProgId,
            B::kCErrorHandler, B::kDescription, B::kEarlierClassName};
}

// Each entry pairs a build class with the server library of the same name.
inline const BuildCase kBuilds[] = {
    CaseOf<corvane::builds::CorvaneA>(testing_support::ServerLibrary("CorvaneA")),
    CaseOf<corvane::builds::Corvane>(testing_support::ServerLibrary("Corvane")),
    CaseOf<corvane::builds::Corvane5A>(testing_support::ServerLibrary("Corvane5A")),
    CaseOf<corvane::builds::Corvane5>(testing_support::ServerLibrary("Corvane5")),
};

// RTLD_NOLOAD makes dlopen only find a library that is already loaded, never load one. The
// reference it gains is given back by dlclose, so this check does not keep the library alive.
inline bool Loaded(const char* library) {
    void* handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

using testing_support::RegisterServer;

inline std::string ReadFile(const std::filesystem::path& file) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

class ServerTest : public ::testing::Test {
protected:
    // The libraries create their windows (the trace window at Initialize).
    static void SetUpTestSuite() { TestApp(); }
    // Every build is registered before each test while registry_ holds the test's store. The
    // ASSERT stops the test at the first library that fails.
    void SetUp() override {
        for (const auto& b : kBuilds)
            ASSERT_EQ(RegisterServer(b.library), com::S_OK) << b.name;
    }
    // Unused libraries are freed first. A library still loaded after that means the test left one
    // of its objects unreleased.
    void TearDown() override {
        com::CoFreeUnusedLibraries();
        for (const auto& b : kBuilds)
            EXPECT_FALSE(Loaded(b.library)) << b.name << " outlived its test";
    }

    // A silent handler (no dialog, no message box) logging into the
    // test's folder, initialised.
    com::Object NewHandler(const BuildCase& b, const char* component = "ServerTest") const {
        com::Object handler = com::CreateObject(b.progId);
        handler.Let("Silent", true);
        handler.Let("ComponentName", component);
        handler.Let("LogPath", folder_.string());
        // Initialize comes last, after the settings; the path settings are only stored until
        // Initialize.
        handler.Call("Initialize");
        return handler;
    }
    // Reads "<component>.log" from the test's folder. The default matches NewHandler's default
    // component.
    std::string Log(const char* component = "ServerTest") const {
        return ReadFile(folder_ / (std::string(component) + ".log"));
    }

    testing_support::TempRegistry registry_;
    testing_support::TempDir temp_;
    // Declared after temp_, so temp_ is already built when its path is read; members are
    // initialised in declaration order.
    std::filesystem::path folder_{temp_.path()};
};

} // namespace servertest
