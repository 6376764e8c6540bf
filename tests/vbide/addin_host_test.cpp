/*
 * Checks how the add-in host drives add-ins through their five callbacks. It uses FakeAddIn
 * objects that append every callback they receive to the shared gCalls log. HostFixture gives the
 * environment a fixed registration list. It gives the host a factory that fails for one ProgId and
 * builds willing or refusing fakes for the rest, plus a callback that collects reported messages.
 * The tests compare the logged call order and the reports across StartUp, later connects and
 * disconnects, and ShutDown. The last test reads the interface's member table.
 */
#include "TestSupport.h"
#include "platform/com/Implements.h"
#include "platform/vbide/host/AddInHost.h"

#include <gtest/gtest.h>

using namespace vbide;
using vbide_test::ErrorOf;

namespace {

// Shared by every FakeAddIn. The fixture clears it on construction, and tests clear it again so
// they look only at the calls that follow.
std::vector<std::string> gCalls;

// An add-in that writes down what the host calls and what it sees.
class FakeAddIn : public com::Implements<FakeAddIn, IDTExtensibility> {
public:
    // With refuse set, OnConnection raises error 5 after logging, so the host sees a failed
    // connection.
    explicit FakeAddIn(std::string name, bool refuse = false)
        : name_(std::move(name)), refuse_(refuse) {}

    com::HRESULT OnConnection(com::IUnknown* VBInst, ext_ConnectMode mode, com::IUnknown* AddInInst,
                              com::Array*) override {
        // The call is logged before any refusal, so a refusing add-in still leaves its connect
        // line, e.g. "Refusing connect 1 Refusing.Connect 6.00".
        return Guard([&] {
            // Turning the passed objects into VBE and AddIn and reading Version and ProgId shows
            // the host handed over the environment and this add-in's own entry.
            auto vbe = com::Ptr<com::IUnknown>(VBInst).As<VBE>();
            auto self = com::Ptr<com::IUnknown>(AddInInst).As<AddIn>();
            gCalls.push_back(name_ + " connect " + std::to_string(mode) + " " + self->ProgId() +
                             " " + vbe->Version());
            if (refuse_) vb::Raise(5, "Fake", "refused");
        });
    }
    com::HRESULT OnDisconnection(ext_DisconnectMode mode, com::Array*) override {
        return Note("disconnect " + std::to_string(mode));
    }
    com::HRESULT OnStartupComplete(com::Array*) override { return Note("started"); }
    com::HRESULT OnAddInsUpdate(com::Array*) override { return Note("update"); }
    com::HRESULT OnBeginShutdown(com::Array*) override { return Note("ending"); }

private:
    // Every other callback logs the add-in's name and one word, e.g. "A started" or "B disconnect
    // 0".
    com::HRESULT Note(const std::string& what) {
        return Guard([&] { gCalls.push_back(name_ + " " + what); });
    }
    std::string name_;
    bool refuse_;
};

struct HostFixture : ::testing::Test {
    HostFixture() {
        gCalls.clear();
        // The third field decides loading at start: B is false, so StartUp leaves it out and the
        // second test connects it by hand.
        vbe.AddInsList().SetReader([] {
            return std::vector<AddInRegistration>{{"A.Connect", "A", true},
                                                  {"Missing.Connect", "Missing", true},
                                                  {"Refusing.Connect", "Refusing", true},
                                                  {"B.Connect", "B", false}};
        });
    }
    Environment vbe;
    std::vector<std::string> reports;
    // The factory raises 429 for Missing.Connect. For any other ProgId the fake is named by the
    // text before the first dot, so "Refusing.Connect" becomes "Refusing", the only one built to
    // refuse.
    AddInHost host{vbe, [this](const vb::String& m) { reports.push_back(m); },
                   [](const vb::String& progId) -> com::Ptr<IDTExtensibility> {
                       if (progId == "Missing.Connect") vb::Raise(429, "COM", "not registered");
                       std::string name = progId.substr(0, progId.find('.'));
                       return com::Make<FakeAddIn>(name, name == "Refusing");
                   }};
};

} // namespace

// Only A gets OnStartupComplete. Missing never loaded, and Refusing raised in OnConnection and
// ends up not connected; both failures arrive as reports instead of stopping the start.
TEST_F(HostFixture, AtStartTheMarkedAddInsLoadAndFailuresAreReportedOnly) {
    host.StartUp();
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"A connect 1 A.Connect 6.00",
                                        "Refusing connect 1 Refusing.Connect 6.00", "A started"}));
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].find("'Missing' could not be loaded: not registered"), std::string::npos);
    EXPECT_NE(reports[1].find("refused"), std::string::npos);
    EXPECT_TRUE(vbe.Addins().Item("A.Connect").Connect());
    EXPECT_FALSE(vbe.Addins().Item("Refusing.Connect").Connect());
}

TEST_F(HostFixture, LoadingLaterUsesMode0AndTheOthersHearOfIt) {
    host.StartUp();
    gCalls.clear();
    vbe.Addins().Item("B.Connect").SetConnect(true);
    // A failed load raises 429 to the caller and sends no OnAddInsUpdate, which is why the log
    // goes from "A update" straight to A's disconnect.
    EXPECT_EQ(ErrorOf([&] { vbe.Addins().Item("Missing.Connect").SetConnect(true); }), 429);
    vbe.Addins().Item("A.Connect").SetConnect(false);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"B connect 0 B.Connect 6.00", "A update",
                                                "A disconnect 1", "B update"}));
    gCalls.clear();
    // At ShutDown only B, still connected, hears OnBeginShutdown and then a disconnect with mode
    // 0, after which it reads as not connected.
    host.ShutDown();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"B ending", "B disconnect 0"}));
    EXPECT_FALSE(vbe.Addins().Item("B.Connect").Connect());
}

TEST(IDTExtensibilityTable, DescribesTheFiveMembersInSlotOrder) {
    const com::InterfaceInfo& info = IDTExtensibility::Info();
    std::vector<std::string> names;
    for (const auto& m : info.Members())
        names.push_back(m.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"OnConnection", "OnDisconnection", "OnStartupComplete",
                                        "OnAddInsUpdate", "OnBeginShutdown"}));
}
