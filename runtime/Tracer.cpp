/*
 * Tracer keeps the depth and the last module between calls. Enter raises the depth first, writes a
 * module line when the module changes and then the procedure line. Exit writes its lines first and
 * then lowers the depth. IndentedLine builds each line into the reused line_, and Line sends it to
 * the window and the file.
 */
#include "runtime/Tracer.h"

#include "runtime/ErrorWindows.h"

namespace corvane {

namespace {
constexpr std::int16_t kMaxDepth = 256;
}

void Tracer::Enter(const vb::String& module, const vb::String& procedure) {
    if (!On) return;
    // The depth is only counted while Procedures is on. Past 256 a warning is written and the
    // count restarts at 0, so this entry line gets no indent.
    if (Procedures && ++depth_ > kMaxDepth) {
        Line(">>>>Trace Depth over 256 - Reseting");
        depth_ = 0;
    }
    if (module != lastModule_) {
        // On entry the module line ends in ".."; on exit it has no suffix.
        IndentedLine({}, module, "..");
        lastModule_ = module;
    }
    if (Procedures) IndentedLine(EnterPrefix, procedure, "");
}

void Tracer::Exit(const vb::String& module, const vb::String& procedure) {
    if (!On) return;
    if (module != lastModule_) {
        IndentedLine({}, module, "");
        lastModule_ = module;
    }
    if (Procedures) {
        IndentedLine(ExitPrefix, procedure, "");
        // Never below 0, so an Exit without a matching Enter cannot make later indents go wrong.
        if (--depth_ < 0) depth_ = 0;
    }
}

void Tracer::IndentedLine(const vb::String& prefix, const vb::String& text, const char* suffix) {
    line_.clear();
    // Starting at 1 means depth 1 gets no indent and depth 3 gets two copies of Indent.
    for (int i = 1; i < depth_; ++i)
        line_ += Indent;
    line_.append(prefix).append(text).append(suffix);
    Line(line_);
}

void Tracer::Line(const vb::String& text) {
    try {
        if (On && window_) window_->AddTrace(text);
        file_.WriteLine(text);
    } catch (...) {
    }
}

} // namespace corvane
