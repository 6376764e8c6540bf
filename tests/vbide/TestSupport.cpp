/*
 * Helpers for the vbide tests. TempFolder wraps a temporary directory, optionally seeded with the
 * fixture tree. ReadFile and WriteFile move bytes with no newline translation. ReplaceProcedure
 * rewrites the text of one procedure in a code module and restores the member attributes that
 * could be read before the rewrite.
 */
#include "TestSupport.h"

#include "platform/vb/Error.h"

#include <fstream>
#include <sstream>

namespace vbide_test {

namespace fs = std::filesystem;

TempFolder::TempFolder(bool withFixtures) : dir_(temp_.path()) {
    // The whole fixture tree is copied recursively into the new folder.
    if (withFixtures) fs::copy(VBIDE_FIXTURES, dir_, fs::copy_options::recursive);
}

// A file that cannot be opened reads as an empty string.
std::string TempFolder::Read(std::string_view name) const {
    return ReadFile(dir_ / name);
}

void TempFolder::Write(std::string_view name, std::string_view bytes) const {
    // Parent folders are created first so nested names can be written.
    fs::create_directories((dir_ / name).parent_path());
    WriteFile(dir_ / name, bytes);
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFile(const fs::path& path, std::string_view bytes) {
    // Binary mode keeps the bytes exact, and trunc drops any older, longer content.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void ReplaceProcedure(vbide::CodeModule& m, vbide::Member& member, vbide::vbext_ProcKind kind,
                      const std::function<vb::String(const vb::String&)>& rewrite) {
    // The procedure's current text is taken from its start line and line count for the given kind.
    vb::String name = member.Name();
    int start = m.ProcStartLine(name, kind);
    int count = m.ProcCountLines(name, kind);
    vb::String code = m.Lines(start, count);

    std::vector<std::function<void()>> writeBack;
    // Each readable attribute is saved as a setter bound to the value read. An attribute whose
    // getter raises vb::Error is skipped and not written back.
    auto save = [&](auto get, auto set) {
        try {
            auto value = get();
            writeBack.push_back([=, &member] { set(value); });
        } catch (const vb::Error&) {
        }
    };
    save([&] { return member.Bindable(); }, [&](bool v) { member.SetBindable(v); });
    save([&] { return member.Browsable(); }, [&](bool v) { member.SetBrowsable(v); });
    save([&] { return member.Category(); }, [&](vb::String v) { member.SetCategory(v); });
    save([&] { return member.DefaultBind(); }, [&](bool v) { member.SetDefaultBind(v); });
    save([&] { return member.Description(); }, [&](vb::String v) { member.SetDescription(v); });
    save([&] { return member.DisplayBind(); }, [&](bool v) { member.SetDisplayBind(v); });
    save([&] { return member.HelpContextID(); },
         [&](std::int32_t v) { member.SetHelpContextID(v); });
    save([&] { return member.Hidden(); }, [&](bool v) { member.SetHidden(v); });
    save([&] { return member.PropertyPage(); }, [&](vb::String v) { member.SetPropertyPage(v); });
    save([&] { return member.RequestEdit(); }, [&](bool v) { member.SetRequestEdit(v); });
    save([&] { return member.StandardMethod(); },
         [&](std::int32_t v) {
             if (v < 1) member.SetStandardMethod(v);
         });
    save([&] { return member.UIDefault(); }, [&](bool v) { member.SetUIDefault(v); });

    // The new text goes in at the same start line, and only then are the saved attributes set
    // again on the member.
    m.DeleteLines(start, count);
    m.InsertLines(start, rewrite(code));
    for (auto& f : writeBack)
        f();
}

} // namespace vbide_test
