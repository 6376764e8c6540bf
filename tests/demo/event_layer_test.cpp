// The Event Layer and Advanced tabs: both cascades in both call types, the
// event stack and the error raised while an object is destroyed.

#include "DemoFixture.h"

#include <QPushButton>
#include <QRadioButton>

namespace demotest {
namespace {

using Lines = std::vector<std::string>;

class EventLayerTest : public DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        SetCheck("chkMsgBox", true);
    }
    void CallTypes(const char* option) { Control<QRadioButton>(option)->setChecked(true); }
    void ExpectIdle(const char* cascade) {
        for (const char* event : {"cmdEvent1", "cmdEvent2", "cmdEvent3"})
            EXPECT_TRUE(Control(QString::fromLatin1(event) + QLatin1String(cascade))->isEnabled())
                << event << cascade;
        EXPECT_EQ(forms::ScreenMousePointer(), forms::vbDefault);
        EXPECT_FALSE(Window()->CascadedEvent());
    }
};

TEST_F(EventLayerTest, NoErrorLetsEveryEventEndNormally) {
    for (const char* type : {"optCascade", "optExplicit"}) {
        for (const char* cascade : {"A", "B"}) {
            SCOPED_TRACE(std::string(type) + " " + cascade);
            CallTypes(type);
            const size_t sleeps = services.sleeps().size();
            services.answer(vb::vbNo);
            Click((std::string("cmdEvent1") + cascade).c_str());
            EXPECT_EQ(services.sleeps().size() - sleeps, 3u); // all three events ran
            EXPECT_EQ(services.boxes().back().prompt, "Raise an Error?");
            EXPECT_EQ(services.boxes().back().style, vb::vbQuestion | vb::vbYesNo);
            ExpectIdle(cascade);
        }
    }
    EXPECT_EQ(Log(), "");
}

TEST_F(EventLayerTest, TheFirstCascadeStopsTheErrorWhereItHappens) {
    for (const char* type : {"optCascade", "optExplicit"}) {
        SCOPED_TRACE(type);
        CallTypes(type);
        services.answer(vb::vbYes);
        services.answer(vb::vbIgnore); // cancel
        Click("cmdEvent1A");
        ExpectIdle("A");
    }
    // One report each time; Event2 and Event1 went on as if nothing failed.
    EXPECT_EQ(Summaries(), (Lines{"Error Report frmDemo.cmdEvent3A_Click [] 666",
                                  "Error Report frmDemo.cmdEvent3A_Click [] 666"}));
    EXPECT_EQ(services.sleeps().size(), 6u);
}

TEST_F(EventLayerTest, TheSecondCascadeLeavesEveryOuterEventToo) {
    for (const char* type : {"optCascade", "optExplicit"}) {
        SCOPED_TRACE(type);
        CallTypes(type);
        const size_t boxes = services.boxes().size();
        services.answer(vb::vbYes);
        services.answer(vb::vbIgnore); // cancel
        Click("cmdEvent1B");
        // The error's prompt and no dialog for the forced collapses.
        EXPECT_EQ(services.boxes().size() - boxes, 2u);
        ExpectIdle("B");
    }
    EXPECT_EQ(Summaries(), (Lines{"Error Report frmDemo.cmdEvent3B_Click [] 666",
                                  "Collapsing Call Stack frmDemo.cmdEvent2B_Click []",
                                  "Collapsing Call Stack frmDemo.cmdEvent1B_Click []",
                                  "Error Report frmDemo.cmdEvent3B_Click [] 666",
                                  "Collapsing Call Stack frmDemo.cmdEvent2B_Click []",
                                  "Collapsing Call Stack frmDemo.cmdEvent1B_Click []"}));
    // Each level leaves 500 ms after the one inside it.
    EXPECT_EQ(services.sleeps(), std::vector<int>(12, 500));

    // The last pop cleared the flag: the next run starts clean.
    services.answer(vb::vbNo);
    Click("cmdEvent1B");
    EXPECT_EQ(Blocks(Log()).size(), 6u);
    ExpectIdle("B");
}

TEST_F(EventLayerTest, TheEventStackNeverGoesBelowZero) {
    FDemo* window = Window();
    window->EventPush();
    EXPECT_TRUE(window->CascadedEvent());
    EXPECT_EQ(forms::ScreenMousePointer(), forms::vbHourglass);
    window->EventPop();
    window->EventPop();
    EXPECT_FALSE(window->CascadedEvent());
    window->EventPush();
    EXPECT_TRUE(window->CascadedEvent()); // one push is one level again
    window->EventPop();
    EXPECT_EQ(forms::ScreenMousePointer(), forms::vbDefault);
}

TEST_F(EventLayerTest, AnErrorInATerminationIsHandledAndTheFirstErrorStillArrives) {
    services.answer(vb::vbIgnore); // cancel 68
    services.answer(vb::vbIgnore); // cancel 911
    Click("cmdAsync");
    ASSERT_EQ(services.boxes().size(), 3u);
    EXPECT_NE(services.boxes()[0].prompt.find("Disk or Device Not Ready"), std::string::npos);
    EXPECT_EQ(services.boxes()[2].prompt, "Caught Async Error OK");
    EXPECT_EQ(services.boxes()[2].style, vb::vbOKOnly);
    EXPECT_EQ(Summaries(), (Lines{"Error Report frmDemo.DoProvokeAsync [] 68",
                                  "Error Report CAsyncErrorSource.Class_Terminate [] 911",
                                  "Collapsing Call Stack frmDemo.cmdAsync_Click []"}));
    EXPECT_TRUE(Control("cmdAsync")->isEnabled());
    EXPECT_EQ(forms::ScreenMousePointer(), forms::vbDefault);
}

// A retry repeats only the raise: the object is not made anew, so it ends
// once, after the second cancel.
TEST_F(EventLayerTest, ARetryRepeatsOnlyTheFailingStatement) {
    services.answer(vb::vbRetry);
    services.answer(vb::vbIgnore);
    services.answer(vb::vbIgnore);
    Click("cmdAsync");
    EXPECT_EQ(Summaries(), (Lines{"Error Report frmDemo.DoProvokeAsync [] 68",
                                  "Error Report frmDemo.DoProvokeAsync [] 68",
                                  "Error Report CAsyncErrorSource.Class_Terminate [] 911",
                                  "Collapsing Call Stack frmDemo.cmdAsync_Click []"}));
    EXPECT_EQ(services.boxes().back().prompt, "Caught Async Error OK");
}

} // namespace
} // namespace demotest
