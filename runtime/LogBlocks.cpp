/*
 * Builds the log's report blocks as one text. The LogBlock constructor writes the title, two tabs
 * and TimeStamp. Each Item appends a LogLine and CR LF and returns the block, so the calls chain.
 * Text then hands the finished block to a single log write.
 */
#include "runtime/LogBlocks.h"

#include "platform/vb/Date.h"
#include "platform/vb/Services.h"
#include "runtime/MCorvane.h"

namespace corvane {

vb::String TimeStamp() {
    return vb::Format(vb::Now(), "yyyy/mm/dd hh:nn:ss");
}

vb::String LogLine(std::string_view label, const vb::String& value) {
    // A label longer than 17 characters is kept whole, which moves its "=" to the right.
    vb::String text = PadRight(vb::String(label), 17);
    text.append("= ").append(value);
    return text;
}

LogBlock::LogBlock(std::string_view title) : text_(title) {
    // The second CR LF leaves the empty line between the title and the first item.
    text_.append("\t\t").append(TimeStamp()).append(kCrLf).append(kCrLf);
}

LogBlock& LogBlock::Item(std::string_view label, const vb::String& value) {
    text_.append(LogLine(label, value)).append(kCrLf);
    return *this;
}

// Writes seven items in a fixed order; boundary and severity go through their name functions, and
// the line number uses the int32 overload.
LogBlock& LogBlock::Items(const ErrorPlace& place) {
    return Item("Component", place.component)
        .Item("Module", place.module)
        .Item("Procedure", place.procedure)
        .Item("Context", place.context)
        .Item("Boundary", BoundaryName(place.boundary))
        .Item("Severity", SeverityName(place.severity))
        .Item("Erl", place.line);
}

LogBlock& LogBlock::EmptyLine() {
    text_.append(kCrLf);
    return *this;
}

} // namespace corvane
