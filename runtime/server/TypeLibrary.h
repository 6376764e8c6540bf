#pragma once
// The type library of one build: its classes, interfaces, enumerations and
// help, as late-bound callers, registration and browsers see them.

#include "runtime/client/EnumNames.h"
#include "runtime/server/ErrorHandlerObject.h"

namespace corvane::server {

// An enumeration's constants as the type library lists them.
inline std::vector<std::pair<std::string, std::int32_t>>
Constants(std::span<const EnumConstant> constants) {
    // Keeps the tables' order, so the constants are listed exactly as the tables give them.
    std::vector<std::pair<std::string, std::int32_t>> out;
    for (const auto& c : constants)
        out.emplace_back(c.name, c.value);
    return out;
}

template <class B, class I> const com::TypeLib& TypeLibrary() {
    // A function-local static initialised from an immediately called lambda: the description is
    // built on first use, and that initialisation runs once even with concurrent callers.
    static const com::TypeLib lib([] {
        // Version 3.1 and the help file name are the same for every build; the name, LIBID,
        // description, class IDs and ProgID come from B.
        com::TypeLibDescription library{
            .name = B::kLibraryName,
            .libid = B::kLibId,
            .majorVersion = 3,
            .minorVersion = 1,
            .description = B::kDescription,
            .helpFile = "Corvane.chm",
            .classes =
                {
                    {.name = "CErrorHandler",
                     .clsid = B::kCErrorHandler,
                     .progId = B::kProgId,
                     .help = "The CErrorHandler Class provides the main interface to the Corvane "
                             "Error Handling Framework. Events from this Class are used to "
                             "implement Corvane Callbacks where the IErrorClient Interface method "
                             "is not available (for VBA).",
                     .defaultInterface = &I::Info(),
                     .events = &__CErrorHandler<B>::Info(),
                     .create = com::FactoryOf<ErrorHandlerObject<B, I>>},
                    // Clients implement it; nobody creates it.
                    {.name = "IErrorClient",
                     .clsid = B::kIErrorClient,
                     .progId = {},
                     .help = "The IErrorClient Interface provides the preferred method of "
                             "Callback to a Corvane Client Application or Component.",
                     .defaultInterface = &_IErrorClient<B>::Info()},
                },
            .interfaces = {},
            .enums =
                {
                    {"CorvaneBoundaryType", B::kBoundaryType, Constants(BoundaryConstants()),
                     "Where a collapse of the call stack stops and how an error leaves a "
                     "procedure"},
                    {"CorvaneSeverityType", B::kSeverityType, Constants(SeverityConstants()),
                     "How serious an error is: ignored after logging, shown, or ending"},
                    {"CorvaneAPIReturnType", B::kAPIReturnType, Constants(APIReturnConstants()),
                     "When a system call failed, by the kind of value it returns"},
                    {"CorvaneRetryType", B::kRetryType, Constants(RetryConstants()),
                     "What a retry repeats: the failing statement, the call, or nothing"},
                },
            .aliases = {},
        };
        // When the build gives kEarlierClassName, that name is recorded as an alias of
        // CErrorHandler; a null name adds no alias.
        if (B::kEarlierClassName)
            library.aliases.push_back({B::kEarlierClassName, "CErrorHandler"});
        return library;
    }());
    return lib;
}

} // namespace corvane::server
