/*
 * Serves the add-in's string table from a map that is built on the first call and then kept. The
 * lookup is by number only: the numbers run 100 to 107, 201 to 203, 211 to 216 and 900, and any
 * other number fails.
 */
#include "engine/Resources.h"

#include <string>
#include <unordered_map>

vb::String LoadResString(std::int32_t id) {
    // A function-local static is initialized exactly once, even when the first calls arrive at the
    // same time, so later lookups never rebuild the map.
    static const std::unordered_map<std::int32_t, const char*> table = {
        // Captions of the project tree's folders, by folder type 1 to 8.
        {100, "Forms"},
        {101, "Modules"},
        {102, "Class Modules"},
        {103, "User Controls"},
        {104, "Property Pages"},
        {105, "User Documents"},
        {106, "Designers"},
        {107, "Related Documents"},
        // Tips of the main window's property grid: the group headings
        // "Pending", "Current" and "Suggested", then the rows "Template" to
        // "Trace".
        {201, "The Property changes which are Pending application to the Project Code."},
        {202, "The Property values which are currently present in the Project Code."},
        {203, "The Property values which the Rizovar Suggests for the Project Code, based on its "
              "own Expert Analysis and your defined Property Rules."},
        {211, "Returns/sets the name of a Corvane Template for the Procedure."},
        {212, "Returns/sets a value that determines whether the Procedure can be changed by "
              "Rizovar."},
        {213, "Returns/sets a Boundary Type value that determines how Errors will be propagated "
              "by Corvane."},
        {214, "Returns/sets a Severity Type value that determines how Errors will be handled by "
              "Corvane."},
        {215, "Returns/sets a Retry Type value that determines how Corvane will Retry Errors."},
        {216, "Returns/sets a value that determines whether Rizovar will insert Tracing code."},
        // The legal notice of the About box.
        {900, "Warning: this program is protected by copyright law. Unauthorized reproduction "
              "or distribution of this program, or any portion of it, may result in civil and "
              "criminal penalties."},
    };
    const auto it = table.find(id);
    // The raised message quotes the number: id 300 gives "Resource with identifier '300' not
    // found".
    if (it == table.end()) {
        vb::Raise(326, {}, "Resource with identifier '" + std::to_string(id) + "' not found");
    }
    // The stored pointers refer to string literals, which stay valid for the whole program.
    return it->second;
}
