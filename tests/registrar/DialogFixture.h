#pragma once
// The program's dialog in a test of its own: the runtime library registered
// in the test's own registry store, the dialog unloaded after each test, and
// the windows the test does not answer itself answered from a script.

#include "RegistrarFixture.h"
#include "registrar/FRegister.h"
#include "support/UnansweredWindows.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace registrartest {

class DialogFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApp(); }
    void SetUp() override {
        ASSERT_EQ(testing_support::RegisterServer(testing_support::ServerLibrary("Corvane")),
                  com::S_OK);
    }
    void TearDown() override {
        FRegister::Unload();
        ProcessDeletions();
    }

    static void ProcessDeletions() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    testing_support::TempRegistry registry;
    testing_support::ScriptedServices services;
    testing_support::UnansweredWindows unanswered;
};

} // namespace registrartest
