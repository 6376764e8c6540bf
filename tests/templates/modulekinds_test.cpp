// Which declarations each kind of module can hold, as the language rules.

#include "TemplateHarness.h"
#include "templates/CodeText.h"
#include "templates/ModuleKinds.h"

#include <gtest/gtest.h>

namespace {

using codetext::ModuleKind;

// Each statement as a standard module, an object module and a public class
// hold it: an empty text where the module can hold it, else why not.
TEST(ModuleKinds, WhatEachKindOfModuleHolds) {
    // Types the section declares. Going by the expected reasons, tState is a public user-defined
    // type, tHidden a private one, eShown a public Enum and eHidden a private Enum, so the second
    // field marks an Enum and the third marks it private.
    const std::vector<codetext::DeclaredType> types{
        {"tState"}, {"tHidden", false, true}, {"eShown", true}, {"eHidden", true, true}};
    // Shared reason for public constants; with two constants in one statement it names only the
    // first, msModule.
    const vb::String kConst = "declares msModule as a public constant";
    // Each row is one statement and the reason each module kind refuses it, where an empty text
    // means that kind holds it. A standard module refuses only Event, WithEvents and Implements. A
    // public class differs from an object module only over user-defined types, where it may
    // declare or expose a public one. Names match without case but the reason keeps the spelling
    // written, a qualified Lib.tState matches no section type, a suffix such as % is dropped from
    // the name, and with several declarators the first offending one is named, the array check
    // coming before the private Enum check.
    const struct {
        const char* code;
        vb::String standard, object, publicClass;
    } cases[] = {
        {"Private Const msModule As String = \"\"", "", "", ""},
        {"Const msModule As String = \"\"", "", "", ""}, // private unless made public
        {"Public Const msModule As String = \"\"", "", kConst, kConst},
        {"Global Const msModule = 1", "", "declares msModule with Global",
         "declares msModule with Global"},
        {"Public Const msModule = 1, meRetry = 2", "", kConst, kConst},
        {"Public mlCount As Long", "", "", ""},
        {"Global mlCount As Long, moItem As New Collection", "", "declares mlCount with Global",
         "declares mlCount with Global"},
        {"Public maItems(1 To 10) As Long", "", "declares maItems as a public array",
         "declares maItems as a public array"},
        {"Public mlCount As Long, maItems() As Long", "", "declares maItems as a public array",
         "declares maItems as a public array"},
        {"Public ma%(3)", "", "declares ma as a public array", "declares ma as a public array"},
        {"Dim maItems(3) As Long", "", "", ""},
        {"Private maItems() As Long", "", "", ""},
        {"Public msName As String * 20", "", "declares msName as a public fixed-length string",
         "declares msName as a public fixed-length string"},
        {"Public msName As String*20", "", "declares msName as a public fixed-length string",
         "declares msName as a public fixed-length string"},
        {"Private msName As String * 20", "", "", ""},
        {"Public msName As String", "", "", ""},
        // Of a user-defined type the section declares; a public class
        // gives a public one out.
        {"Public mtState As tState", "",
         "declares mtState as a public variable of the user-defined type tState", ""},
        {"Public mtState As TSTATE", "",
         "declares mtState as a public variable of the user-defined type TSTATE", ""},
        {"Public moOther As Lib.tState", "", "", ""},
        {"Private mtState As tState", "", "", ""},
        // Nor of a private one, in any object module.
        {"Public mtHidden As tHidden", "",
         "declares mtHidden as a public variable of the private user-defined type tHidden",
         "declares mtHidden as a public variable of the private user-defined type tHidden"},
        {"Public meHidden As eHidden", "",
         "declares meHidden as a public variable of the private Enum eHidden",
         "declares meHidden as a public variable of the private Enum eHidden"},
        {"Public x As Long, meHidden() As eHidden", "", "declares meHidden as a public array",
         "declares meHidden as a public array"},
        {"Private meHidden As eHidden", "", "", ""},
        {"Public meShown As eShown", "", "", ""},
        {"Public Type tState", "", "declares tState as a public user-defined type", ""},
        {"Type tState", "", "declares tState as a public user-defined type", ""},
        {"Private Type tState", "", "", ""},
        {"Public Enum eState", "", "", ""},
        {"Public Declare Function GetTickCount Lib \"\" () As Long", "",
         "declares GetTickCount as a public Declare statement",
         "declares GetTickCount as a public Declare statement"},
        {"Declare Sub Sleep Lib \"\" (ByVal n As Long)", "",
         "declares Sleep as a public Declare statement",
         "declares Sleep as a public Declare statement"},
        {"Private Declare Sub Sleep Lib \"\" (ByVal n As Long)", "", "", ""},
        // Only object modules raise events, handle them or implement an
        // interface.
        {"Event Failed(ByVal lNumber As Long)", "declares the event Failed", "", ""},
        {"Public Event Failed()", "declares the event Failed", "", ""},
        {"Private WithEvents moForm As Form", "declares moForm as a WithEvents variable", "", ""},
        {"Dim x As Long, WithEvents moForm As Form", "declares moForm as a WithEvents variable", "",
         ""},
        {"Implements IHandler", "is an Implements statement", "", ""},
        {"Option Private Module", "", "is Option Private Module", "is Option Private Module"},
        {"Option Explicit", "", "", ""},
    };
    // Every case runs against all three kinds with the same type list, so one row pins down the
    // whole answer for a statement.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(codetext::NotHeldBecause(ModuleKind::Standard, c.code, types), c.standard);
        EXPECT_EQ(codetext::NotHeldBecause(ModuleKind::Object, c.code, types), c.object);
        EXPECT_EQ(codetext::NotHeldBecause(ModuleKind::PublicClass, c.code, types), c.publicClass);
    }
}

// Only the statements a write adds count: the developer's own lines are
// theirs, whatever they hold. A Type's and an Enum's members are no
// declarations of the module.
TEST(ModuleKinds, OnlyTheStatementsAWriteAddsAreChecked) {
    using harness::Lines;
    // SplitCode turns the text into the statement list that FirstNotHeld compares; the
    // expectations show that a line continued with an underscore and its follower form one
    // statement, reported by its first physical line.
    const auto split = [](const std::string& s) { return codetext::SplitCode(s); };
    const std::string before = Lines({"Option Explicit", "Public Const X = 1",
                                      "Private Type tState", "    Event As Long", "End Type"});
    // What a write leaves: a comment, a second copy of the developer's constant, new declarations,
    // a continued statement and a further Private Type whose members are named Event, which must
    // not be read as Event statements.
    const std::string after =
        Lines({"Option Explicit", "' Signed: Mod", "Public Const X = 1", "Public Const X = 1",
               "Private Const msModule = \"Mod1\"", "Public mtState As tState",
               "Public maItems() _", "    As Long", "Private Type tState", "    Event As Long",
               "End Type", "Private Type tMore", "    Event As Long", "End Type"});
    // The developer had one Public Const X, so the second copy is the added one; being first in
    // section order, it is reported ahead of mtState even though an object module refuses both.
    EXPECT_EQ(codetext::FirstNotHeld(ModuleKind::Object, split(before), split(after)),
              "[Public Const X = 1] declares X as a public constant");
    // A standard module holds every added statement, which also shows that the Event-named members
    // of tMore are not taken for events.
    EXPECT_EQ(codetext::FirstNotHeld(ModuleKind::Standard, split(before), split(after)),
              std::nullopt);
    // Nothing added means nothing checked, though an object module would refuse the developer's
    // own public constant.
    EXPECT_EQ(codetext::FirstNotHeld(ModuleKind::Object, split(before), split(before)),
              std::nullopt);
    // Past the developer's lines, in the order of the section.
    const std::string noConst = MXString::StringReplace(after, "Public Const X = 1\r\n", "");
    // tState is private here because the section's own Private Type says so, so the public
    // variable of it is refused.
    EXPECT_EQ(codetext::FirstNotHeld(ModuleKind::Object, split(before), split(noConst)),
              "[Public mtState As tState] declares mtState as a public variable of the private "
              "user-defined type tState");
    // A public class may declare a public variable of a public type only.
    EXPECT_EQ(codetext::FirstNotHeld(ModuleKind::PublicClass, split(before), split(noConst)),
              "[Public mtState As tState] declares mtState as a public variable of the private "
              "user-defined type tState");
    // Making the Type public lets a public class hold both it and mtState, leaving the continued
    // array statement as the first one refused.
    const std::string shown =
        MXString::StringReplace(noConst, "Private Type tState", "Public Type tState");
    EXPECT_EQ(codetext::FirstNotHeld(ModuleKind::PublicClass, split(before), split(shown)),
              "[Public maItems() _] declares maItems as a public array");
}

} // namespace
