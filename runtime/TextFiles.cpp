/*
 * Implements the two file writers. AppendLine opens the file, writes one line and closes it on
 * every call. AppendFile keeps its file open between Open and Close and reuses one buffer for each
 * WriteLine.
 */
#include "runtime/TextFiles.h"

namespace corvane {

void ClearReadOnly(const vb::String& path) {
    vb::MakeWritable(path);
}

void AppendLine(const vb::String& path, const vb::String& text) {
    vb::AppendingFile file;
    file.Open(path);
    vb::String line;
    line.reserve(text.size() + 2);
    line.append(text).append("\r\n");
    file.Write(line);
    file.Close();
}

void AppendFile::Open(const vb::String& path) {
    file_.Open(path);
}

void AppendFile::Close() {
    file_.Drop();
}

void AppendFile::WriteLine(const vb::String& text) {
    // With no open file the line is dropped without an error.
    if (!file_.IsOpen()) return;
    // assign reuses the buffer's capacity, so repeated lines seldom allocate.
    buffer_.assign(text).append("\r\n");
    file_.Write(buffer_);
}

} // namespace corvane
