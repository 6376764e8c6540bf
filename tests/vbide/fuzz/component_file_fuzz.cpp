// Feeds arbitrary bytes to the component-file parser and the code module
// built on it: nothing may crash, a file that loads must give back its exact
// bytes, and edits on it must keep it loadable.

#include "platform/vbide/source/ComponentFile.h"
#include "platform/vbide/source/MemberAttributes.h"
#include "platform/vbide/source/ModuleText.h"

#include <cstdint>
#include <cstdlib>

using namespace vbide;

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ComponentFile file = ParseComponentFile(bytes);
    if (!file.fatal.empty()) return 0;
    Require(file.text.Join() == bytes);

    ModuleText text(std::move(file.text));
    Require(text.Join() == bytes);
    const CodeScan scan = text.Scan();
    // A file the environment edits: what is taken out and put back again
    // leaves every byte where it was.
    const bool editable =
        scan.problems.empty() && scan.refusals == 0 && text.StrayAttributes().empty();
    const int lines = text.CountOfLines();
    Require(scan.declarationLines >= 0 && scan.declarationLines <= lines);
    for (const auto& proc : scan.Procs()) {
        Require(proc.start >= 1 && proc.start <= proc.body && proc.body <= proc.bodyEnd);
        Require(proc.bodyEnd <= proc.end && proc.end <= lines);
    }
    for (size_t i = 0; i < scan.members.size(); ++i) {
        MemberAttributes attributes(text, scan.members[i], static_cast<int>(i));
        attributes.Description();
        attributes.Flag(MemberAttribute::Hidden);
        attributes.Category();
        attributes.StandardMethod();
    }
    // Take every procedure out and put it back: the module stays whole.
    for (const auto& proc : scan.Procs()) {
        std::vector<vb::String> code;
        for (int l = proc.start; l <= proc.end; ++l)
            code.push_back(text.Line(l));
        text.Delete(proc.start, proc.end - proc.start + 1);
        text.Insert(proc.start, code);
        Require(text.CountOfLines() == lines);
    }
    Require(!editable || text.Join() == bytes);
    if (!scan.members.empty()) {
        const ScannedMember member = text.Scan().members.front();
        MemberAttributes attributes(text, member, 0);
        attributes.SetDescription("fuzz");
        attributes.SetFlag(MemberAttribute::Hidden, true);
        Require(attributes.Description() == "fuzz");
    }
    Require(ParseComponentFile(text.Join()).fatal.empty());
    return 0;
}
