#pragma once
// The two ways the library writes its plain-text files: the log, opened and
// closed for every write so that nothing is lost when the client dies, and
// the trace, kept open and handed to the system after every line. Lines end
// in CR LF. Failures are raised as the language's file errors.

#include "platform/vb/Files.h"

namespace corvane {

// Gives a read-only file its write permission back. A missing file or a
// folder is left alone.
void ClearReadOnly(const vb::String& path);

// Appends `text` and a line end to the file, creating it when missing.
void AppendLine(const vb::String& path, const vb::String& text);

// A file kept open for appending lines.
class AppendFile {
public:
    AppendFile() = default;
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    // Closes any open file first; creates the file when missing.
    void Open(const vb::String& path);
    void Close();
    bool IsOpen() const { return file_.IsOpen(); }

    // One line and its line end in one write, so a crash loses no line.
    void WriteLine(const vb::String& text);

private:
    vb::AppendingFile file_;
    vb::String buffer_;
};

} // namespace corvane
