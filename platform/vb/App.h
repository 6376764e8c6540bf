#pragma once
// The language's App object. Every program and every library has its own:
// Path and EXEName describe the file that holds the calling code (the
// executable, or the shared library for code compiled into one), and each
// sets its other values at start-up.

#include "platform/vb/Error.h"

namespace vb {

struct AppObject {
    AppObject(String path, String exeName);

    const String Path;    // its folder, without a final "/" (except "/" itself)
    const String EXEName; // its file name; a library's without ".so"
    String Title;         // starts as EXEName
    String HelpFile;

    // The version information of the file.
    std::int32_t Major = 0;
    std::int32_t Minor = 0;
    std::int32_t Revision = 0;
    String Comments;
    String CompanyName;
    String FileDescription;
    String LegalCopyright;
    String LegalTrademarks;
    String ProductName;
};

AppObject& App();

} // namespace vb
