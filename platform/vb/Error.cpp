/*
 * Builds the language's Err values and throws them as Error exceptions. ErrorText looks a number
 * up in a fixed table of standard texts. Raise fills an ErrObject, taking the source from App and
 * the text from ErrorText when the caller gives none.
 */
#include "platform/vb/Error.h"

#include "platform/vb/App.h"
#include "platform/vb/LastError.h"

#include <unordered_map>

namespace vb {

String ErrorText(std::int32_t number) {
    // The table is built on the first call; a number missing from it, such as 1000, gets the
    // generic application-defined text.
    static const std::unordered_map<std::int32_t, const char*> texts = {
        {3, "Return without GoSub"},
        {5, "Invalid procedure call or argument"},
        {6, "Overflow"},
        {7, "Out of memory"},
        {9, "Subscript out of range"},
        {10, "This array is fixed or temporarily locked"},
        {11, "Division by zero"},
        {13, "Type mismatch"},
        {20, "Resume without error"},
        {28, "Out of stack space"},
        {35, "Sub or Function not defined"},
        {48, "Error in loading DLL"},
        {49, "Bad DLL calling convention"},
        {51, "Internal error"},
        {52, "Bad file name or number"},
        {53, "File not found"},
        {54, "Bad file mode"},
        {55, "File already open"},
        {57, "Device I/O error"},
        {58, "File already exists"},
        {59, "Bad record length"},
        {61, "Disk full"},
        {62, "Input past end of file"},
        {63, "Bad record number"},
        {64, "Bad file name"},
        {67, "Too many files"},
        {68, "Device unavailable"},
        {70, "Permission denied"},
        {71, "Disk not ready"},
        {74, "Can't rename with different drive"},
        {75, "Path/File access error"},
        {76, "Path not found"},
        {91, "Object variable or With block variable not set"},
        {92, "For loop not initialized"},
        {93, "Invalid pattern string"},
        {94, "Invalid use of Null"},
        {380, "Invalid property value"},
        {381, "Invalid property array index"},
        {383, "'Item' property cannot be set"},
        {424, "Object required"},
        {429, "ActiveX component can't create object"},
        {430, "Class does not support Automation or does not support expected interface"},
        {438, "Object doesn't support this property or method"},
        {440, "Automation error"},
        {445, "Object doesn't support this action"},
        {449, "Argument not optional"},
        {450, "Wrong number of arguments or invalid property assignment"},
        {451,
         "Property let procedure not defined and property get procedure did not return an object"},
        {457, "This key is already associated with an element of this collection"},
        {482, "Printer error"},
        {483, "Printer driver does not support specified property"},
        {484, "Problem getting printer information from the system. Make sure the printer is set "
              "up correctly"},
    };
    auto it = texts.find(number);
    return it != texts.end() ? it->second : "Application-defined or object-defined error";
}

[[noreturn]] void Raise(std::int32_t number, String source, String description) {
    ErrObject err;
    err.Number = number;
    // The system error is read before App() and ErrorText run, because App()'s first call looks up
    // files and can change errno.
    err.LastDllError = static_cast<std::int32_t>(LastSystemError());
    // An empty source becomes the binary's name, so code in "libfoo.so" raises with source
    // "libfoo".
    err.Source = source.empty() ? App().EXEName : std::move(source);
    // An empty description takes the standard text, so Raise(53) is described as "File not found".
    err.Description = description.empty() ? ErrorText(number) : std::move(description);
    // Erl, HelpFile and HelpContext keep their zero values in the thrown error.
    throw Error(std::move(err));
}

} // namespace vb
