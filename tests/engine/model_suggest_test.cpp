// The suggestion engine: rules x kind of component x role and scope of the
// procedure -> the suggested settings and their notes.

#include "ModelHarness.h"

#include <functional>
#include <gtest/gtest.h>

using model_test::Model;

namespace {

// "template bB sS rR tT" and the notes that are set.
std::string Describe(const CProcSettings& s) {
    // Template name, then the four ids with their letters, e.g. "Standard b2 s2 r1 t2"; an empty
    // template leaves the leading space, as in " b0 s0 r0 t0".
    std::string text = s.sTemplate() + " b" + std::to_string(s.eBoundary()) + " s" +
                       std::to_string(s.eSeverity()) + " r" + std::to_string(s.eRetry()) + " t" +
                       std::to_string(s.eTrace());
    // Pointers to bool members, listed in the order the notes must appear in the expected strings;
    // each flag that is set appends " +Name", so reordering this table breaks every case that has
    // more than one note.
    const std::pair<bool CProcSettings::*, const char*> notes[] = {
        {&CProcSettings::bTemplateLeave, "TemplateLeave"},
        {&CProcSettings::bSeverityLeave, "SeverityLeave"},
        {&CProcSettings::bRetryLeave, "RetryLeave"},
        {&CProcSettings::bTraceLeave, "TraceLeave"},
        {&CProcSettings::bBoundaryExpert, "Expert"},
        {&CProcSettings::bFirewallLeave, "FirewallLeave"},
        {&CProcSettings::bBoundaryLeave, "BoundaryLeave"},
    };
    for (const auto& [flag, name] : notes)
        if (s.*flag) text += std::string(" +") + name;
    return text;
}

// One row of the table: a component and a procedure looked up by name in the Model fixture, an
// optional boundary written into its code, a change to the rules, and the Describe text expected.
struct Case {
    const char* what;
    const char* component;
    const char* procedure;
    std::int32_t codeBoundary;   // written into the code first with "Standard"; 0: none
    std::function<void()> rules; // changes to the default rules
    const char* suggested;
};

// Leaves the rules as they stand.
void Defaults() {}

TEST(ModelSuggestTest, RulesComponentsAndRoles) {
    using namespace MRules;
    // Cases whose boundary is non-zero set Leave notes for the values found in the code; the
    // precedence flags decide whether the rule's boundary or the code's wins, e.g. Firewall (3)
    // stays b3 unless gbBoundaryFirewallPrecedence turns it into the rule's b1.
    const Case cases[] = {
        {"handler of a WithEvents variable", "CShape", "mobjTimer_Tick", 0, Defaults,
         "Standard b2 s2 r1 t2 +Expert"},
        {"public Sub of a public class with event sources", "CShape", "Move", 0, Defaults,
         "Standard b1 s2 r1 t2 +Expert"},
        {"public Sub of a public class", "CLocalIface", "Refresh", 0, Defaults,
         "Standard b4 s2 r1 t2 +Expert"},
        {"Friend Sub of a public class", "CLocalIface", "Reset", 0, Defaults,
         "Standard b1 s2 r1 t2 +Expert"},
        {"public Sub of a private class", "CTicker", "Start", 0, Defaults,
         "Standard b1 s2 r1 t2 +Expert"},
        {"Class_Terminate", "CTicker", "Class_Terminate", 0, Defaults,
         "Standard b2 s2 r1 t2 +Expert"},
        {"an interface from outside the projects", "CShape", "IDrawable_Draw", 0, Defaults,
         "Standard b4 s2 r1 t2 +Expert"},
        {"an interface of the projects", "CShape", "CLocalIface_Refresh", 0, Defaults,
         "Standard b1 s2 r1 t2 +Expert"},
        {"public property of a public class", "CShape", "Total", 0, Defaults,
         "Standard b4 s2 r1 t2 +Expert"},
        {"a form's handler", "frmHost", "Form_Unload", 0, Defaults, "Standard b2 s2 r1 t2 +Expert"},
        {"a form's declarations", "frmHost", "(declarations)", 0,
         [] {
             // The module defaults show up in the declarations row only: this case expects "Module
             // b2 s3 r2".
             geModSeverityDefault = 3;
             geModRetryDefault = 2;
         },
         "Module b2 s3 r2 t2 +Expert"},
        {"a public class's declarations", "CShape", "(declarations)", 0, Defaults,
         "Module b4 s2 r1 t2 +Expert"},
        {"a standard module's declarations", "modMain", "(declarations)", 0, Defaults,
         "Module b1 s2 r1 t2 +Expert"},
        {"no boundary expert", "CShape", "mobjTimer_Tick", 0,
         [] {
             // With the expert off, the boundary comes from geBoundaryDefault (b3 here) and the
             // +Expert note is gone.
             gbBoundaryExpert = false;
             geBoundaryDefault = 3;
         },
         "Standard b3 s2 r1 t2"},
        {"no default template", "modMain", "Main", 0, [] { gsDefaultProcTemplate = ""; },
         " b0 s0 r0 t0"},
        {"own error handling, left", "modOwn", "Guarded", 0, Defaults,
         "(bespoke) b0 s0 r0 t0 +TemplateLeave +Expert"},
        {"own error handling, replaced", "modOwn", "Guarded", 0,
         [] { gbTemplatePrecedence = true; }, "(bespoke) b0 s0 r0 t0 +Expert"},
        {"Firewall in the code", "CShape", "Move", 3, Defaults,
         "Standard b3 s2 r1 t2 +TemplateLeave +SeverityLeave +RetryLeave +TraceLeave +Expert "
         "+FirewallLeave"},
        {"Firewall in the code, precedence", "CShape", "Move", 3,
         [] { gbBoundaryFirewallPrecedence = true; },
         "Standard b1 s2 r1 t2 +TemplateLeave +SeverityLeave +RetryLeave +TraceLeave +Expert"},
        {"None in the code, boundary precedence", "CLocalIface", "Refresh", 1, Defaults,
         "Standard b4 s2 r1 t2 +TemplateLeave +SeverityLeave +RetryLeave +TraceLeave +Expert"},
        {"None in the code, no precedence", "CLocalIface", "Refresh", 1,
         [] { gbBoundaryPrecedence = false; },
         "Standard b1 s2 r1 t2 +TemplateLeave +SeverityLeave +RetryLeave +TraceLeave +Expert "
         "+BoundaryLeave"},
        {"the rules over the code", "CLocalIface", "Refresh", 1,
         [] {
             // A chained assignment sets all three precedence flags to true.
             gbTemplatePrecedence = gbSeverityPrecedence = gbRetryPrecedence = true;
             gbTracePrecedence = true;
             gsDefaultProcTemplate = "StandardCleanUp";
             geSeverityDefault = 3;
             geRetryDefault = 3;
             geTraceDefault = 1;
         },
         "StandardCleanUp b4 s3 r3 t1 +Expert"},
    };
    // Each case builds its own Model from the fixture, so code written by an earlier case cannot
    // reach it.
    for (const Case& c : cases) {
        Model m(model_test::ModelFixtures() / "Model", "Model.vbp");
        const std::int32_t hComponent = m.ComponentHandle(c.component);
        m.model.LoadComponent(hComponent);
        const std::int32_t h = m.ProcedureHandle(hComponent, c.procedure);
        // When a boundary is given, full settings are written and applied to the code before
        // suggesting, so the engine sees an existing block; the dirty check shows the pending
        // settings were taken in.
        if (c.codeBoundary != 0) {
            m.WriteModuleBlock(hComponent);
            m.model.ProcTemplate(h, "Standard");
            m.model.BoundaryId(h, c.codeBoundary);
            m.model.SeverityId(h, 2);
            m.model.RetryType(h, 1);
            m.model.Trace(h, 2);
            m.model.ApplyPendingSettings(h);
            ASSERT_FALSE(m.model.ProcedureIsDirty(h)) << c.what;
        }
        // The rules change only after the code is written, so it affects the recomputed suggestion
        // and not what was applied.
        c.rules();
        m.model.RefreshSuggestions();
        CProcSettings suggested;
        // The result is filled into the object that is passed in.
        m.model.GetSuggestSettings(h, suggested);
        EXPECT_EQ(Describe(suggested), c.suggested) << c.what;
        // Locked is checked apart from the rest because Describe does not print it.
        EXPECT_EQ(suggested.eLocked(), 0) << c.what; // never suggested
    }
}

} // namespace
