#include "addin/kit/ErrorTexts.h"

#include "util/Addresses.h"

#include <algorithm>
#include <initializer_list>

namespace clientkit {

namespace {

struct ErrorText {
    std::initializer_list<std::int32_t> numbers;
    const char* description;
    const char* suggestion;
};

const ErrorText kErrorTexts[] = {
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

void GetErrorText(std::int32_t Error, vb::String& Description, vb::String& Suggestion,
                  vb::String& Notes) {
    for (const ErrorText& text : kErrorTexts) {
        if (std::find(text.numbers.begin(), text.numbers.end(), Error) != text.numbers.end()) {
            Description = text.description;
            Suggestion = text.suggestion;
            break;
        }
    }
    Notes = vb::String("Detailed diagnostics for this error have been logged using Corvane.\r\n") +
            "If the problem persists please email details to " + addresses::kSupportEmail + ".";
}

} // namespace clientkit
