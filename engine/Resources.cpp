#include "engine/Resources.h"

#include <string>
#include <unordered_map>

vb::String LoadResString(std::int32_t id) {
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
        // The legal notice of the About box.
        {900, "Warning: this program is protected by copyright law. Unauthorized reproduction "
              "or distribution of this program, or any portion of it, may result in civil and "
              "criminal penalties."},
    };
    const auto it = table.find(id);
    if (it == table.end()) {
        vb::Raise(326, {}, "Resource with identifier '" + std::to_string(id) + "' not found");
    }
    return it->second;
}
