/*
 * Registers itself as the window factory for its own lifetime and puts the previous factory back
 * when destroyed. Every window it creates holds the same Record through a shared_ptr. The error
 * dialog appends what it was shown and takes the next queued Answer. The diagnostics window
 * appends its calls, trace lines and text. Because the Record is shared, a test can read it after
 * the handler has destroyed the windows, and answer queues dialog replies before they are needed.
 */
#pragma once
// Stand-ins for the handler's windows: an error dialog that answers from a
// script and a trace window that records what it was given. Installing the
// factory makes every handler initialised meanwhile use them.

#include "runtime/ErrorWindows.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

class ScriptedWindows : public corvane::IErrorWindowFactory {
public:
    // A default Answer has result 2 and empty remarks, which is what Display hands back once the
    // queue is empty.
    struct Answer {
        std::int16_t result = 2;
        vb::String remarks;
    };
    struct Shown {
        vb::String component, text, suggestion, notes;
        bool allowRetry = false, allowCancel = false, useMessageBox = false;
    };
    // Everything the windows saw; outlives the windows themselves.
    struct Record {
        std::deque<Answer> answers; // the next Display answers; cancel when empty
        std::vector<Shown> shown;
        int dialogsCreated = 0;
        vb::String diagsComponent;
        std::vector<vb::String> trace;
        std::vector<std::pair<vb::String, bool>> diags; // text, bNew
        std::vector<std::string> diagsCalls;            // "create", "display", "hide", "destroy"
    };

    // The old factory is captured in the initializer so the destructor can reinstall it.
    ScriptedWindows() : previous_(corvane::SetErrorWindowFactory(this)) {}
    ~ScriptedWindows() override { corvane::SetErrorWindowFactory(previous_); }

    void answer(std::int16_t result, vb::String remarks = {}) {
        record->answers.push_back({result, std::move(remarks)});
    }

    // The handler argument is unused; each call adds one to dialogsCreated.
    std::unique_ptr<corvane::IErrorDialog> CreateErrorDialog(corvane::CErrorHandler&) override {
        ++record->dialogsCreated;
        return std::make_unique<Dialog>(record);
    }
    std::unique_ptr<corvane::IDiagsWindow> CreateDiagsWindow() override {
        record->diagsCalls.push_back("create");
        return std::make_unique<Diags>(record);
    }

    // Each window copies this pointer when it is created, so replacing it later would leave older
    // windows writing to the old Record.
    std::shared_ptr<Record> record = std::make_shared<Record>();

private:
    class Dialog : public corvane::IErrorDialog {
    public:
        explicit Dialog(std::shared_ptr<Record> r) : r_(std::move(r)) {}
        void Display(vb::String& component, vb::String& text, vb::String& suggestion,
                     vb::String& notes, bool& allowRetry, bool& allowCancel, std::int16_t& result,
                     vb::String& remarks, bool& useMessageBox) override {
            // Values are recorded as they arrive, before result and remarks are written back.
            r_->shown.push_back(
                {component, text, suggestion, notes, allowRetry, allowCancel, useMessageBox});
            Answer a;
            if (!r_->answers.empty()) {
                a = r_->answers.front();
                r_->answers.pop_front();
            }
            // Only result and remarks are written; the flags and texts are left as the caller
            // passed them.
            result = a.result;
            remarks = a.remarks;
        }

    private:
        std::shared_ptr<Record> r_;
    };

    class Diags : public corvane::IDiagsWindow {
    public:
        explicit Diags(std::shared_ptr<Record> r) : r_(std::move(r)) {}
        // Logging destruction lets a test check that the handler tore the window down, not just
        // hid it.
        ~Diags() override { r_->diagsCalls.push_back("destroy"); }
        void SetComponentName(const vb::String& name) override { r_->diagsComponent = name; }
        void Display() override { r_->diagsCalls.push_back("display"); }
        void Hide() override { r_->diagsCalls.push_back("hide"); }
        void AddTrace(const vb::String& line) override { r_->trace.push_back(line); }
        void AddDiags(const vb::String& text, bool bNew) override {
            r_->diags.emplace_back(text, bNew);
        }

    private:
        std::shared_ptr<Record> r_;
    };

    corvane::IErrorWindowFactory* previous_;
};
