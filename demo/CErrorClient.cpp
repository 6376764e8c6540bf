/*
 * Answers the runtime library's callbacks for the demo. An error report reaches NotifyError, which
 * acts only when pbReplacementDialog is set: it formats the module, procedure, number and text
 * into one message and shows it in an FError created on first use and kept afterwards. The number
 * that FError returns becomes Action. GetErrorText, CustomClick and EndApplication serve the
 * library's own dialog. EndApplication releases the handler before the program ends.
 */
#include "demo/CErrorClient.h"

#include "addin/kit/ClientStartUp.h"
#include "addin/kit/ErrorTexts.h"
#include "demo/FCustom.h"
#include "demo/FError.h"
#include "demo/MMain.h"
#include "platform/forms/ShellExecute.h"
#include "platform/vb/App.h"
#include "platform/vb/Debugger.h"
#include "platform/vb/End.h"
#include "runtime/client/ErrorBlock.h"
#include "util/Addresses.h"

#include <string>

namespace {

// The demo's own texts; they differ from those of the other programs.
const clientkit::ErrorTextRow kErrorTexts[] = {
    {{53, 54, 55, 57, 58, 59, 62, 63, 67, 74, 75},
     "Disk Access Error",
     "Contact your system administrator"},
    {{61, 3026, 3336}, "Disk Full", "Free some disk space and try again"},
    {{68, 71},
     "Disk or Device Not Ready",
     "Ensure a Disk is Inserted and Check the Device is Attached"},
    {{70}, "File Permissions Error", "Contact your system administrator"},
    {{482, 483, 484}, "Printer Error", "Contact your system administrator"},
};

// Hands the document to the shell's Open verb with no owner window, so the system chooses the
// program that opens it.
void Open(const vb::String& document) {
    forms::ShellExecute(nullptr, "Open", document, "", "", 1);
}

} // namespace

CErrorClient::CErrorClient() = default;
CErrorClient::~CErrorClient() = default;

void CErrorClient::NotifyError(const vb::String& Module, const vb::String& Procedure,
                               const vb::String&, std::int32_t, std::int32_t, std::int32_t,
                               std::int32_t ErrorNum, const vb::String& ErrorText,
                               const vb::String&, std::int16_t& Action) {
    // With the flag clear, Action keeps the value the library passed in.
    if (!pbReplacementDialog) return;
    // For error 68 in FDemo.DoSwitchDrive the text reads "Error in" and the EXE name, then "at
    // FDemo.DoSwitchDrive", then "68" and the error text, with CRLF pairs between the parts.
    const vb::String text = "Error in " + vb::App().EXEName + "\r\n\r\nat " + Module + "." +
                            Procedure + "\r\n\r\n" + std::to_string(ErrorNum) + "\r\n" + ErrorText;
    // Created only for the first error that needs it; every later error reuses the same object.
    if (!moReplacement) moReplacement = std::make_unique<FError>();
    Action = moReplacement->Display(text);
}

void CErrorClient::GetErrorText(std::int32_t Error, vb::String& Description, vb::String& Suggestion,
                                vb::String& Notes) {
    // The row whose number list contains Error supplies Description and Suggestion; for example,
    // 3026 falls in the "Disk Full" row.
    clientkit::LookupErrorText(kErrorTexts, Error, Description, Suggestion);
    Notes = vb::String("Detailed diagnostics for this error have been logged, ") +
            "if the problem persists contact technical support";
}

void CErrorClient::CustomClick(std::int16_t& Index) {
    switch (Index) {
    case 1:
        Open(vb::String("mailto:") + addresses::kSupportEmail);
        break;
    case 2:
        Open(addresses::kWebAddress);
        break;
    case 3:
        FCustom::Display();
        break;
    default:
        break;
    }
}

void CErrorClient::EndApplication() {
    // The log is closed after every write; the trace file and the library's
    // windows close with the handler.
    MMain::ReleaseErrorHandler();
    // Only under the IDE does it stop in the debugger before ending.
    if (clientkit::InIDE()) vb::BreakIntoDebugger();
    vb::End();
}
