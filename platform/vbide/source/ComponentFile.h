#pragma once
// A component source file (.frm, .cls, .bas, .ctl, .pag, .dob, .dsr) split
// into the part the development environment hides (the header: VERSION,
// Object lines, the designer or class block, module attributes) and the code.
// Every line is kept with its own bytes; nothing here changes a byte.

#include "platform/vb/Error.h"
#include "platform/vbide/source/SourceText.h"

#include <optional>
#include <string_view>
#include <vector>

namespace vbide {

struct NamedValue {
    vb::String name;
    vb::String value; // raw text after "=", trimmed, comment kept
};

// One `Begin <type> <name>` block inside the designer, in file order.
struct DesignerControl {
    vb::String type;                    // "VB.CommandButton"
    vb::String name;                    // "cmdOK"
    int index = -1;                     // element of a control array, -1 when not in one
    int line = 0;                       // file line of its Begin
    std::vector<NamedValue> properties; // its own properties, not those of groups
};

struct FileProblem {
    int line = 0; // file line, 1-based
    vb::String message;
};

struct ComponentFile {
    SourceText text;      // header lines are marked hidden
    size_t codeStart = 0; // index of the first line after the header

    vb::String designerType; // "VB.Form", "VB.UserControl", ...; empty without designer
    vb::String designerName;
    std::vector<DesignerControl> controls;
    std::vector<NamedValue> classProperties;  // the BEGIN ... END block of a class
    std::vector<NamedValue> moduleAttributes; // VB_Name, VB_Exposed, ...

    // A problem that stops the file from being understood at all: no code
    // module can be made from it.
    std::vector<FileProblem> fatal;

    const NamedValue* ModuleAttribute(std::string_view name) const;
    // Why it is not a module VB opens, as a reason in parentheses would put
    // it, with the line that shows it (0: the file as a whole); nullopt when
    // it is one. A file with a header is one when its module attributes
    // begin with VB_Name, as in every module VB saves; a file without (a
    // module a code generator wrote) when its code reads as VB. A byte-order
    // mark before either makes it none.
    std::optional<FileProblem> WhyNotAModule() const;
};

// Largest component file the model opens.
constexpr size_t kMaxComponentFileSize = 64u << 20;

ComponentFile ParseComponentFile(std::string_view bytes);

} // namespace vbide
