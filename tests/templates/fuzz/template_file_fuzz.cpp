// Feeds arbitrary bytes to the template file loader: nothing may crash, and
// every template of a file that loads clean is written into a procedure and
// a declarations section, where a write that is kept comes out again and
// gives the code back byte for byte.

#include "templates/CTemplate.h"
#include "templates/MRules.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// The loader reads a file: one per fuzzing process, written anew for each input.
const std::string& InputPath() {
    static const std::string path =
        "/tmp/corvane-template-fuzz-" + std::to_string(::getpid()) + ".dat";
    return path;
}

// Exits of each kind a trace exit goes before, and a line number.
const std::string kProc = "Public Function Probe() As Long\r\n"
                          "    x = 1:Exit Function\r\n"
                          "    If x = 2 Then Exit Function Else x = 3: Exit Function\r\n"
                          "10  Probe = x\r\n"
                          "End Function";
const std::string kSection = "Option Explicit\r\nPrivate mlCount As Long";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::ofstream(InputPath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Line numbers stay as they are, so a removal gives back every byte.
    MRules::glLineNumberAction = lnaLeave;
    CTemplate oTemplate;
    bool bClosed = false;
    oTemplate.ReportError.Connect([&](const vb::String& s) {
        bClosed = s == "No Errors - Template File Loaded\r\n" || s.ends_with(" Errors Found");
    });
    oTemplate.LoadTemplateFile(InputPath());
    Require(bClosed); // the last line says how the load went
    if (oTemplate.LoadErrors() != 0) return 0;

    std::vector<vb::String> asModule, asProc;
    oTemplate.GetModuleTemplates(asModule);
    oTemplate.GetProcTemplates(asProc);
    auto tryWrite = [&](const vb::String& sName, const vb::String& sProcName,
                        const vb::String& sType, const std::string& sCode) {
        for (const bool bTrace : {false, true}) {
            vb::String sWritten = sCode;
            bool bErrors = false;
            oTemplate.InsertTemplate("Module1", sProcName, sType, sWritten, 1, sName, bTrace,
                                     bTrace ? "cvnBoundaryVB" : "", "cvnSeverityFatal",
                                     bTrace ? "" : "cvnRetryNone", bTrace, lnaLeave, bErrors);
            if (bErrors) {
                Require(sWritten == sCode); // a refused write changes nothing
                continue;
            }
            oTemplate.RemoveTemplate("Module1", sProcName, sType, sWritten, 1, sName, bErrors);
            Require(!bErrors && sWritten == sCode);
        }
    };
    for (const vb::String& sName : asProc) {
        if (!sName.empty()) tryWrite(sName, "Probe", "Function", kProc);
    }
    for (const vb::String& sName : asModule) {
        if (!sName.empty()) tryWrite(sName, "(declarations)", "", kSection);
    }
    return 0;
}
