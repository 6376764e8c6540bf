/*
 * Maps VB error numbers to friendly texts through a small table searched row by row, and always
 * supplies the note that points to the support address.
 */
#include "addin/kit/ErrorTexts.h"

#include "util/Addresses.h"

#include <algorithm>

namespace clientkit {

namespace {

const ErrorTextRow kErrorTexts[] = {
    {{53, 54, 55, 57, 58, 59, 62, 63, 67, 74, 75},
     "Disk Access Error",
     "Contact your system administrator"},
    {{61, 3026, 3336}, "Disk Full", "Free some disk space and try again"},
    {{68, 71},
     "Disk or Device Not Ready",
     "Ensure a Disk is inserted and check the Device is Attached"},
    {{70}, "File Permissions Error", "Contact your system administrator"},
    {{482, 483, 484}, "Printer Error", "Contact your system administrator"},
};

} // namespace

void LookupErrorText(std::span<const ErrorTextRow> table, std::int32_t Error,
                     vb::String& Description, vb::String& Suggestion) {
    for (const ErrorTextRow& row : table) {
        // Rows are checked in order and the first one listing Error wins; 3026 gets "Disk Full"
        // from the second row, while 1000 matches no row and leaves both texts untouched.
        if (std::find(row.numbers.begin(), row.numbers.end(), Error) != row.numbers.end()) {
            Description = row.description;
            Suggestion = row.suggestion;
            return;
        }
    }
}

void GetErrorText(std::int32_t Error, vb::String& Description, vb::String& Suggestion,
                  vb::String& Notes) {
    LookupErrorText(kErrorTexts, Error, Description, Suggestion);
    // Notes is replaced whatever Error is, even when no row matched.
    Notes = vb::String("Detailed diagnostics for this error have been logged using Corvane.\r\n") +
            "If the problem persists please email details to " + addresses::kSupportEmail + ".";
}

} // namespace clientkit
