/*
 * Turns a component file's bytes into a ComponentFile. After a size check and a check for NUL
 * bytes, the text is split into lines and HeaderParser walks them from the top. It records the
 * VERSION and Object lines, the designer or class block with its controls and properties, and the
 * module attributes, then hides every line up to the last header line and sets codeStart after it.
 * A stack of open Begin blocks tracks nesting. Any mismatch records a fatal problem and returns
 * early, leaving codeStart at 0 with no line hidden.
 */
#include "platform/vbide/source/ComponentFile.h"

#include "platform/vb/Strings.h"
#include "platform/vbide/source/AttributeLine.h"
#include "platform/vbide/source/DeclarationsCode.h"
#include "platform/vbide/source/Text.h"

#include <cstring>

namespace vbide {

using namespace text;

const NamedValue* ComponentFile::ModuleAttribute(std::string_view name) const {
    for (const auto& a : moduleAttributes)
        if (EqualsNoCase(a.name, name)) return &a;
    return nullptr;
}

std::optional<FileProblem> ComponentFile::WhyNotAModule() const {
    // The mark is checked on the first line's own bytes before anything else, so it refuses the
    // file even when the tests below would pass.
    if (!text.lines.empty() && text.lines.front().text.starts_with(vb::kUtf8ByteOrderMark))
        return FileProblem{0, "it begins with a UTF-8 byte-order mark"};
    // A header was found, so only the first module attribute decides: if it is anything but
    // VB_Name, or there is none, the file is refused.
    if (codeStart > 0) {
        if (!moduleAttributes.empty() && EqualsNoCase(moduleAttributes.front().name, "VB_Name"))
            return std::nullopt;
        return FileProblem{0, "it does not begin with its 'Attribute VB_Name' line"};
    }
    std::vector<std::string_view> lines;
    lines.reserve(text.lines.size());
    for (const SourceLine& line : text.lines)
        lines.push_back(line.text);
    // The reader counts lines from 0 and FileProblem counts from 1. For example, a foreign
    // statement on the third line comes back as 2 and is reported as 3.
    if (const auto line = FirstLineThatIsNotModuleCode(lines))
        return FileProblem{*line + 1, "this line is not Visual Basic code"};
    return std::nullopt;
}

namespace {

// The first blank-separated word of `s` and the rest after it.
std::string_view FirstWord(std::string_view s, std::string_view* rest = nullptr) {
    s = TrimBlanksLeft(s);
    size_t n = 0;
    while (n < s.size() && !IsBlank(s[n]))
        ++n;
    if (rest) *rest = TrimBlanksLeft(s.substr(n));
    return s.substr(0, n);
}

// `Name = value` inside a block.
bool ReadProperty(std::string_view s, NamedValue& out) {
    // Splits at the first '=', so a value that holds '=' stays whole. A line with no name before
    // '=' is not a property.
    size_t eq = s.find('=');
    if (eq == std::string_view::npos) return false;
    out.name = vb::String(TrimBlanks(s.substr(0, eq)));
    out.value = vb::String(TrimBlanks(s.substr(eq + 1)));
    return !out.name.empty();
}

enum class Block { Designer, Control, Group, Class };

struct OpenBlock {
    Block kind;
    int line;
    int control; // index into controls for Control blocks, else -1
};

class HeaderParser {
public:
    explicit HeaderParser(ComponentFile& file) : file_(file) {}

    // At top level, blank lines are passed over without extending headerEnd. Blanks between header
    // lines therefore end up hidden, while those after the last header line stay code. Inside a
    // block, every line counts as header.
    void Run() {
        auto& lines = file_.text.lines;
        size_t headerEnd = 0; // one past the last header line seen
        size_t i = 0;
        for (; i < lines.size(); ++i) {
            std::string_view t = TrimBlanks(lines[i].text);
            if (!stack_.empty()) {
                // Fail has already recorded the problem and emptied the stack. Returning here
                // skips the hiding below, so codeStart stays 0.
                if (!InsideBlock(t, static_cast<int>(i) + 1)) return;
                headerEnd = i + 1;
                continue;
            }
            if (t.empty()) continue;
            if (!AtTopLevel(t, static_cast<int>(i) + 1)) break;
            headerEnd = i + 1;
        }
        if (!stack_.empty()) {
            Fail(stack_.back().line, "'Begin' has no matching 'End'");
            return;
        }
        for (size_t k = 0; k < headerEnd; ++k)
            lines[k].hidden = true;
        file_.codeStart = headerEnd;
    }

private:
    bool AtTopLevel(std::string_view t, int line) {
        std::string_view rest;
        std::string_view word = FirstWord(t, &rest);
        if (EqualsNoCase(word, "VERSION")) return true;
        // Not tested by word, because 'Object=' may have no blank before '='. Checking the seventh
        // character keeps out words such as 'Objects'.
        if (StartsWithNoCase(t, "Object") && t.size() > 6 && (IsBlank(t[6]) || t[6] == '='))
            return true;
        if (EqualsNoCase(word, "Begin")) {
            if (rest.empty()) { // a class module's BEGIN ... END
                stack_.push_back({Block::Class, line, -1});
                return true;
            }
            std::string_view name;
            std::string_view type = FirstWord(rest, &name);
            if (file_.designerType.empty()) {
                file_.designerType = vb::String(type);
                file_.designerName = vb::String(FirstWord(name));
            }
            stack_.push_back({Block::Designer, line, -1});
            return true;
        }
        // Only attributes without a member part belong to the module. A member's attribute line
        // ends the header.
        if (auto attr = ParseAttributeLine(t); attr && attr->member.empty()) {
            file_.moduleAttributes.push_back({vb::String(attr->key), vb::String(attr->value)});
            return true;
        }
        return false;
    }

    // Runs only while the stack is non-empty, so stack_.back() is valid. End closes whatever
    // non-group block is on top; once the outermost one closes, Run is back at top level.
    bool InsideBlock(std::string_view t, int line) {
        std::string_view rest;
        std::string_view word = FirstWord(t, &rest);
        if (EqualsNoCase(word, "BeginProperty")) {
            stack_.push_back({Block::Group, line, -1});
        } else if (EqualsNoCase(word, "EndProperty")) {
            if (stack_.back().kind != Block::Group)
                return Fail(line, "'EndProperty' without 'BeginProperty'");
            stack_.pop_back();
        } else if (EqualsNoCase(word, "Begin")) {
            std::string_view name;
            std::string_view type = FirstWord(rest, &name);
            DesignerControl control;
            control.type = vb::String(type);
            control.name = vb::String(FirstWord(name));
            control.line = line;
            file_.controls.push_back(std::move(control));
            stack_.push_back({Block::Control, line, static_cast<int>(file_.controls.size()) - 1});
        } else if (EqualsNoCase(word, "End")) {
            if (stack_.back().kind == Block::Group)
                return Fail(line, "'End' inside 'BeginProperty'");
            stack_.pop_back();
        } else {
            Property(t);
        }
        return true;
    }

    // Keeps properties only for the class block or a control. Those of the designer block itself
    // and of BeginProperty groups are dropped.
    void Property(std::string_view t) {
        NamedValue p;
        if (!ReadProperty(t, p)) return;
        const OpenBlock& top = stack_.back();
        if (top.kind == Block::Class) {
            file_.classProperties.push_back(std::move(p));
        } else if (top.kind == Block::Control) {
            DesignerControl& c = file_.controls[top.control];
            long long index;
            // A value that does not read as an integer leaves index at -1, but the property is
            // still kept.
            if (EqualsNoCase(p.name, "Index") && ReadInteger(p.value, index))
                c.index = static_cast<int>(index);
            c.properties.push_back(std::move(p));
        }
    }

    bool Fail(int line, const char* message) {
        file_.fatal.push_back({line, message});
        stack_.clear();
        return false;
    }

    ComponentFile& file_;
    std::vector<OpenBlock> stack_;
};

} // namespace

ComponentFile ParseComponentFile(std::string_view bytes) {
    ComponentFile file;
    if (bytes.size() > kMaxComponentFileSize) {
        file.fatal.push_back({0, "the file is too large"});
        return file;
    }
    file.text = SourceText::Split(bytes);
    // The raw bytes are searched first; the loop then counts up to the first line holding a NUL to
    // report it 1-based.
    if (std::memchr(bytes.data(), '\0', bytes.size())) {
        int line = 1;
        for (const auto& l : file.text.lines) {
            if (l.text.find('\0') != vb::String::npos) break;
            ++line;
        }
        file.fatal.push_back({line, "binary data in a text file"});
        return file;
    }
    HeaderParser(file).Run();
    return file;
}

} // namespace vbide
