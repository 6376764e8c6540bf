/*
 * Exercises the code module and member objects against the Shop fixture project, copied into a
 * fresh temporary folder and opened for each test. Module and MemberNamed find components and
 * members by name through the 1-based collections. The tests check line counts and procedure
 * ranges, the error numbers of bad calls, property lookup by kind, the member list and its
 * attributes, and how edits move procedures while keeping Member objects. The last two tests write
 * small projects of their own beside the fixtures. They show that a file which could not be
 * understood is read-only, and that one refused procedure blocks only the edits that touch it.
 */
#include "TestSupport.h"
#include "platform/vbide/model/Environment.h"

#include <gtest/gtest.h>

using namespace vbide;
using vbide_test::ErrorOf;
using vbide_test::TempFolder;

namespace {

class CodeModuleTest : public ::testing::Test {
protected:
    // dir is built before SetUp runs, so the fixture copy exists when the project is opened.
    void SetUp() override { vbe.Open(dir / "Shop.vbp"); }

    // Searches from 1 to Count because the collections are 1-based. A missing name throws
    // runtime_error, which stops the test.
    CodeModule& Module(const vb::String& name) {
        auto& components = vbe.VBProjects().Item(1).VBComponents();
        for (int i = 1; i <= components.Count(); ++i)
            if (components.Item(i).Name() == name) return components.Item(i).CodeModule();
        throw std::runtime_error("no component " + name);
    }

    Member& MemberNamed(CodeModule& module, const vb::String& name) {
        auto& members = module.Members();
        for (int i = 1; i <= members.Count(); ++i)
            if (members.Item(i).Name() == name) return members.Item(i);
        throw std::runtime_error("no member " + name);
    }

    // Declared before vbe, so the folder is made before the environment that uses it and removed
    // after it.
    TempFolder dir{true};
    Environment vbe;
};

} // namespace

TEST_F(CodeModuleTest, LinesCountsAndProcedureRanges) {
    CodeModule& m = Module("modUtil");
    // The counts come from the fixture modUtil: 30 code lines, of which the first 13 are
    // declarations.
    EXPECT_EQ(m.CountOfLines(), 30);
    EXPECT_EQ(m.CountOfDeclarationLines(), 13);
    EXPECT_EQ(m.Lines(1, 1), "Option Explicit");
    EXPECT_EQ(m.Lines(17, 2),
              "Public Function FormatPrice(ByVal cPrice As Currency, _\r\n"
              "                            Optional ByVal bSymbol As Boolean = True) "
              "As String");
    EXPECT_EQ(m.Lines(29, 5), "    comment continued\r\nEnd Function");
    EXPECT_EQ(m.Lines(1, 0), "");

    // start is the first line of the procedure's range, including the blank and comment lines
    // above it; body is the declaration line; count runs from start through the End line.
    // FormatPrice 14+7-1 ends at 20, Main starts right after at 21, and NextId 25+6-1 ends at 30,
    // the last line. "main" finds Main because names match without regard to letter case.
    struct Row {
        const char* name;
        int start, body, count;
    } rows[] = {{"FormatPrice", 14, 17, 7}, {"main", 21, 22, 4}, {"NextId", 25, 26, 6}};
    for (const auto& r : rows) {
        EXPECT_EQ(m.ProcStartLine(r.name, vbext_pk_Proc), r.start) << r.name;
        EXPECT_EQ(m.ProcBodyLine(r.name, vbext_pk_Proc), r.body) << r.name;
        EXPECT_EQ(m.ProcCountLines(r.name, vbext_pk_Proc), r.count) << r.name;
    }
    vbext_ProcKind kind = vbext_pk_Get;
    EXPECT_EQ(m.ProcOfLine(15, kind), "FormatPrice");
    EXPECT_EQ(kind, vbext_pk_Proc);
    EXPECT_EQ(m.ProcOfLine(5, kind), "");
}

// The numbers follow the cases: 35 for a procedure not found under the asked kind, 9 for a line or
// index outside the module, and 5 for a bad argument such as a negative count or an Attribute line
// given as code. None of the failed calls marks the component dirty.
TEST_F(CodeModuleTest, FailuresCarryTheEnvironmentsNumbers) {
    CodeModule& m = Module("CItem");
    struct Case {
        const char* what;
        std::function<void()> call;
        int number;
    } cases[] = {
        {"unknown procedure", [&] { m.ProcStartLine("Nope", vbext_pk_Proc); }, 35},
        {"property asked as Sub", [&] { m.ProcBodyLine("Quantity", vbext_pk_Proc); }, 35},
        {"missing Set", [&] { m.ProcCountLines("Quantity", vbext_pk_Set); }, 35},
        {"variable asked as Sub", [&] { m.ProcStartLine("mlQuantity", vbext_pk_Proc); }, 35},
        {"line 0", [&] { m.Lines(0, 1); }, 9},
        {"past the end", [&] { m.Lines(m.CountOfLines() + 1, 1); }, 9},
        {"negative count", [&] { m.Lines(1, -1); }, 5},
        {"delete past the end", [&] { m.DeleteLines(m.CountOfLines(), 2); }, 9},
        {"insert at 0", [&] { m.InsertLines(0, "x"); }, 9},
        {"replace past the end", [&] { m.ReplaceLine(m.CountOfLines() + 1, "x"); }, 9},
        {"attribute line as code", [&] { m.InsertLines(1, "Attribute X.VB_Description = \"\""); },
         5},
        {"member index", [&] { m.Members().Item(0); }, 9},
    };
    for (auto& c : cases)
        EXPECT_EQ(ErrorOf(c.call), c.number) << c.what;
    EXPECT_FALSE(m.Parent().IsDirty());
}

TEST_F(CodeModuleTest, PropertyProceduresAreFoundByKind) {
    CodeModule& m = Module("CItem");
    int get = m.ProcBodyLine("Quantity", vbext_pk_Get);
    int let = m.ProcBodyLine("Quantity", vbext_pk_Let);
    // Get and Let of one property are separate procedures with separate ranges.
    EXPECT_NE(get, let);
    EXPECT_EQ(m.Lines(get, 1), "Public Property Get Quantity() As Long");
    EXPECT_EQ(m.Lines(let, 1), "Public Property Let Quantity(ByVal lValue As Long)");
    EXPECT_EQ(m.Lines(m.ProcBodyLine("Owner", vbext_pk_Set), 1),
              "Public Property Set Owner(ByVal oValue As Object)");
    // Asked without an error: exactly the kinds ProcBodyLine finds.
    const std::pair<const char*, vbext_ProcKind> asked[] = {
        {"Quantity", vbext_pk_Get},  {"Quantity", vbext_pk_Let},    {"Quantity", vbext_pk_Set},
        {"Quantity", vbext_pk_Proc}, {"quantity", vbext_pk_Get},    {"Owner", vbext_pk_Set},
        {"Owner", vbext_pk_Let},     {"mlQuantity", vbext_pk_Proc}, {"Nope", vbext_pk_Get}};
    // HasProc must agree with ProcBodyLine succeeding for each pair. The pairs include a lowercase
    // name, a Set that Quantity lacks, a Let that Owner lacks, a variable asked as a procedure and
    // an unknown name.
    for (const auto& [name, kind] : asked) {
        const bool found = ErrorOf([&] { m.ProcBodyLine(name, kind); }) == 0;
        EXPECT_EQ(m.HasProc(name, kind), found) << name << " " << kind;
    }
    // The comment above the Get belongs to it.
    EXPECT_EQ(m.Lines(m.ProcStartLine("Quantity", vbext_pk_Get), 1), "");
    // The range starts two lines above the Get: the empty line, then the comment, then the
    // declaration.
    EXPECT_EQ(m.ProcBodyLine("Quantity", vbext_pk_Get) - m.ProcStartLine("Quantity", vbext_pk_Get),
              2);
}

// Quantity has a Get and a Let but appears once, as one Property member; Reset carries Friend
// scope.
TEST_F(CodeModuleTest, MembersAreListedInFileOrderWithKindScopeAndLine) {
    CodeModule& m = Module("CItem");
    struct Row {
        std::string name;
        vbext_MemberType type;
        vbext_Scope scope;
    } rows[] = {
        {"Changed", vbext_mt_Event, vbext_Public},
        {"mlQuantity", vbext_mt_Variable, vbext_Private},
        {"moOwner", vbext_mt_Variable, vbext_Private},
        {"Tag", vbext_mt_Variable, vbext_Public},
        {"Quantity", vbext_mt_Property, vbext_Public},
        {"Owner", vbext_mt_Property, vbext_Public},
        {"Name", vbext_mt_Property, vbext_Public},
        {"NewEnum", vbext_mt_Method, vbext_Public},
        {"Reset", vbext_mt_Method, vbext_Friend},
        {"Class_Initialize", vbext_mt_Method, vbext_Private},
    };
    auto& members = m.Members();
    ASSERT_EQ(members.Count(), 10);
    for (int i = 1; i <= 10; ++i) {
        Member& member = members.Item(i);
        EXPECT_EQ(member.Name(), rows[i - 1].name);
        EXPECT_EQ(member.Type(), rows[i - 1].type) << rows[i - 1].name;
        EXPECT_EQ(member.Scope(), rows[i - 1].scope) << rows[i - 1].name;
        // A member's parent is the Members collection, whose parent is the module itself.
        EXPECT_EQ(&member.Parent().Parent(), &m);
    }
    // A property's location is its Get's body line, and a variable's is its declaration line.
    EXPECT_EQ(members.Item(5).CodeLocation(), m.ProcBodyLine("Quantity", vbext_pk_Get));
    EXPECT_EQ(m.Lines(members.Item(2).CodeLocation(), 1), "Private mlQuantity As Long");
    EXPECT_EQ(&members.Item(5), &members.Item(5)); // one object per member

    std::vector<std::string> names;
    auto& util = Module("modUtil").Members();
    for (int i = 1; i <= util.Count(); ++i)
        names.push_back(util.Item(i).Name());
    // The list includes constants and module-level variables, and Main keeps the letter case
    // written in the file.
    EXPECT_EQ(names, (std::vector<std::string>{"APP_TITLE", "APP_MAJOR", "gsUser", "gaValues",
                                               "FormatPrice", "Main", "NextId"}));
}

// The values come from Attribute lines that Lines never returns. Quantity's page and standard
// method read as empty and 0.
TEST_F(CodeModuleTest, AttributesReadFromTheHiddenLines) {
    CodeModule& m = Module("CItem");
    Member& quantity = MemberNamed(m, "Quantity");
    EXPECT_EQ(quantity.Description(), "How many.");
    EXPECT_EQ(quantity.HelpContextID(), 2010);
    EXPECT_EQ(quantity.Category(), "Data");
    EXPECT_EQ(quantity.PropertyPage(), "");
    EXPECT_EQ(quantity.StandardMethod(), 0);
    EXPECT_TRUE(quantity.Bindable());
    EXPECT_TRUE(quantity.DisplayBind());
    EXPECT_TRUE(quantity.Browsable());
    EXPECT_FALSE(quantity.Hidden());
    EXPECT_FALSE(quantity.DefaultBind());
    EXPECT_FALSE(quantity.RequestEdit());
    EXPECT_FALSE(quantity.UIDefault());

    EXPECT_TRUE(MemberNamed(m, "Name").Hidden());
    EXPECT_EQ(MemberNamed(m, "NewEnum").StandardMethod(), -4);
    EXPECT_GT(MemberNamed(m, "Reset").StandardMethod(), 0); // assigned, never the default
    EXPECT_EQ(MemberNamed(m, "Tag").Description(), "Free for the caller.");
    EXPECT_EQ(MemberNamed(m, "Changed").Description(), "Raised when the quantity changes.");
    // A user control's property reads PropertyPage and Category the same way.
    Member& value = MemberNamed(Module("ucGauge"), "Value");
    EXPECT_EQ(value.PropertyPage(), "StandardFont");
    EXPECT_EQ(value.Category(), "Behavior");
}

// Each attribute is checked alone against the member and module kind. A method refuses Bindable
// and Category with 5 but answers Hidden. A standard-module procedure answers Description and
// HelpContextID but refuses StandardMethod and Hidden. A constant refuses Description, and setting
// a refused attribute also fails with 5.
TEST_F(CodeModuleTest, AttributesThatDoNotApplyFailOnTheirOwn) {
    Member& method = MemberNamed(Module("CItem"), "NewEnum");
    Member& inModule = MemberNamed(Module("modUtil"), "FormatPrice");
    Member& constant = MemberNamed(Module("modUtil"), "APP_TITLE");
    struct Case {
        const char* what;
        std::function<void()> call;
        int number;
    } cases[] = {
        {"Bindable of a method", [&] { method.Bindable(); }, 5},
        {"Category of a method", [&] { method.Category(); }, 5},
        {"Hidden of a method", [&] { method.Hidden(); }, 0},
        {"Description in a module", [&] { inModule.Description(); }, 0},
        {"HelpContextID in a module", [&] { inModule.HelpContextID(); }, 0},
        {"StandardMethod in a module", [&] { inModule.StandardMethod(); }, 5},
        {"Hidden in a module", [&] { inModule.Hidden(); }, 5},
        {"Description of a constant", [&] { constant.Description(); }, 5},
        {"writing a refused one", [&] { method.SetRequestEdit(true); }, 5},
    };
    for (auto& c : cases)
        EXPECT_EQ(ErrorOf(c.call), c.number) << c.what;
}

TEST_F(CodeModuleTest, DeletingOrInsertingNothingChangesNothing) {
    CodeModule& m = Module("modUtil");
    // A count of 0 is a no-op even at a line past the end, where a nonzero count would raise 9.
    m.DeleteLines(3, 0);
    m.DeleteLines(m.CountOfLines() + 5, 0);
    // Empty text inserts nothing, not even an empty line: an empty
    // declarations section replaced with its own (empty) text stays empty.
    m.InsertLines(1, "");
    m.InsertLines(m.CountOfLines() + 1, "");
    EXPECT_EQ(m.CountOfLines(), 30);
    EXPECT_FALSE(m.Parent().IsDirty());
}

TEST_F(CodeModuleTest, InsertAndReplaceMoveTheProcedures) {
    CodeModule& m = Module("modUtil");
    // The two comment lines go in at FormatPrice's start and join its leading range: start stays
    // 14 while the declaration moves from 17 to 19.
    m.InsertLines(14, "' one\r\n' two");
    EXPECT_EQ(m.CountOfLines(), 32);
    EXPECT_EQ(m.ProcStartLine("FormatPrice", vbext_pk_Proc), 14);
    EXPECT_EQ(m.ProcBodyLine("FormatPrice", vbext_pk_Proc), 19);
    // Main's declaration moved from 22 to 24. Replacing that line with two lines makes Main a
    // one-line Sub whose range is 23 to 24, and Other begins at 25.
    m.ReplaceLine(24, "Sub Main(): End Sub\r\nSub Other()");
    EXPECT_EQ(m.ProcCountLines("Main", vbext_pk_Proc), 2);
    EXPECT_EQ(m.ProcBodyLine("Other", vbext_pk_Proc), 25);
    m.InsertLines(1000, "' at the end");
    EXPECT_EQ(m.Lines(m.CountOfLines(), 1), "' at the end");
    EXPECT_TRUE(m.Parent().IsDirty());
}

TEST_F(CodeModuleTest, AMemberKeepsItsIdentityAndAttributesWhenItsLinesComeBack) {
    CodeModule& m = Module("CItem");
    Member& quantity = MemberNamed(m, "Quantity");
    int start = m.ProcStartLine("Quantity", vbext_pk_Get);
    int count = m.ProcCountLines("Quantity", vbext_pk_Get);
    vb::String code = m.Lines(start, count);

    // With only the Get gone, the member still exists for the Let, but its attributes went with
    // the Get's lines.
    m.DeleteLines(start, count);
    EXPECT_EQ(quantity.Name(), "Quantity"); // the Let is still there
    EXPECT_EQ(quantity.Description(), "");  // the attributes went with the Get
    m.DeleteLines(m.ProcStartLine("Quantity", vbext_pk_Let),
                  m.ProcCountLines("Quantity", vbext_pk_Let));
    // After the Let goes too, the Member object remains, but every call on it raises 5.
    EXPECT_EQ(ErrorOf([&] { quantity.Name(); }), 5);

    // Putting the saved text back gives the very same Member object, with its attributes and
    // location read again from the restored lines.
    m.InsertLines(start, code);
    EXPECT_EQ(&MemberNamed(m, "Quantity"), &quantity);
    EXPECT_EQ(quantity.Description(), "How many.");
    EXPECT_EQ(quantity.StandardMethod(), 0);
    EXPECT_EQ(quantity.CodeLocation(), m.ProcBodyLine("Quantity", vbext_pk_Get));
}

TEST_F(CodeModuleTest, AFileThatWasNotUnderstoodCanBeReadButNotChanged) {
    // The only oddity is an Attribute line naming B inside Sub A. The load records one issue
    // instead of failing.
    dir.Write("Stray.bas", "Attribute VB_Name = \"Stray\"\r\nSub A()\r\nAttribute B.VB_Description "
                           "= \"x\"\r\nEnd Sub\r\n");
    dir.Write("Stray.vbp", "Type=Exe\r\nModule=Stray; Stray.bas\r\n");
    Environment other;
    other.Open(dir / "Stray.vbp");
    ASSERT_EQ(other.LoadIssues().size(), 1u);
    EXPECT_EQ(other.LoadIssues()[0].line, 3); // its declaration
    CodeModule& m = other.VBProjects().Item(1).VBComponents().Item(1).CodeModule();
    // Reading works, with the attribute lines hidden. Any change to code or attributes raises 70
    // and leaves the component clean.
    EXPECT_EQ(m.Lines(1, 2), "Sub A()\r\nEnd Sub");
    EXPECT_EQ(ErrorOf([&] { m.InsertLines(1, "' x"); }), 70);
    EXPECT_EQ(ErrorOf([&] { m.Members().Item(1).SetDescription("y"); }), 70);
    EXPECT_FALSE(m.Parent().IsDirty());
}

TEST_F(CodeModuleTest, AProcedureThatCannotBeReadSafelyIsRefusedAlone) {
    // The #If and #Else branches declare different functions, F and G, closed by one End Function.
    // The scan refuses F and does not list G, leaving F and H as the only members.
    const std::string before = "Attribute VB_Name = \"Odd\"\r\n"
                               "#If A Then\r\nFunction F() As Long\r\nF = 1\r\n#Else\r\n"
                               "Function G() As Long\r\nG = 2\r\n#End If\r\nEnd Function\r\n\r\n"
                               "Sub H()\r\nEnd Sub\r\n";
    dir.Write("Odd.bas", before);
    dir.Write("Odd.vbp", "Type=Exe\r\nModule=Odd; Odd.bas\r\n");
    Environment other;
    other.Open(dir / "Odd.vbp");
    ASSERT_EQ(other.LoadIssues().size(), 1u);
    EXPECT_EQ(other.LoadIssues()[0].line, 3); // its declaration
    EXPECT_NE(other.LoadIssues()[0].message.find("'F'"), std::string::npos);
    CodeModule& m = other.VBProjects().Item(1).VBComponents().Item(1).CodeModule();
    ASSERT_EQ(m.Members().Count(), 2);
    EXPECT_EQ(m.ProcCountLines("F", vbext_pk_Proc), 8);

    // Nothing that touches F's lines, nor its attributes.
    const int start = m.ProcStartLine("F", vbext_pk_Proc);
    // With start at 1, these hit F = 1, the End Function alone, the End Function together with the
    // blank line after it, the #Else, and F's own attribute setter.
    struct Case {
        const char* what;
        std::function<void()> call;
    } refused[] = {
        {"delete its lines", [&] { m.DeleteLines(start + 2, 1); }},
        {"delete across its end", [&] { m.DeleteLines(start + 7, 2); }},
        {"insert into it", [&] { m.InsertLines(start + 3, "' x"); }},
        {"replace a line", [&] { m.ReplaceLine(start + 7, "End Function ' x"); }},
        {"set an attribute", [&] { m.Members().Item(1).SetDescription("x"); }},
    };
    for (auto& c : refused) {
        vb::String message;
        try {
            c.call();
        } catch (const vb::Error& e) {
            message = e.what();
            // Every refused call raises this one number, whichever kind of edit it was.
            EXPECT_EQ(e.number(), kErrProcedureRefused) << c.what;
        }
        // The reason first, the file once after it.
        EXPECT_EQ(message.rfind("the procedure 'F' is not changed", 0), 0u)
            << c.what << ": " << message;
        EXPECT_NE(message.find("Odd.bas' line 3"), std::string::npos) << c.what << ": " << message;
    }
    EXPECT_FALSE(m.Parent().IsDirty());

    // Around it, and every other procedure, as ever.
    vbide_test::ReplaceProcedure(m, m.Members().Item(2), vbext_pk_Proc,
                                 [](const vb::String& code) { return code + "\r\n' after H"; });
    // Inserting at F's start line is allowed: the new line lands before the #If, and F simply
    // moves down.
    m.InsertLines(m.ProcStartLine("F", vbext_pk_Proc), "' before F");
    // H's range starts at the blank line after End Function, so this text lands between F and that
    // blank, outside F.
    m.InsertLines(m.ProcStartLine("H", vbext_pk_Proc), "' after F");
    other.SaveChanges();
    // After SaveChanges, F's lines are written back byte for byte, with the edits only around them
    // and the rewritten text after H.
    EXPECT_EQ(dir.Read("Odd.bas"),
              "Attribute VB_Name = \"Odd\"\r\n' before F\r\n#If A Then\r\nFunction F() As Long\r\n"
              "F = 1\r\n#Else\r\nFunction G() As Long\r\nG = 2\r\n#End If\r\nEnd Function\r\n"
              "' after F\r\n\r\nSub H()\r\nEnd Sub\r\n' after H\r\n");
}
