/*
 * Loads the separately built probe library with dlopen and compares what it and this program see
 * through the runtime. Each has its own App object describing its own file, a message box raised
 * in the library goes through services this program installed, and the last system error is per
 * thread and shared by both. Probe owns the handle and closes it when it leaves scope.
 */
#include "platform/vb/App.h"
#include "platform/vb/LastError.h"
#include "platform/vb/Services.h"
#include "support/BuildFiles.h"
#include "support/ScriptedServices.h"

#include <dlfcn.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace {

// The probe library, loaded as the object layer loads a server.
class Probe {
public:
    // RTLD_NOW resolves every symbol at load time and RTLD_LOCAL keeps the library's symbols out
    // of the global namespace; a failed load is recorded as a failure and leaves a null handle.
    Probe()
        : handle_(
              dlopen(testing_support::BuildFile("tests/VbAppProbe.so"), RTLD_NOW | RTLD_LOCAL)) {
        if (!handle_) ADD_FAILURE() << dlerror();
    }
    ~Probe() {
        if (handle_) dlclose(handle_);
    }
    // Null both when the load failed and when the symbol is missing, so one null check in each
    // test covers both.
    template <typename F> F* get(const char* name) {
        return handle_ ? reinterpret_cast<F*>(dlsym(handle_, name)) : nullptr;
    }

private:
    void* handle_;
};

TEST(VbApp, AProgramAndALibraryEachSeeTheirOwnFile) {
    Probe probe;
    auto* appOf = probe.get<vb::AppObject*()>("probe_app");
    ASSERT_NE(appOf, nullptr);
    vb::AppObject& library = *appOf();
    vb::AppObject& program = vb::App();
    ASSERT_NE(&library, &program);

    const std::filesystem::path probePath =
        std::filesystem::canonical(testing_support::BuildFile("tests/VbAppProbe.so"));
    EXPECT_EQ(library.Path, probePath.parent_path().string());
    EXPECT_EQ(library.EXEName, "VbAppProbe");
    EXPECT_EQ(library.Title, "VbAppProbe");

    const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe");
    EXPECT_EQ(program.Path, self.parent_path().string());
    EXPECT_EQ(program.EXEName, "test_vb_app");

    // Renaming the library's App must leave the program's Title as it was, showing the two objects
    // hold separate state.
    library.Title = "Server";
    EXPECT_EQ(program.Title, "test_vb_app");
}

TEST(VbApp, ALibraryUsesTheServicesTheProgramInstalled) {
    testing_support::ScriptedServices services;
    services.answer(vb::vbNo);
    Probe probe;
    auto* msgbox = probe.get<int(const char*)>("probe_msgbox");
    ASSERT_NE(msgbox, nullptr);
    EXPECT_EQ(msgbox("From the library"), vb::vbNo);
    ASSERT_EQ(services.boxes().size(), 1u);
    // The services, set to answer vbNo, are installed before the library loads; the single box
    // they record carries the library's title, so the library uses the program's services with its
    // own App.
    EXPECT_EQ(services.boxes()[0].title, "VbAppProbe"); // the library's own title
}

TEST(VbApp, TheLastSystemErrorIsOnePerThreadForTheWholeProcess) {
    Probe probe;
    auto* read = probe.get<std::uint32_t()>("probe_last_error");
    auto* write = probe.get<void(std::uint32_t)>("probe_set_last_error");
    ASSERT_TRUE(read && write);
    vb::SetLastSystemError(123);
    EXPECT_EQ(read(), 123u);
    write(7);
    EXPECT_EQ(vb::LastSystemError(), 7u);
    // A new thread starts with 0 and its write of 5 stays on that thread: the main thread still
    // reads 7 afterwards.
    std::thread([&] {
        EXPECT_EQ(read(), 0u);
        write(5);
    }).join();
    EXPECT_EQ(vb::LastSystemError(), 7u);
}

} // namespace
