// What code declares and which names it uses, read as the language reads
// them.

#include "templates/CodeNames.h"
#include "templates/CodeText.h"

#include <gtest/gtest.h>

namespace {

using Names = std::vector<vb::String>;

// Splits a case's text at its CR LF line ends with the engine's own splitter, so each test reads
// code as the engine does.
MXString::TokenList Lines(const std::string& code) {
    return codetext::SplitCode(code);
}

TEST(CodeNames, TheFirstNameUsedIsAWholeNameOutsideLiteralsAndComments) {
    // Names match whole and ignoring case, and come back spelled as in the list: MSMODULE gives
    // "msModule". "First" goes by order in the code, so "Foo meRetry, msModule" gives meRetry. A
    // member after "." or "!", a label, a longer name, a #If condition, literals, Rem and comments
    // are no use.
    const Names names = {"msModule", "meRetry"};
    struct Case {
        const char* code;
        const char* used; // empty: none
    } cases[] = {
        {"    x = MSMODULE & \"a\"", "msModule"},
        {"    Foo meRetry, msModule", "meRetry"},
        {"    s = \"msModule\"", ""},
        {"    s = \"a\" ' uses msModule", ""},
        {"    Rem msModule", ""},
        {"    x = 1: Rem msModule", ""},
        {"    ' a comment that goes on _\r\n    msModule", ""},
        {"    x = Foo(1, _\r\n        msModule)", "msModule"},
        {"    msModuleName = meRetryCount", ""},
        {"    x = o.msModule + o!meRetry", ""},
        {"msModule: x = 1", ""},
        {"#If msModule Then\r\n#End If", ""},
        {"    s = \"_\r\n    x = msModule", "msModule"},
        {"    With o: .meRetry = 1: x = meRetry: End With", "meRetry"},
    };
    // An underscore continues a line only outside a literal. The one after a comment's text
    // carries the comment on, while the one inside an unclosed string leaves the next line its
    // own.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const auto used = codetext::FirstNameUsed(Lines(c.code), names);
        EXPECT_EQ(used.value_or(""), c.used);
    }
    // With no names to look for, the result is empty whatever the code says.
    EXPECT_FALSE(codetext::FirstNameUsed(Lines("    x = msModule"), {}));
}

// In a declarations section a Type's members and the parameters of an
// Event or an external procedure are names of their own; what their As
// clauses, bounds and default values name is still used.
TEST(CodeNames, ASectionsOwnMemberAndParameterNamesAreNoUse) {
    const Names names = {"msModule", "meRetry"};
    struct Case {
        const char* code;
        const char* used; // empty: none
    } cases[] = {
        {"Private Type tEntry\r\n    msModule As String\r\n    n As Long\r\nEnd Type", ""},
        {"Private Type tEntry\r\n    s As String\r\n    a(1 To meRetry) As Long\r\nEnd Type",
         "meRetry"},
        {"Private Type tEntry\r\n    s As String\r\nEnd Type\r\nPrivate msModule As Long",
         "msModule"},
        {"Type tEntry\r\n#If meRetry Then\r\n    meRetry As Long\r\n#End If\r\nEnd Type", ""},
        {"Declare Function LogLine Lib \"logger.dll\" (ByVal msModule As String) As Long", ""},
        {"Private Declare Sub Log Lib \"l\" Alias \"Log2\" (msModule() As Byte, _\r\n"
         "    Optional ByRef meRetry As Long)",
         ""},
        {"Declare Sub Log Lib \"l\" (Optional ByVal n As Long = meRetry)", "meRetry"},
        {"Declare Sub Log Lib \"l\" (ByVal n As Long)\r\nConst c = meRetry", "meRetry"},
        {"Public Event Failed(ByVal msModule As String, meRetry As Long)", ""},
        {"Event Failed(ByVal s As String): Private x As Long: Const c = msModule", "msModule"},
        {"Private e As tEntry ' e.msModule\r\nConst c = \"msModule\"", ""},
    };
    // In the Type with #If, even the directive's meRetry counts as no use. After End Type, after a
    // Declare's parentheses, or after an Event statement's colon, names are read as use again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(codetext::FirstNameUsedBySection(Lines(c.code), names).value_or(""), c.used);
    }
}

// asNames follow the order of the code. Type suffixes (% and &) and the brackets of enum members
// are dropped. Members inside #If are kept. A procedure's parameters, Static and Const names
// count, but not its own name, a ReDim or a plain assignment.
TEST(CodeNames, DeclarationsOfASectionOrAProcedure) {
    struct Case {
        const char* code;
        Names names;
    } cases[] = {
        {"Private Const msModule As String = \"m\", meRetry As Long = 1", {"msModule", "meRetry"}},
        {"Dim a As Long, b(1 To 3) As X: Public WithEvents t As C", {"a", "b", "t"}},
        {"Global g%\r\nPrivate mlCount&", {"g", "mlCount"}},
        // An Enum's members are names of the module; a Type's are not.
        {"Public Type TOrder\r\n    Qty As Long\r\nEnd Type\r\nPrivate Enum E\r\n    eA = 1\r\n"
         "End Enum",
         {"TOrder", "E", "eA"}},
        {"Enum E\r\n    [_First]\r\n    eB ' eC\r\n#If X Then\r\n    eD = 2 ' x\r\n#End If\r\n"
         "    [e F]\r\nEnd Enum\r\nDim Qty",
         {"E", "_First", "eB", "eD", "e F", "Qty"}},
        {"Private Declare Function GetTickCount Lib \"k\" () As Long\r\nPublic Event Done(ByVal x "
         "As Long)",
         {"GetTickCount", "Done"}},
        {"Public Function F(ByVal a As Long, Optional ByRef b As Long = (1), _\r\n"
         "    ParamArray c() As Variant) As Long\r\n"
         "    Static n As Long\r\n    Const k = 1\r\n    ReDim q(3)\r\n    x = 1\r\nEnd Function",
         {"a", "b", "c", "n", "k"}},
        {"' Dim x As Long\r\n    s = \"Dim y\"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(codetext::DeclarationsOf(Lines(c.code)).asNames, c.names);
    }
    // Declares matches a whole declared name ignoring case, so a name one letter short is not
    // declared.
    const auto declared = codetext::DeclarationsOf(Lines("Private Const msModule = 1"));
    EXPECT_TRUE(declared.Declares("MSMODULE"));
    EXPECT_FALSE(declared.Declares("msModul"));
}

// Each Option or Def statement gives one entry, and Repeats is checked both ways. Options of one
// kind repeat even with different settings (Compare Binary and Text). Def statements repeat when
// their letters overlap whatever their types: A-Z and X share X, while A - C, X and D-W share
// none. A Def never repeats an Option.
TEST(CodeNames, OptionAndDefStatementsOfOneKind) {
    struct Case {
        const char *first, *second;
        bool repeats;
    } cases[] = {
        {"Option Explicit", "option  explicit", true},
        {"Option Compare Binary", "Option Compare Text", true},
        {"Option Explicit", "Option Base 1", false},
        {"DefLng A-Z", "DefInt X", true},
        {"DefLng A - C, X", "DefStr D-W", false},
        {"DefLng A-C", "DefLng C", true},
        {"DefInt A", "Option Base 0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " / " + c.second);
        const auto a = codetext::DeclarationsOf(Lines(c.first)).aOptions;
        const auto b = codetext::DeclarationsOf(Lines(c.second)).aOptions;
        ASSERT_EQ(a.size(), 1u);
        ASSERT_EQ(b.size(), 1u);
        EXPECT_EQ(a[0].Repeats(b[0]), c.repeats);
        EXPECT_EQ(b[0].Repeats(a[0]), c.repeats);
    }
    // sText keeps the statement's case, with runs of blanks made one and the trailing comment
    // dropped.
    EXPECT_EQ(codetext::DeclarationsOf(Lines("Option   Compare Text ' the case")).aOptions[0].sText,
              "Option Compare Text");
}

} // namespace
