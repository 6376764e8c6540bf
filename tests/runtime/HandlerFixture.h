#pragma once
// A CErrorHandler in a sandbox: its own log folder, registry store, scripted
// services (message boxes, clock, sleep), scripted windows and a recording
// client. Log and trace files are read back with their CR LF line ends
// checked and turned into "\n", and their time stamps masked.

#include "RecordingClient.h"
#include "ScriptedWindows.h"
#include "runtime/CErrorHandler.h"
#include "support/ScriptedServices.h"
#include "support/TempDir.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

class HandlerTest : public ::testing::Test {
protected:
    // The error a call raises, or number 0.
    static vb::ErrObject Raised(const std::function<void()>& call) {
        try {
            call();
        } catch (const vb::Error& e) {
            return e.err();
        }
        return {};
    }

    // Reads a file of CR LF lines; a line end without its CR fails the test.
    static std::string ReadLines(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        std::string text = buffer.str(), lines;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
            if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
                ADD_FAILURE() << "line end without CR at byte " << i << " of " << path;
            lines += text[i];
        }
        return MaskTimeStamps(lines);
    }

    // Every "dddd/dd/dd dd:dd:dd" becomes "yyyy/mm/dd hh:nn:ss".
    static std::string MaskTimeStamps(std::string text) {
        static const std::string mask = "yyyy/mm/dd hh:nn:ss";
        const auto matches = [&](size_t at) {
            for (size_t i = 0; i < mask.size(); ++i) {
                const char m = mask[i], c = text[at + i];
                if (std::isalpha(static_cast<unsigned char>(m))
                        ? !std::isdigit(static_cast<unsigned char>(c))
                        : c != m)
                    return false;
            }
            return true;
        };
        for (size_t at = 0; at + mask.size() <= text.size(); ++at)
            if (matches(at)) text.replace(at, mask.size(), mask);
        return text;
    }

    // The contents of tests/runtime/golden/<name>.
    static std::string Golden(const std::string& name) {
        const char* source = std::getenv("CORVANE_SOURCE_DIR");
        std::ifstream in(std::string(source ? source : ".") + "/tests/runtime/golden/" + name,
                         std::ios::binary);
        EXPECT_TRUE(in.good()) << "missing golden file " << name;
        std::stringstream buffer;
        buffer << in.rdbuf();
        return buffer.str();
    }

    void Configure(bool withClient = true) {
        h->SetComponentName("TestApp");
        h->SetLogPath(dir.path());
        if (withClient) h->SetErrorClient(&client);
    }

    void Init(bool withClient = true) {
        Configure(withClient);
        h->Initialize();
    }

    std::string LogFile() const { return dir.file("TestApp.log"); }
    std::string LogText() const { return ReadLines(LogFile()); }

    testing_support::TempDir dir;
    testing_support::TempRegistry registry;
    testing_support::ScriptedServices services;
    ScriptedWindows windows;
    RecordingClient client;
    std::unique_ptr<corvane::CErrorHandler> h = std::make_unique<corvane::CErrorHandler>();
};

// An error as a procedure's Err object holds it.
inline vb::ErrObject Err(std::int32_t number, vb::String source = "App",
                         vb::String description = "Something failed", std::int32_t line = 0) {
    vb::ErrObject e;
    e.Number = number;
    e.Source = std::move(source);
    e.Description = std::move(description);
    e.Erl = line;
    return e;
}
