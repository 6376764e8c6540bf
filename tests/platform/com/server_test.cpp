// A server library in a temporary registry store: registration, activation
// by ProgID and class identifier, calls and events across the library
// boundary, start-up, unloading and unregistration.

#include "Raised.h"
#include "TestInterfaces.h"
#include "platform/com/Activation.h"
#include "platform/com/Events.h"
#include "platform/registry/Registry.h"
#include "support/BuildFiles.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>

// Registers the test server into a fresh temporary registry store before each test, then uses the
// activation API to check several things: creating objects by ProgID and by class identifier,
// calls and events, the type library, failed activations and unloading. The registration program
// runs as a child process, and SetUp points the CORVANE_REGISTRY environment variable at the
// test's folder. posix_spawn passes that variable to the child through environ, so the child uses
// the same store. The child's standard error goes to a file, so tests can match failures by their
// text. TearDown frees unused libraries and expects the server to be gone, so each test must
// release every object it created.
extern char** environ;

using namespace com;
using namespace comtest;

namespace {

// The test objects' server, the registration program, and a library that
// serves nothing.
const char* TestServer() {
    return testing_support::BuildFile("tests/CorvaneTestServer.so");
}
const char* RegistrationProgram() {
    return testing_support::BuildFile("bin/corvane-regsvr");
}
const char* NotAServer() {
    return testing_support::BuildFile("platform/com/libplatform_com.so");
}

// RTLD_NOLOAD maps nothing new: it gives a handle only if the library is already in the process.
// The dlclose balances the reference that handle added, so asking never keeps a library loaded.
bool Loaded(const char* library) {
    void* handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

// Any nonzero status from the open counts as absent. A key that does open is closed again, so the
// check leaves no handle behind.
bool KeyExists(const std::string& key) {
    win::HKEY h = 0;
    if (win::RegOpenKeyEx(win::HKEY_CLASSES_ROOT, key.c_str(), 0, win::KEY_READ, &h) != 0)
        return false;
    win::RegCloseKey(h);
    return true;
}

// Creates the key if needed and sets its unnamed default value. The size passed counts the
// terminating null. A failed ASSERT_EQ here returns only from this helper, not from the calling
// test.
void WriteDefault(const std::string& key, const std::string& text) {
    win::HKEY h = 0;
    ASSERT_EQ(win::RegCreateKeyEx(win::HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0,
                                  win::KEY_ALL_ACCESS, nullptr, &h, nullptr),
              0);
    win::RegSetValueEx(h, nullptr, 0, win::REG_SZ, reinterpret_cast<const win::BYTE*>(text.c_str()),
                       static_cast<win::DWORD>(text.size() + 1));
    win::RegCloseKey(h);
}

// status is the child's exit code, or -1 when it ended by a signal. errors holds what it wrote to
// standard error.
struct RunResult {
    int status;
    std::string errors;
};

// Runs the registration program with `args`, in this process's store.
RunResult Regsvr(std::vector<std::string> args, const std::string& folder) {
    std::string errorFile = folder + "/regsvr.err";
    // args is taken by value, so putting the program path in as argv[0] leaves the caller's vector
    // untouched.
    args.insert(args.begin(), RegistrationProgram());
    // argv points into the strings of args, which live until posix_spawn has returned. The
    // trailing null ends the list.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 2 in the child is reopened on errorFile, truncated each run, so errors holds only
    // this run's output.
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = 0;
    int status = -1;
    // The environment is passed as it is at this moment, so the child uses whatever
    // CORVANE_REGISTRY currently names. If spawning fails, there is no wait and status stays -1.
    if (posix_spawn(&pid, RegistrationProgram(), &actions, nullptr, argv.data(), environ) == 0)
        waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    std::stringstream errors;
    errors << std::ifstream(errorFile).rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, errors.str()};
}

class ServerTest : public ::testing::Test {
protected:
    // mkdtemp replaces the XXXXXX in place with a unique name and creates the folder. setenv with
    // overwrite 1 then points this process and its children at that folder before the server is
    // registered. If registration fails, SetUp stops with a fatal failure and the test body is
    // skipped.
    void SetUp() override {
        char pattern[] = "/tmp/corvane-com-XXXXXX";
        folder_ = mkdtemp(pattern);
        setenv("CORVANE_REGISTRY", folder_.c_str(), 1);
        ASSERT_EQ(Regsvr({TestServer()}, folder_).status, 0);
    }
    // Runs after failed tests too. Any server object still alive keeps the library loaded and
    // fails the check here. The store folder is removed last.
    void TearDown() override {
        CoFreeUnusedLibraries();
        EXPECT_FALSE(Loaded(TestServer())) << "an object of the server outlived its test";
        std::filesystem::remove_all(folder_);
    }

    std::string folder_;
};

const std::string kWidgetKey = "CLSID\\" + kWidgetClsid.ToString();

TEST_F(ServerTest, RegisterCreateCallUnregister) {
    // Registration wrote the widget's server path under its class key, and a class link under the
    // counter's ProgID.
    EXPECT_TRUE(KeyExists(kWidgetKey + "\\InprocServer32"));
    EXPECT_TRUE(KeyExists("CorvaneTest.Counter\\CLSID"));

    // late resolves members by name at call time, and early uses the typed interface. Both objects
    // come from the same loaded library.
    Object late = CreateObject(kWidgetProgId);
    Ptr<_Widget> early = CreateInstance<_Widget>(kWidgetClsid);
    EXPECT_TRUE(Loaded(TestServer()));

    std::int32_t sum = 0;
    Check(early->Add(40, 2, &sum));
    EXPECT_EQ(sum, 42);
    // A call by name must give the same 42 as the typed call.
    EXPECT_EQ(late.Call("Add", 40, 2).ToLong(), sum);
    EXPECT_EQ(TypeName(late), "Widget");

    // Number, source, description and help context all survive the crossing out of the library.
    vb::ErrObject err = RaisedBy([&] { late.Call("Fail", 32123); });
    EXPECT_EQ(err.Number, 32123);
    EXPECT_EQ(err.Source, "CorvaneTest.Widget");
    EXPECT_EQ(err.Description, "Widget failed");
    EXPECT_EQ(err.HelpContext, 42);

    EventSink sink;
    // The handler writes 17 through the by-reference second argument, and Fire returns that value
    // in response.
    sink.On("Changed", [](EventArgs args) { *args[1].RefTarget() = 17; });
    sink.Connect(early);
    EXPECT_EQ(late.Call("Fire", "x").ToLong(), 0); // another object: no sink
    std::int32_t response = 0;
    Check(early->Fire("x", &response));
    EXPECT_EQ(response, 17);
    sink.Disconnect();

    // Both references are dropped and the sink is disconnected, so nothing holds the server and
    // CoFreeUnusedLibraries can unload it.
    early.reset();
    late.reset();
    CoFreeUnusedLibraries();
    EXPECT_FALSE(Loaded(TestServer()));

    // After unregistration, both ProgIDs and both class keys are gone, and creating by ProgID
    // raises 429.
    ASSERT_EQ(Regsvr({"-u", TestServer()}, folder_).status, 0);
    for (const char* key : {"CorvaneTest.Widget", "CorvaneTest.Counter"})
        EXPECT_FALSE(KeyExists(key)) << key;
    EXPECT_FALSE(KeyExists(kWidgetKey));
    EXPECT_FALSE(KeyExists("CLSID\\" + kCounterClsid.ToString()));
    EXPECT_EQ(RaisedBy([] { CreateObject(kWidgetProgId); }).Number, 429);
}

// The type library is reached from an object's type information. It gives the library's name,
// description and help file, the widget class with its event interface, the second constant of
// testshape, and the first alias.
TEST_F(ServerTest, TypeLibraryDescribesTheServer) {
    Object widget = CreateObject(kWidgetProgId);
    const InterfaceInfo* info = nullptr;
    Check(widget->GetTypeInfo(&info));
    const TypeLib* lib = info->Library();
    ASSERT_TRUE(lib);
    EXPECT_EQ(lib->name, "CorvaneTest");
    EXPECT_EQ(lib->description, "Corvane object model test server");
    EXPECT_EQ(lib->helpFile, "Corvane.chm");
    const ClassInfo* c = lib->FindClass(kWidgetClsid);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->events->Name(), "__Widget");
    EXPECT_EQ(lib->FindEnum("testshape")->constants[1].first, "tsSquare");
    EXPECT_EQ(lib->aliases[0].name, "Widget___v0");
}

// Each case fails at a different activation step: an unknown ProgID, an unknown class, a server
// path that doesn't load, a library without the server entry points, and a real server asked for a
// class it does not serve. Each one raises 429 with the standard text at the start and the cause
// somewhere in the description.
TEST_F(ServerTest, ActivationFailuresRaise429WithTheReason) {
    // These keys are written straight into the store, without the registration program.
    WriteDefault("CLSID\\{11111111-2222-3333-4444-555555555555}\\InprocServer32",
                 "/nonexistent/Missing.so");
    WriteDefault("CLSID\\{11111111-2222-3333-4444-666666666666}\\InprocServer32", NotAServer());
    WriteDefault("CLSID\\{11111111-2222-3333-4444-777777777777}\\InprocServer32", TestServer());
    struct Case {
        const char* what;
        const char* progIdOrClsid;
        const char* inDescription;
    } cases[] = {
        {"unknown ProgID", "No.Such", "'No.Such' is not registered"},
        {"unknown class", "{11111111-2222-3333-4444-000000000000}", "is not registered"},
        {"missing library", "{11111111-2222-3333-4444-555555555555}", "/nonexistent/Missing.so"},
        {"no entry points", "{11111111-2222-3333-4444-666666666666}", NotAServer()},
        {"class not served", "{11111111-2222-3333-4444-777777777777}", "does not serve"},
    };
    for (const auto& c : cases) {
        vb::ErrObject err = RaisedBy([&] { CreateObject(c.progIdOrClsid); });
        EXPECT_EQ(err.Number, 429) << c.what;
        EXPECT_TRUE(err.Description.starts_with("ActiveX component can't create object"))
            << err.Description;
        EXPECT_NE(err.Description.find(c.inDescription), std::string::npos)
            << c.what << ": " << err.Description;
    }
}

// A library that doesn't load gives exit status 1 with its path in the errors. A library without
// DllRegisterServer gives 1 with that name. No library argument gives 2.
TEST_F(ServerTest, RegistrationProgramReportsFailures) {
    RunResult missing = Regsvr({"/nonexistent/Missing.so"}, folder_);
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.errors.find("/nonexistent/Missing.so"), std::string::npos);

    RunResult notServer = Regsvr({NotAServer(), TestServer()}, folder_);
    EXPECT_EQ(notServer.status, 1);
    EXPECT_NE(notServer.errors.find("DllRegisterServer"), std::string::npos) << notServer.errors;

    EXPECT_EQ(Regsvr({}, folder_).status, 2);

    // A damaged store is named with the reason, and no library is loaded.
    const std::string damagedStore = folder_ + "/damaged";
    std::filesystem::create_directory(damagedStore);
    std::ofstream(damagedStore + "/registry.db") << "not a registry store";
    // The child takes the damaged store from the environment. The variable is set back right
    // after, so TearDown and later tests use the good store.
    setenv("CORVANE_REGISTRY", damagedStore.c_str(), 1);
    RunResult damaged = Regsvr({TestServer()}, folder_);
    setenv("CORVANE_REGISTRY", folder_.c_str(), 1);
    EXPECT_EQ(damaged.status, 1);
    EXPECT_NE(damaged.errors.find("'" + damagedStore + "/registry.db'"), std::string::npos)
        << damaged.errors;
    EXPECT_NE(damaged.errors.find("The registry store is damaged"), std::string::npos)
        << damaged.errors;
}

TEST_F(ServerTest, LibraryStaysWhileObjectsLiveAndIdentifiersOutliveIt) {
    Object widget = CreateObject(kWidgetProgId);
    DISPID add = widget.IdOf("Add");
    // A live object keeps the library loaded through CoFreeUnusedLibraries.
    CoFreeUnusedLibraries();
    EXPECT_TRUE(Loaded(TestServer()));

    widget.reset();
    CoFreeUnusedLibraries();
    EXPECT_FALSE(Loaded(TestServer()));

    // The DISPID looked up before the unload still works on an object from the reloaded library.
    // An unknown DISPID raises 438.
    widget = CreateObject(kWidgetProgId);
    Variant args[] = {1, 2};
    EXPECT_EQ(widget.Invoke(add, DISPATCH_METHOD, args).ToLong(), 3);
    EXPECT_EQ(RaisedBy([&] { widget.Invoke(9999, DISPATCH_METHOD, args); }).Number, 438);
}

// Start-up runs once per thread: two counters on this thread see one run and a count of 2.
TEST_F(ServerTest, StartupRunsOncePerThreadAndItsFailureIsNotTheCreations) {
    Object first = CreateObject(kCounterProgId);
    Object second = CreateObject(kCounterProgId);
    EXPECT_EQ(second.Get("StartupRuns").ToLong(), 1);
    EXPECT_EQ(second.Get("CountersOnThread").ToLong(), 2);

    // Set before the thread starts, so that thread's start-up fails. Creation there still
    // succeeds, with its own run and a count of 1, and the first thread's count stays 2.
    setenv("CORVANE_TEST_STARTUP_FAIL", "1", 1);
    std::thread([] {
        Object counter = CreateObject(kCounterProgId); // a failing start-up
        EXPECT_EQ(counter.Get("StartupRuns").ToLong(), 1);
        EXPECT_EQ(counter.Get("CountersOnThread").ToLong(), 1);
    }).join();
    unsetenv("CORVANE_TEST_STARTUP_FAIL");
    EXPECT_EQ(first.Get("CountersOnThread").ToLong(), 2);
}

} // namespace
