/*
 * Tests CProcSettings against two lookup tables of template names, which the fixture installs in
 * MRizovar's globals for each test. A name set with sTemplate resolves to a handle from either
 * table. Names such as "(bespoke)", "(none)" and "[Gone]" mark the settings foreign, after which
 * the name and the value setters change nothing while eLocked and the flags stay writable.
 * CopyFrom, Equals and Aggregate are checked for how they treat foreign settings, names and flags,
 * and Aggregate for merging several settings, where differing values fall to zero or blank.
 */
#include "templates/CProcSettings.h"
#include "templates/ValueTables.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

class ProcSettingsTest : public ::testing::Test {
protected:
    // Handles: Module is 1 in the module table, Standard 2 and Tracing 3 in the procedure table,
    // and "(none)" 0 in both.
    void SetUp() override {
        auto mod = std::make_shared<CXLookup>();
        mod->Add("(none)", 0);
        mod->Add("Module", 1, "Module");
        auto procs = std::make_shared<CXLookup>();
        procs->Add("(none)", 0);
        procs->Add("Standard", 2, "Standard");
        procs->Add("Tracing", 3, "Tracing");
        MRizovar::goLookupModTemplates = mod;
        MRizovar::goLookupProcTemplates = procs;
    }
    // Reset so no later test finds tables it did not install.
    void TearDown() override {
        MRizovar::goLookupModTemplates.reset();
        MRizovar::goLookupProcTemplates.reset();
    }

    static CProcSettings Make(const vb::String& name, std::int32_t boundary = 2,
                              std::int32_t locked = 2) {
        CProcSettings s; // values first: a foreign name would lock them out
        s.eLocked(locked);
        s.eBoundary(boundary);
        s.eSeverity(2);
        s.eRetry(1);
        s.eTrace(2);
        s.sTemplate(name);
        return s;
    }
};

void ExpectValues(const CProcSettings& s, std::int32_t boundary, std::int32_t severity,
                  std::int32_t retry, std::int32_t trace) {
    EXPECT_EQ(s.eBoundary(), boundary);
    EXPECT_EQ(s.eSeverity(), severity);
    EXPECT_EQ(s.eRetry(), retry);
    EXPECT_EQ(s.eTrace(), trace);
}

TEST_F(ProcSettingsTest, AForeignNameLocksTemplateAndValues) {
    // Once the foreign name is set, the second sTemplate and the later eBoundary and eSeverity
    // writes are dropped: severity keeps the 3 stored before, and boundary, retry and trace read
    // their unset 0.
    for (const char* name : {"(bespoke)", "(none)", "[Gone]"}) {
        SCOPED_TRACE(name);
        CProcSettings s;
        s.eSeverity(3); // stored before the lock
        s.sTemplate(name);
        s.eBoundary(2);
        s.eSeverity(1);
        s.eLocked(2);
        s.bTraceLeave = true;
        s.sTemplate("Standard");
        EXPECT_TRUE(s.bForeign());
        EXPECT_EQ(s.sTemplate(), name);
        ExpectValues(s, 0, 3, 0, 0);
        EXPECT_EQ(s.eLocked(), 2); // locked stays writable
    }
    CProcSettings plain;
    // An empty name is not foreign and shows as "(none)" in the selection.
    plain.sTemplate("");
    EXPECT_FALSE(plain.bForeign());
    EXPECT_EQ(plain.sTemplateSelectionName(), "(none)");
}

TEST_F(ProcSettingsTest, TemplateHandleComesFromEitherTable) {
    struct Case {
        const char* name;
        std::int32_t want;
    } cases[] = {{"Module", 1}, {"tracing", 3}, {"", 0}, {"Unknown", 0}, {"[Standard]", 0}};
    for (const auto& c : cases) {
        CProcSettings s;
        s.sTemplate(c.name);
        EXPECT_EQ(s.hTemplate(), c.want) << c.name;
    }
    // Without an open template file there are no tables to ask.
    MRizovar::goLookupProcTemplates.reset();
    CProcSettings s;
    // Only the procedure table is gone, yet setting a name throws, so both tables must be present.
    EXPECT_THROW(s.sTemplate("Standard"), vb::Error);
}

TEST_F(ProcSettingsTest, CopyFromForeignSourceIntoFreshTarget) {
    CProcSettings foreign;
    foreign.sTemplate("(bespoke)");
    foreign.eLocked(2);
    foreign.bBoundaryExpert = true;

    CProcSettings target;
    target.CopyFrom(foreign);
    EXPECT_EQ(target.sTemplate(), "(bespoke)");
    EXPECT_TRUE(target.bForeign());
    EXPECT_EQ(target.eLocked(), 2);
    EXPECT_TRUE(target.bBoundaryExpert);
    ExpectValues(target, 0, 0, 0, 0);
}

TEST_F(ProcSettingsTest, CopyFromIntoForeignTargetChangesOnlyLockedAndFlags) {
    CProcSettings target;
    target.sTemplate("[Gone]");
    CProcSettings source = Make("Tracing", 4, 1);
    source.RetryInherited = true;
    // A foreign target keeps its name and values, taking only eLocked (1) and the flags from the
    // source; a fresh target takes everything, and its handle resolves to 3.
    target.CopyFrom(source);
    EXPECT_EQ(target.sTemplate(), "[Gone]");
    EXPECT_EQ(target.eLocked(), 1);
    EXPECT_TRUE(target.RetryInherited);
    ExpectValues(target, 0, 0, 0, 0);

    CProcSettings fresh;
    fresh.CopyFrom(source);
    EXPECT_TRUE(fresh.Equals(source));
    EXPECT_EQ(fresh.hTemplate(), 3);
    EXPECT_TRUE(fresh.RetryInherited);
}

TEST_F(ProcSettingsTest, Equals) {
    struct Case {
        const char* a;
        const char* b;
        std::int32_t boundaryB;
        bool want;
    } cases[] = {
        {"", "(none)", 2, true},
        {"Standard", "STANDARD", 2, true},
        {"Standard", "Tracing", 2, false},
        {"Standard", "Standard", 3, false},
    };
    // An empty name equals "(none)", names compare without case, a differing value breaks
    // equality, and the result is the same both ways round.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        CProcSettings a = Make(c.a);
        CProcSettings b = Make(c.b, c.boundaryB);
        a.bBoundaryLeave = true; // flags take no part
        EXPECT_EQ(a.Equals(b), c.want);
        EXPECT_EQ(b.Equals(a), c.want);
    }
}

TEST_F(ProcSettingsTest, AggregateOfOneEqualsIt) {
    CProcSettings one = Make("Standard");
    one.bSeverityLeave = true;
    CProcSettings sum;
    sum.Aggregate(one);
    EXPECT_TRUE(sum.Equals(one));
    EXPECT_TRUE(sum.bSeverityLeave);
    EXPECT_FALSE(sum.bForeign());
    EXPECT_EQ(sum.sTemplateSelectionName(), "Standard");
}

TEST_F(ProcSettingsTest, AggregateMergesDifferences) {
    CProcSettings a = Make("Standard", 2);
    CProcSettings b = Make("standard", 3);
    a.bTraceLeave = b.bTraceLeave = true;
    a.bRetryLeave = true;
    CProcSettings sum;
    // Aggregate compares names exactly, so "Standard" and "standard" leave a blank name. Boundary
    // 2 against 3 falls to 0 while matching values stay, and a flag stays set only if every
    // aggregated setting has it.
    sum.Aggregate(a);
    sum.Aggregate(b);
    EXPECT_EQ(sum.sTemplate(), ""); // template names compare exactly here
    EXPECT_EQ(sum.sTemplateSelectionName(), "");
    ExpectValues(sum, 0, 2, 1, 2);
    EXPECT_EQ(sum.eLocked(), 2);
    EXPECT_TRUE(sum.bTraceLeave);
    EXPECT_FALSE(sum.bRetryLeave);
}

TEST_F(ProcSettingsTest, AggregateOfForeignAndNormalInEitherOrder) {
    CProcSettings foreign;
    foreign.sTemplate("(bespoke)");
    foreign.bFirewallLeave = true;
    CProcSettings normal = Make("Tracing", 4);
    normal.bBoundaryExpert = true;

    // A foreign setting adds nothing to the sum, neither values nor flags, so the sum equals the
    // normal one in either order.
    for (bool foreignFirst : {true, false}) {
        SCOPED_TRACE(foreignFirst);
        CProcSettings sum;
        sum.Aggregate(foreignFirst ? foreign : normal);
        sum.Aggregate(foreignFirst ? normal : foreign);
        EXPECT_FALSE(sum.bForeign());
        EXPECT_EQ(sum.sTemplate(), "Tracing");
        ExpectValues(sum, 4, 2, 1, 2);
        EXPECT_TRUE(sum.bBoundaryExpert);
        EXPECT_FALSE(sum.bFirewallLeave);
    }
}

TEST_F(ProcSettingsTest, AggregateOfForeignOnly) {
    CProcSettings a, b, c;
    a.sTemplate("[Gone]");
    b.sTemplate("[Gone]");
    c.sTemplate("(bespoke)");

    CProcSettings same;
    // Foreign settings alone keep the sum foreign; one shared name survives, and a second,
    // differing name blanks it.
    same.Aggregate(a);
    same.Aggregate(b);
    EXPECT_TRUE(same.bForeign());
    EXPECT_EQ(same.sTemplate(), "[Gone]");
    ExpectValues(same, 0, 0, 0, 0);

    same.Aggregate(c);
    EXPECT_TRUE(same.bForeign());
    EXPECT_EQ(same.sTemplate(), "");
    EXPECT_EQ(same.sTemplateSelectionName(), "");
}

TEST_F(ProcSettingsTest, AggregateCountsBeyondSixteenBits) {
    const CProcSettings one = Make("Standard");
    CProcSettings sum;
    // 40000 passes exceed both 32767 and 65535, so a count held in 16 bits would wrap and break
    // the equality.
    for (int i = 0; i < 40000; ++i)
        sum.Aggregate(one);
    EXPECT_TRUE(sum.Equals(one));
}

} // namespace
