/*
 * Turns one text value into log lines. DescribeText quotes a short text that has no control codes,
 * and sends any other text to HexDump. HexDump writes a header row and then one Row for each 20
 * characters, plus a shorter Row for any remainder. Each Row shows the 1-based position in hex,
 * the codes in five groups and the characters themselves with control codes replaced. A dump of
 * more than 50 full rows keeps the first 25 and the last 25 and puts a count of the omitted rows
 * between them.
 */
#include "runtime/HexDump.h"

#include "runtime/MCorvane.h"

#include <cstdio>

namespace corvane {

namespace {

constexpr size_t kRow = 20;
constexpr size_t kShownRows = 25; // at each end of a long dump
constexpr const char* kCrLf = "\r\n";

// Codes 0 to 30 count as unprintable, the same range ReplaceControlChars replaces; the unsigned
// char lets 31, 127 and codes above 127 pass.
bool IsPrintable(const vb::String& text) {
    for (unsigned char c : text)
        if (c <= 30) return false;
    return true;
}

// One row: the position, the codes in five groups of four and the
// characters themselves, each part framed by "+".
vb::String Row(const vb::String& text, size_t start, size_t count) {
    char position[24];
    // The position is 1-based and in hex: a row that starts at index 20 prints "15".
    std::snprintf(position, sizeof position, "%zX", start + 1);

    vb::String digits;
    for (size_t i = 0; i < count; ++i) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(text[start + i]));
        digits += hex;
    }
    // A short row is padded with spaces to 40 digits, so all five 8-digit groups can always be cut
    // out.
    digits.resize(2 * kRow, ' ');

    vb::String hexPart = "+";
    for (size_t group = 0; group < 5; ++group) {
        if (group > 0) hexPart += ' ';
        hexPart.append(digits, group * 8, 8);
    }
    hexPart += ' ';
    // The "+" closes the row's codes right after its last digit.
    size_t close = 2 * count + 1;
    for (size_t threshold : {4, 8, 12, 16})
        if (count > threshold) ++close;
    hexPart[close] = '+';

    vb::String chars = text.substr(start, count);
    bool found = false;
    // Control codes become character 127, one for one, so the column keeps its length and CR or LF
    // in the text cannot break the log line.
    ReplaceControlChars(chars, '\x7F', found);

    // The position is right-aligned to 13 characters, under "Hex Dump:addr".
    return PadLeft(position, 13) + " " + hexPart + "    +" + chars + "+";
}

vb::String HexDump(const vb::String& text) {
    vb::String out = "Hex Dump:addr +hex_____ ________ ________ ________ ________+    "
                     "+char________________+";
    const size_t full = text.size() / kRow;
    for (size_t row = 1; row <= full; ++row) {
        out.append(kCrLf).append(Row(text, (row - 1) * kRow, kRow));
        // Example with 60 full rows: after row 25 this writes "10 Rows Omitted" and sets row to
        // 35, and the loop's increment then resumes at row 36, the first of the last 25.
        if (full > 2 * kShownRows && row == kShownRows) {
            out.append(kCrLf)
                .append(kCrLf)
                .append("          ... ")
                .append(std::to_string(full - 2 * kShownRows))
                .append(" Rows Omitted")
                .append(kCrLf);
            row = full - kShownRows;
        }
    }
    if (const size_t rest = text.size() % kRow; rest > 0)
        out.append(kCrLf).append(Row(text, full * kRow, rest));
    return out;
}

} // namespace

vb::String DescribeText(const vb::String& text) {
    // An empty text passes both tests and gives Value   :"".
    if (text.size() <= 60 && IsPrintable(text)) return "Value   :\"" + text + "\"";
    return HexDump(text);
}

} // namespace corvane
