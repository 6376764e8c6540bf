/*
 * Implements the error client interface so a test can set its answers beforehand and inspect
 * afterwards what the handler asked. Each callback first appends a one-line entry to calls, then
 * copies the preset fields into its out-parameters, and only then consults failing. A failing
 * callback has therefore already recorded itself and filled its outputs before it raises. count
 * lets assertions tally entries by their leading text.
 */
#pragma once
// An error client whose answers a test sets and which records every call.

#include "runtime/client/IErrorClient.h"

#include <string>
#include <vector>

class RecordingClient : public corvane::IErrorClient {
public:
    // Copied into NotifyError's Action out-parameter on every call; it starts at 0.
    std::int16_t action = 0;
    vb::String description, suggestion, notes, diagnostics;
    // Callbacks named here fail with error 5 after doing their work.
    std::vector<std::string> failing;
    std::vector<std::string> calls; // "NotifyError 53 line 12", "GetErrorText 53", ...

    void NotifyError(const vb::String& module, const vb::String& procedure, const vb::String&,
                     std::int32_t, std::int32_t, std::int32_t line, std::int32_t number,
                     const vb::String&, const vb::String& source, std::int16_t& Action) override {
        calls.push_back("NotifyError " + module + "." + procedure + " " + std::to_string(number) +
                        " line " + std::to_string(line) + " source " + source);
        Action = action;
        Fail("NotifyError");
    }
    void GetErrorText(std::int32_t error, vb::String& d, vb::String& s, vb::String& n) override {
        calls.push_back("GetErrorText " + std::to_string(error));
        d = description;
        s = suggestion;
        n = notes;
        Fail("GetErrorText");
    }
    void GetDiagnostics(vb::String& d) override {
        calls.push_back("GetDiagnostics");
        d = diagnostics;
        Fail("GetDiagnostics");
    }
    void CustomClick(std::int16_t& index) override {
        calls.push_back("CustomClick " + std::to_string(index));
        Fail("CustomClick");
    }
    void EndApplication() override {
        calls.push_back("EndApplication");
        Fail("EndApplication");
    }

    // Matches by prefix, because rfind at position 0 only tests the start. For example,
    // count("NotifyError") counts every NotifyError entry whatever its module, number or line.
    int count(const std::string& prefix) const {
        int n = 0;
        for (const auto& c : calls)
            n += c.rfind(prefix, 0) == 0;
        return n;
    }

private:
    // A match raises error 5 with source "Client" and a description naming the callback.
    void Fail(const std::string& name) {
        for (const auto& f : failing)
            if (f == name) vb::Raise(5, "Client", "client failed in " + name);
    }
};
