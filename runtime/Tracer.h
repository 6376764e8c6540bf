#pragma once
// The procedure trace: an indented outline of procedure entries and exits,
// with a line whenever the flow moves into another module. Lines go to the
// trace pane of the trace window while tracing is on, and to the trace file
// whenever one is open.

#include "runtime/TextFiles.h"

#include <cstdint>

namespace corvane {

class IDiagsWindow;

class Tracer {
public:
    // Settings, read on every call.
    bool On = false;
    bool Procedures = true;
    vb::String Indent = "    |";
    vb::String EnterPrefix = "=>..";
    vb::String ExitPrefix = "<=..";

    void Enter(const vb::String& module, const vb::String& procedure);
    void Exit(const vb::String& module, const vb::String& procedure);
    // One line as it stands. Failures are ignored: a line that cannot be
    // written is lost.
    void Line(const vb::String& text);

    // Failures of opening reach the caller; the old file is closed first.
    void OpenFile(const vb::String& path) { file_.Open(path); }
    void CloseFile() { file_.Close(); }
    bool FileOpen() const { return file_.IsOpen(); }

    void SetWindow(IDiagsWindow* window) { window_ = window; }
    std::int16_t Depth() const { return depth_; }

private:
    void IndentedLine(const vb::String& prefix, const vb::String& text, const char* suffix);

    std::int16_t depth_ = 0;
    vb::String lastModule_;
    AppendFile file_;
    IDiagsWindow* window_ = nullptr;
    vb::String line_; // reused so that tracing allocates nothing once warm
};

} // namespace corvane
