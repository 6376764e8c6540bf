/*
 * Parses the key=value header of .vbp and .vbg files into plain records, with a 1-based line
 * number for each entry and problem. ForEachEntry splits the bytes into lines, skips blank ones,
 * stops at the first bracketed section and hands each line's trimmed key and value to a callback.
 * ParseProjectFile maps keys, ignoring case, to the project type, name and component list and
 * ignores any other key. ParseGroupFile keeps only the project paths.
 */
#include "platform/vbide/model/ProjectFile.h"

#include "platform/vbide/source/SourceText.h"
#include "platform/vbide/source/Text.h"

namespace vbide {

using namespace text;

namespace {

// `Key=Value` lines, stopping at the first [section] (settings of tools).
template <class F> void ForEachEntry(std::string_view bytes, F&& f) {
    SourceText text = SourceText::Split(bytes);
    for (size_t i = 0; i < text.lines.size(); ++i) {
        std::string_view line = TrimBlanks(text.lines[i].text);
        if (line.empty()) continue;
        // Everything from the first section header on is left alone, even key=value lines.
        if (line.front() == '[') break;
        size_t eq = line.find('=');
        // Without '=', the whole trimmed line is the key and hasValue is false.
        std::string_view key =
            eq == std::string_view::npos ? line : TrimBlanksRight(line.substr(0, eq));
        std::string_view value =
            eq == std::string_view::npos ? "" : TrimBlanks(line.substr(eq + 1));
        f(key, value, eq != std::string_view::npos, static_cast<int>(i) + 1);
    }
}

// A value quoted at one end only, or a lone '"', is kept as written.
vb::String Unquote(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return vb::String(value.substr(1, value.size() - 2));
    return vb::String(value);
}

struct ComponentKey {
    const char* key;
    vbext_ComponentType type;
    bool named; // "Name; path"
};

constexpr ComponentKey kComponentKeys[] = {
    {"Form", vbext_ct_VBForm, false},
    {"Module", vbext_ct_StdModule, true},
    {"Class", vbext_ct_ClassModule, true},
    {"UserControl", vbext_ct_UserControl, false},
    {"PropertyPage", vbext_ct_PropPage, false},
    {"UserDocument", vbext_ct_DocObject, false},
    {"Designer", vbext_ct_ActiveXDesigner, false},
    {"ResFile32", vbext_ct_ResFile, false},
    {"RelatedDoc", vbext_ct_RelatedDocument, false},
};

} // namespace

ProjectFileInfo ParseProjectFile(std::string_view bytes) {
    ProjectFileInfo info;
    bool sawType = false, sawComponent = false;
    ForEachEntry(bytes, [&](std::string_view key, std::string_view value, bool hasValue, int line) {
        if (!hasValue) {
            info.problems.push_back({line, "a line that is not 'key=value'"});
            return;
        }
        // A later Type line overrides an earlier one; an unknown value keeps the type already set.
        if (EqualsNoCase(key, "Type")) {
            sawType = true;
            if (EqualsNoCase(value, "Exe"))
                info.type = vbext_pt_StandardExe;
            else if (EqualsNoCase(value, "OleExe"))
                info.type = vbext_pt_ActiveXExe;
            else if (EqualsNoCase(value, "OleDll"))
                info.type = vbext_pt_ActiveXDll;
            else if (EqualsNoCase(value, "Control"))
                info.type = vbext_pt_ActiveXControl;
            else
                info.problems.push_back(
                    {line, "an unknown project type '" + vb::String(value) + "'"});
            return;
        }
        if (EqualsNoCase(key, "Name")) {
            info.name = Unquote(value);
            return;
        }
        for (const auto& k : kComponentKeys) {
            if (!EqualsNoCase(key, k.key)) continue;
            sawComponent = true;
            ComponentEntry entry{k.type, {}, {}, line};
            std::string_view path = value;
            // "modUtil; Util.bas" gives the name "modUtil" and the path "Util.bas"; without a
            // semicolon the whole value is the path and the name stays empty.
            if (k.named) {
                size_t semi = value.find(';');
                if (semi != std::string_view::npos) {
                    entry.name = vb::String(TrimBlanks(value.substr(0, semi)));
                    path = TrimBlanks(value.substr(semi + 1));
                }
            }
            entry.path = Unquote(path);
            // An empty value, or just "", is reported instead of listed.
            if (entry.path.empty())
                info.problems.push_back({line, "a component without a file name"});
            else
                info.components.push_back(std::move(entry));
            return;
        }
    });
    // A file with neither is not taken as a project, and the problems gathered so far are dropped
    // along with info.
    if (!sawType && !sawComponent) {
        ProjectFileInfo none;
        none.isProject = false;
        return none;
    }
    if (!sawType) info.problems.push_back({1, "no project type; taken as a standard EXE"});
    return info;
}

GroupFileInfo ParseGroupFile(std::string_view bytes) {
    GroupFileInfo info;
    bool first = true;
    ForEachEntry(bytes, [&](std::string_view key, std::string_view value, bool hasValue, int line) {
        if (first) {
            first = false;
            // The key is the whole line when it has no '=', so "VBGROUP 5.0" matches.
            if (StartsWithNoCase(key, "VBGROUP")) return;
            // Without it the problem is noted, and the first line is still read as an entry below.
            info.problems.push_back({line, "not a project group file (no VBGROUP line)"});
        }
        if (!hasValue) return;
        // Each Project or StartupProject line adds an entry, so a path written on two lines is
        // listed twice.
        if (EqualsNoCase(key, "Project") || EqualsNoCase(key, "StartupProject")) {
            vb::String path = Unquote(value);
            if (!path.empty()) info.projects.push_back({std::move(path), line});
        }
    });
    return info;
}

} // namespace vbide
