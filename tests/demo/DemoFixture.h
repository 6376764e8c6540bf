#pragma once
// The demo in a test of its own: a registry store and a log folder of the
// test's own, the runtime library (Corvane) registered there and reached
// through COM, the demo started as its program starts it, message boxes
// (the library's prompts among them) answered from a script and the
// desktop's opener replaced by a recorder.

#include "addin/kit/ClientStartUp.h"
#include "demo/CErrorClient.h"
#include "demo/FDemo.h"
#include "demo/MMain.h"
#include "forms/QtApp.h"
#include "platform/forms/Screen.h"
#include "platform/help/HelpWindow.h"
#include "platform/help/HtmlHelp.h"
#include "platform/vb/App.h"
#include "runtime/client/ErrorBlock.h"
#include "support/BuildFiles.h"
#include "support/OpenedUrls.h"
#include "support/RegisterServer.h"
#include "support/ScriptedServices.h"
#include "support/TempDir.h"
#include "support/UnansweredWindows.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QTimer>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace demotest {

inline std::string ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs `f` once the next modal window's event loop has started.
inline void WhenShown(std::function<void()> f) {
    QTimer::singleShot(0, std::move(f));
}

// A shown top-level window by form name, and optionally caption.
inline QWidget* ShownWindow(const char* name, const char* caption = nullptr) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String(name) &&
            (!caption || w->windowTitle() == QLatin1String(caption)))
            return w;
    return nullptr;
}

// One block of the library's log: its title and its "Label = value" items.
struct LogBlock {
    std::string title;
    std::vector<std::pair<std::string, std::string>> items;
    std::string Item(const std::string& label) const {
        for (const auto& [l, v] : items)
            if (l == label) return v;
        return {};
    }
};

// The blocks the library wrote ("Corvane Error Report", ...), in order.
// Lines the client logged itself (the diagnostics) belong to no block.
inline std::vector<LogBlock> Blocks(const std::string& log) {
    std::vector<LogBlock> blocks;
    std::istringstream lines(log);
    std::string line;
    bool inBlock = false;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("Corvane ", 0) == 0 && line.find("\t\t") != std::string::npos) {
            blocks.push_back({line.substr(8, line.find('\t') - 8), {}});
            inBlock = true;
        } else if (line == "Operating System" || line == "Application Version") {
            inBlock = false;
        } else if (inBlock && line.size() > 19 && line.compare(17, 2, "= ") == 0) {
            std::string label = line.substr(0, 17);
            label.erase(label.find_last_not_of(' ') + 1);
            blocks.back().items.emplace_back(label, line.substr(19));
        }
    }
    return blocks;
}

// A block in a line: its title, where it happened, its context and its
// error: "Error Report frmDemo.DoSwitchDrive [Changing Drive] 68".
inline std::string Summary(const LogBlock& b) {
    std::string s = b.title;
    if (!b.Item("Procedure").empty()) s += " " + b.Item("Module") + "." + b.Item("Procedure");
    if (b.title != "Application End") s += " [" + b.Item("Context") + "]";
    if (!b.Item("Err.Number").empty()) s += " " + b.Item("Err.Number");
    if (!b.Item("Exception Id").empty()) s += " " + b.Item("Exception Id");
    return s;
}

class DemoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApp(); }

    void SetUp() override {
        ASSERT_EQ(testing_support::RegisterServer(testing_support::ServerLibrary("Corvane")),
                  com::S_OK);
        {
            // A start that fails shows the library's own window.
            const testing_support::UnansweredWindows unanswered;
            MMain::Main();
        }
        ASSERT_NE(goErrorHandler, nullptr);
        ASSERT_NE(FDemo::Loaded(), nullptr);
        ASSERT_TRUE(services.boxes().empty()) << services.boxes()[0].prompt;
        goErrorHandler->SetLogPath(logs.path());
    }

    void TearDown() override {
        if (FDemo* window = FDemo::Loaded()) window->Unload();
        delete help::CurrentHelpWindow(); // as the program's end does
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MMain::ReleaseErrorHandling();
        clientkit::SetExceptionFilter(false);
        forms::SetScreenMousePointer(forms::vbDefault);
    }

    FDemo* Window() const { return FDemo::Loaded(); }
    template <class T = QWidget> T* Control(const QString& name) const {
        T* control = Window()->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }
    void Click(const char* button) { Control<QAbstractButton>(button)->click(); }
    void SetCheck(const char* box, bool set) { Control<QCheckBox>(box)->setChecked(set); }

    std::string Log() const { return ReadFile(logs.file(vb::App().EXEName + ".log")); }
    std::vector<std::string> Summaries() const {
        std::vector<std::string> summaries;
        for (const LogBlock& block : Blocks(Log()))
            summaries.push_back(Summary(block));
        return summaries;
    }
    // The prompts of the message boxes shown so far.
    std::vector<std::string> Prompts() const {
        std::vector<std::string> prompts;
        for (const auto& box : services.boxes())
            prompts.push_back(box.prompt);
        return prompts;
    }

    testing_support::TempRegistry registry;
    testing_support::TempDir logs;
    testing_support::ScriptedServices services;
    // What the demo asked the desktop to open.
    testing_support::OpenedUrls opened;
};

} // namespace demotest
