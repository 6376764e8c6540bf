// LogData: a description of each value the client hands over, its type and
// its value, written to the log. Every step that fails is skipped; what was
// prepared before it is still written.

#include "runtime/CErrorHandler.h"
#include "runtime/HexDump.h"
#include "runtime/MCorvane.h"

namespace corvane {

namespace {

constexpr const char* kFailed = "##Failed to Read Value##";

// Runs a step and drops any exception it throws, so a failure skips only that step; lines already
// logged stay.
template <class Step> void Skipping(Step&& step) {
    try {
        step();
    } catch (...) {
    }
}

// If ToString throws, the marker is returned, so the value line is still written.
vb::String AsText(const com::Variant& value) {
    try {
        return value.ToString();
    } catch (...) {
        return kFailed;
    }
}

} // namespace

void CErrorHandler::LogData(const std::vector<com::Variant>& Item) {
    RequireInitialized();
    for (size_t i = 0; i < Item.size(); ++i) {
        const com::Variant& item = Item[i];
        // Items are numbered from 1 in the log.
        vb::String header = "Item    :" + std::to_string(i + 1) + "\r\nType    :";
        vb::String type;
        // If TypeName throws, type stays empty and matches none of the names below, so a non-array
        // falls through to the generic value line.
        Skipping([&] { type = com::TypeName(item); });
        header += type;

        if (item.IsArray()) {
            if (type == "Byte()") {
                Log(header);
                // The whole byte array goes through DescribeText as one text, so it shows as a hex
                // dump when it is long or holds control codes.
                Skipping([&] { Log(DescribeText(item.ToArray().Bytes())); });
            } else {
                Log(header + "\r\nValue    ");
                Skipping([&] {
                    const com::Array& array = item.ToArray();
                    // The bounds are inclusive; when UBound is below LBound no element line is
                    // written. Each element has its own Skipping, so one failing element drops
                    // only its own line. Index 3 gives "     (3):", padded to 8 characters.
                    for (std::int32_t index = array.LBound(); index <= array.UBound(); ++index) {
                        Skipping([&] {
                            if (type == "String()")
                                Log(DescribeText(array[index].ToString()));
                            else
                                Log(PadLeft("(" + std::to_string(index) + ")", 8) + ":" +
                                    AsText(array[index]));
                        });
                    }
                });
            }
        } else {
            Log(header);
            if (type == "String")
                Skipping([&] { Log(DescribeText(item.ToString())); });
            else if (type == "Nothing")
                Log("Value   :Nothing");
            else
                Log("Value   :" + AsText(item));
        }
        // An empty line separates one item from the next.
        Log({});
    }
}

} // namespace corvane
