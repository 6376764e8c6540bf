#pragma once
// The log's report blocks: a title line with the date and time, an empty
// line and one line per item, the label padded to 17 characters.

#include "platform/vb/Error.h"

#include <cstdint>
#include <string_view>

namespace corvane {

inline constexpr std::string_view kCrLf = "\r\n";

// The current date and time as the log writes them.
vb::String TimeStamp();

// "label            = value", without a line end.
vb::String LogLine(std::string_view label, const vb::String& value);

// Where an error happened: the items from "Component" to "Erl".
struct ErrorPlace {
    const vb::String& component;
    const vb::String& module;
    const vb::String& procedure;
    const vb::String& context;
    std::int32_t boundary;
    std::int32_t severity;
    std::int32_t line;
};

// One block, written to the log in one write. Every line of its text ends
// with a line end, so the write's own line end leaves an empty line after it.
class LogBlock {
public:
    explicit LogBlock(std::string_view title);

    LogBlock& Item(std::string_view label, const vb::String& value);
    LogBlock& Item(std::string_view label, std::int32_t value) {
        return Item(label, std::to_string(value));
    }
    LogBlock& Items(const ErrorPlace& place);
    LogBlock& EmptyLine();

    const vb::String& Text() const { return text_; }

private:
    vb::String text_;
};

} // namespace corvane
