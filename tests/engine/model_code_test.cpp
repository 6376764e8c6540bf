// Code and settings of single records: a procedure's lines, its names, the
// copies of its settings, and the attributes kept when its lines are
// replaced.

#include "ModelHarness.h"
#include "engine/MemberAttributeSet.h"

#include <gtest/gtest.h>

using model_test::Model;

namespace {

class ModelCodeTest : public ::testing::Test {
protected:
    // The constructor body runs after m has been built from its initialiser, so it can look up
    // modUtil and CItem and load both before any test body reads their code.
    ModelCodeTest() {
        hUtil = m.ComponentHandle("modUtil");
        hItem = m.ComponentHandle("CItem");
        m.model.LoadComponent(hUtil);
        m.model.LoadComponent(hItem);
    }
    // lBody starts at -1 and is copied out only when the caller passes a pointer, so callers that
    // want only the text can leave it out.
    std::string Code(std::int32_t hComponent, const std::string& procedure,
                     std::int32_t* lBodyStart = nullptr) {
        std::int32_t lBody = -1;
        std::string code = m.model.GetProcCode(m.ProcedureHandle(hComponent, procedure), lBody);
        if (lBodyStart) *lBodyStart = lBody;
        return code;
    }
    Model m{model_test::VbideFixtures(), "Shop.vbp"};
    std::int32_t hUtil = 0, hItem = 0;
};

TEST_F(ModelCodeTest, AProcedureComesWithTheLinesAboveItsDeclaration) {
    std::int32_t lBody = 0;
    EXPECT_EQ(Code(hUtil, "FormatPrice", &lBody),
              "' The last comment of the declarations.\r\n\r\n'-- Formats a price.\r\n"
              "Public Function FormatPrice(ByVal cPrice As Currency, _\r\n"
              "                            Optional ByVal bSymbol As Boolean = True) As String\r\n"
              "    FormatPrice = IIf(bSymbol, \"$\", \"\") & Format$(cPrice, \"0.00\")\r\n"
              "End Function");
    EXPECT_EQ(lBody, 4);
    // The 31 characters cover "Option Explicit" (15), two CR LF pairs (4) and "Public Const" (12),
    // so only the start of the section is compared.
    EXPECT_EQ(Code(hUtil, "(declarations)", &lBody).substr(0, 31),
              "Option Explicit\r\n\r\nPublic Const");
    EXPECT_EQ(lBody, 1);
    // The property's procedures are told apart by their kind.
    EXPECT_EQ(Code(hItem, "Quantity [Property Let]", &lBody),
              "\r\nPublic Property Let Quantity(ByVal lValue As Long)\r\n    mlQuantity = "
              "lValue\r\n    RaiseEvent Changed\r\nEnd Property");
    EXPECT_EQ(lBody, 2);
    EXPECT_NE(Code(hItem, "Quantity [Property Get]").find("Quantity = mlQuantity"),
              std::string::npos);
}

TEST(ModelCodeSectionTest, AModuleWithoutDeclarationsHasAnEmptySection) {
    Model m(model_test::ModelFixtures() / "Model", "Model.vbp");
    const std::int32_t h = m.ComponentHandle("CLocalIface");
    m.model.LoadComponent(h);
    std::int32_t lBody = 0;
    EXPECT_EQ(m.model.GetProcCode(m.ProcedureHandle(h, "(declarations)"), lBody), "");
    EXPECT_EQ(lBody, 1);
    EXPECT_EQ(m.model.GetProcCode(m.ProcedureHandle(h, "Value"), lBody),
              "Public Property Get Value() As Long\r\nEnd Property");
    EXPECT_EQ(lBody, 1);
}

// GetProcDetails splits a record into module name, procedure name and kind, with the kind spelled
// "Property Set" and not in brackets; the declarations section is not a procedure and raises
// vb::Error.
TEST_F(ModelCodeTest, DetailsAndCopiesOfSettings) {
    vb::String sModule, sProc, sType;
    m.model.GetProcDetails(m.ProcedureHandle(hItem, "Owner [Property Set]"), sModule, sProc, sType);
    EXPECT_EQ(sModule + "." + sProc + " " + sType, "CItem.Owner Property Set");
    EXPECT_THROW(
        m.model.GetProcDetails(m.ProcedureHandle(hItem, "(declarations)"), sModule, sProc, sType),
        vb::Error);

    // A copy overwrites every value and every note of the receiving object.
    const std::int32_t h = m.ProcedureHandle(hUtil, "Main");
    // Every field is first given a value the model would not report, so each check below proves
    // that GetCurrentSettings replaced it.
    CProcSettings copy;
    copy.sTemplate("Standard");
    copy.eLocked(2);
    copy.eBoundary(3);
    copy.eTrace(2);
    copy.bBoundaryExpert = copy.RetryInherited = true;
    m.model.GetCurrentSettings(h, copy);
    EXPECT_EQ(copy.sTemplate(), "");
    EXPECT_EQ(copy.eLocked() + copy.eBoundary() + copy.eTrace(), 1); // locked 1 (False)
    EXPECT_FALSE(copy.bBoundaryExpert || copy.RetryInherited);
    // The model's own objects are not handed out.
    m.model.GetPendingSettings(h, copy);
    // Changing the copy after GetPendingSettings must leave the model's Locked value at 1, which
    // shows that the caller received a copy.
    copy.eLocked(2);
    EXPECT_EQ(m.model.Locked(h), 1);
    // The same object is filled once more, this time with the suggested settings, whose template
    // is "Standard".
    m.model.GetSuggestSettings(h, copy);
    EXPECT_EQ(copy.sTemplate(), "Standard");
}

// A member whose attributes are scripted: which reads fail, and every
// write in order.
class ScriptedMember : public vbide::Member {
public:
    // Names of the attributes whose getters raise error 5.
    std::vector<std::string> failing;
    // Each getter call, in order; this list is never cleared.
    std::vector<std::string> reads;
    // Each setter call as "Name=value", in order.
    std::vector<std::string> writes;
    // The value that StandardMethod returns, set by each pass of the test.
    std::int32_t procId = 0;

    vb::String Name() override { return "M"; }
    vbide::vbext_MemberType Type() override { return vbide::vbext_mt_Property; }
    vbide::vbext_Scope Scope() override { return vbide::vbext_Public; }
    std::int32_t CodeLocation() override { return 1; }
    vbide::Members& Parent() override { throw vb::Error({}); }

// Each expansion logs the read, raises error 5 if the name is in failing, and otherwise returns
// the fixed value; the setter takes strings by const reference and other types by value, and
// streams bools without boolalpha, so true is written as "Bindable=1".
#define SCRIPTED(name, type, value)                                                                \
    type name() override {                                                                         \
        reads.push_back(#name);                                                                    \
        if (std::find(failing.begin(), failing.end(), #name) != failing.end()) vb::Raise(5);       \
        return value;                                                                              \
    }                                                                                              \
    void Set##name(                                                                                \
        std::conditional_t<std::is_same_v<type, vb::String>, const vb::String&, type> v)           \
        override {                                                                                 \
        std::ostringstream out;                                                                    \
        out << #name << "=" << v;                                                                  \
        writes.push_back(out.str());                                                               \
    }
    SCRIPTED(Bindable, bool, true)
    SCRIPTED(Browsable, bool, false)
    SCRIPTED(Category, vb::String, "Data")
    SCRIPTED(DefaultBind, bool, false)
    SCRIPTED(Description, vb::String, "How many.")
    SCRIPTED(DisplayBind, bool, true)
    SCRIPTED(HelpContextID, std::int32_t, 2010)
    SCRIPTED(Hidden, bool, false)
    SCRIPTED(PropertyPage, vb::String, "")
    SCRIPTED(RequestEdit, bool, false)
    SCRIPTED(StandardMethod, std::int32_t, procId)
    SCRIPTED(UIDefault, bool, true)
#undef SCRIPTED
};

// Category and Hidden fail to read, so they are missing from the expected writes, and the
// remaining ten are written in the order listed.
TEST(MemberAttributeSetTest, EveryAttributeReadIsWrittenBackInOrder) {
    ScriptedMember member;
    member.failing = {"Category", "Hidden"};
    // For 0 and -4 all ten values are written back, but for the positive 0x60030001 the
    // StandardMethod entry (index 8) is dropped, which leaves nine writes.
    for (std::int32_t procId : {0, -4, 0x60030001}) {
        member.procId = procId;
        // Only writes are reset between passes; reads keeps growing.
        member.writes.clear();
        model::MemberAttributeSet::Read(member, false).WriteBack(member);
        std::vector<std::string> expected = {"Bindable=1",
                                             "Browsable=0",
                                             "DefaultBind=0",
                                             "Description=How many.",
                                             "DisplayBind=1",
                                             "HelpContextID=2010",
                                             "PropertyPage=",
                                             "RequestEdit=0",
                                             "StandardMethod=" + std::to_string(procId),
                                             "UIDefault=1"};
        // A procedure ID the environment assigned itself is its to give.
        if (procId > 0) expected.erase(expected.begin() + 8);
        // Streaming procId labels a failure with the pass it came from.
        EXPECT_EQ(member.writes, expected) << procId;
    }
    // A member of a standard module keeps only two of them; the others are
    // never tried.
    member.failing = {"Bindable", "Browsable",   "DefaultBind",    "DisplayBind",
                      "Hidden",   "RequestEdit", "StandardMethod", "UIDefault",
                      "Category", "PropertyPage"};
    member.writes.clear();
    // With every other getter set to fail, the only two writes that appear show that Read(member,
    // true) keeps Description and HelpContextID alone.
    model::MemberAttributeSet::Read(member, true).WriteBack(member);
    EXPECT_EQ(member.writes,
              (std::vector<std::string>{"Description=How many.", "HelpContextID=2010"}));
}

} // namespace
