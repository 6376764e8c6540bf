/*
 * Holds the font and margin option variables and moves them to and from the registry through two
 * tables, each entry naming a registry value, pointing at its variable and giving its default.
 * Read and Write dispatch on the pointer's type: a string, a 32-bit number, or a flag stored as a
 * number. Initialize must run first, because the get and set procedures use the two keys it opens.
 * Each public procedure runs as its own error block.
 */
#include "addin/MOptions.h"

#include "runtime/client/ErrorBlock.h"
#include "util/AddInKey.h"
#include "util/MXRegistry.h"

#include <variant>

namespace MOptions {

vb::String gsCodeFontFace;
std::int32_t glCodeFontSize = 0;
bool gbCodeFontBold = false;
bool gbCodeFontItalic = false;
vb::String gsResultsFontFace;
std::int32_t glResultsFontSize = 0;
bool gbResultsFontBold = false;
bool gbResultsFontItalic = false;
vb::String gsErrorFontFace;
std::int32_t glErrorFontSize = 0;
bool gbErrorFontBold = false;
bool gbErrorFontItalic = false;

std::int32_t glLeftMargin = 0;
std::int32_t glTopMargin = 0;
std::int32_t glRightMargin = 0;
std::int32_t glBottomMargin = 0;

win::HKEY ghOptionsKey = 0;
win::HKEY ghPageSetupKey = 0;

namespace {

const char* const msModule = "MOptions";
// Default for every string value: Read uses it for each face and ignores the entry's lDefault.
const char* const msDefaultFace = "MS Sans Serif";
// Flags are written as -1 for True; reading treats any non-zero number as True.
constexpr std::int32_t kTrue = -1;

// lDefault is unused for the string entries.
struct Option {
    const char* sValueName;
    std::variant<vb::String*, std::int32_t*, bool*> variable;
    std::int32_t lDefault; // for numbers and flags
};

// The font values in the order they are read and written.
const Option kFontOptions[] = {
    {"Code Font Face", &gsCodeFontFace, 0},       {"Code Font Size", &glCodeFontSize, 8},
    {"Code Font Bold", &gbCodeFontBold, 0},       {"Code Font Italic", &gbCodeFontItalic, 0},
    {"Results Font Face", &gsResultsFontFace, 0}, {"Results Font Size", &glResultsFontSize, 8},
    {"Results Font Bold", &gbResultsFontBold, 0}, {"Results Font Italic", &gbResultsFontItalic, 0},
    {"Error Font Face", &gsErrorFontFace, 0},     {"Error Font Size", &glErrorFontSize, 8},
    {"Error Font Bold", &gbErrorFontBold, 0},     {"Error Font Italic", &gbErrorFontItalic, 0},
};

// Each margin defaults to 500, half an inch in the thousandths the header gives.
const Option kPageOptions[] = {
    {"Left Margin", &glLeftMargin, 500},
    {"Top Margin", &glTopMargin, 500},
    {"Right Margin", &glRightMargin, 500},
    {"Bottom Margin", &glBottomMargin, 500},
};

// Fills each table entry's variable from the value of the same name under hKey, in table order.
template <std::size_t N> void Read(win::HKEY hKey, const Option (&options)[N]) {
    for (const Option& option : options) {
        // get_if picks the variant's active pointer type, so each entry takes the matching
        // registry call.
        if (auto* text = std::get_if<vb::String*>(&option.variable))
            **text = MXRegistry::GetRegString(hKey, option.sValueName, msDefaultFace);
        else if (auto* number = std::get_if<std::int32_t*>(&option.variable))
            **number = MXRegistry::GetRegLong(hKey, option.sValueName, option.lDefault);
        else
            *std::get<bool*>(option.variable) =
                MXRegistry::GetRegLong(hKey, option.sValueName, option.lDefault) != 0;
    }
}

// Writes each variable back under its value name; a flag becomes -1 or 0, so a stored 1 is
// rewritten as -1.
template <std::size_t N> void Write(win::HKEY hKey, const Option (&options)[N]) {
    for (const Option& option : options) {
        if (auto* text = std::get_if<vb::String*>(&option.variable))
            MXRegistry::SetRegString(hKey, option.sValueName, **text);
        else if (auto* number = std::get_if<std::int32_t*>(&option.variable))
            MXRegistry::SetRegLong(hKey, option.sValueName, **number);
        else
            MXRegistry::SetRegLong(hKey, option.sValueName,
                                   *std::get<bool*>(option.variable) ? kTrue : 0);
    }
}

// Each procedure is one ordinary block that writes no trace lines.
template <class Body> void Block(const char* procedure, Body&& body) {
    corvane::Procedure proc(msModule, procedure, cvnBoundaryNone, cvnSeverityNormal, cvnRetryLine,
                            "", false);
    proc.Run(std::forward<Body>(body));
}

} // namespace

void Initialize() {
    Block("Initialize", [] {
        // The key names are formed by appending straight to kRizovarKey, so it has to end with a
        // separator.
        const vb::String sKey = MXRegistry::kRizovarKey;
        ghOptionsKey =
            MXRegistry::OpenRegKey(win::HKEY_CURRENT_USER, sKey + "Options", win::KEY_ALL_ACCESS);
        ghPageSetupKey = MXRegistry::OpenRegKey(win::HKEY_CURRENT_USER, sKey + "Page Setup",
                                                win::KEY_ALL_ACCESS);
        // The reads come after both keys are open, since they use the handles just set.
        GetOptions();
        GetPage();
    });
}

void GetOptions() {
    Block("GetOptions", [] { Read(ghOptionsKey, kFontOptions); });
}

void SetOptions() {
    Block("SetOptions", [] { Write(ghOptionsKey, kFontOptions); });
}

void GetPage() {
    Block("GetPage", [] { Read(ghPageSetupKey, kPageOptions); });
}

void SetPage() {
    Block("SetPage", [] { Write(ghPageSetupKey, kPageOptions); });
}

} // namespace MOptions
