#pragma once
// Opening a document or a web address with the program the desktop chooses
// for it, as the platform's shell does. The address or path goes to the
// desktop's opener as one argument, never through a command shell, so no
// character in it is ever read as a command.

#include "platform/vb/Error.h"

#include <cstdint>

class QWidget;

namespace forms {

// Results below 33 are failures, as the platform's shell returns them.
enum ShellExecuteResult : std::int32_t {
    SE_ERR_FNF = 2,      // no such file
    SE_ERR_NOASSOC = 31, // nothing can open it, or the request is not one this layer carries out
    kShellExecuteDone = 42,
};

// Opens `file` - an address with a scheme ("https://...", "mailto:...") or
// the path of a file - with the verb "open" (an empty verb means the same).
// Other verbs, parameters and a working folder are not carried out here
// (SE_ERR_NOASSOC). `owner` and `showCmd` are accepted for the call's shape;
// the desktop places the window it opens.
std::int32_t ShellExecute(QWidget* owner, const vb::String& verb, const vb::String& file,
                          const vb::String& parameters, const vb::String& directory,
                          std::int32_t showCmd);

} // namespace forms
