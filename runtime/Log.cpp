// The log file: LogString and the writes behind every report block.

#include "runtime/CErrorHandler.h"
#include "runtime/MCorvane.h"
#include "runtime/client/CaughtError.h"

namespace corvane {

void CErrorHandler::LogString(const vb::String& Log) {
    RequireInitialized();
    this->Log(Log);
}

void CErrorHandler::Log(const vb::String& text) {
    try {
        WriteLog(text);
    } catch (...) {
        // A report never starts another one from a failing write.
        if (reports_.depth == 0) ReportLogFailure(CaughtError());
    }
}

void CErrorHandler::WriteLog(const vb::String& text) {
    EnsurePath(logPath_);
    const vb::String file = logPath_ + logFile_;
    ClearReadOnly(file);
    AppendLine(file, text);
}

} // namespace corvane
