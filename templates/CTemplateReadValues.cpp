// Reading a procedure's boundary, severity and retry back from the lines
// its template wrote.

#include "runtime/client/ErrorBlock.h"
#include "templates/CTemplate.h"
#include "templates/CodeText.h"

#include <algorithm>

using corvane::Procedure;
using valueline::Choices;
using valueline::ChoicesWhere;
using valueline::kValueCount;
using valueline::Value;

namespace {

const char msModule[] = "CTemplate";

} // namespace

const std::vector<CTemplate::tValueRecord>& CTemplate::ValueRecords(std::int32_t lTemplate) const {
    if (mavValueRecords.size() <= static_cast<std::size_t>(lTemplate))
        mavValueRecords.resize(static_cast<std::size_t>(lTemplate) + 1);
    auto& records = mavValueRecords[static_cast<std::size_t>(lTemplate)];
    if (records) return *records;

    records.emplace();
    const tTemplate& t = matTemplate[lTemplate];
    const bool bModule = t.eType == ttModule;
    for (std::int32_t r = std::max(t.lStart[Start], 1); r <= t.lStart[End]; ++r) {
        const tLine& l = matLine[r];
        if (l.eType != ltScript || !valueline::HoldsAnyValue(l.sLine)) continue;
        // The choices for which the writer writes the line: a condition
        // that fails with a value left empty leaves it out for that value.
        if (!MayBeWritten(l.sIfCondition)) continue; // never written
        Choices oWritten = valueline::AllChoices();
        for (std::int32_t v = 0; v < kValueCount; ++v) {
            std::array<vb::String, kValueCount> asValues{"x", "x", "x"};
            asValues[v].clear();
            if (!ConditionHolds(l.sIfCondition, asValues[0], asValues[1], asValues[2], true))
                oWritten &= ~ChoicesWhere(static_cast<Value>(v), 0);
        }
        valueline::ValueLine oLine(l.sLine, t.sName, bModule);
        const bool bFire = t.bFire && r > t.lStart[FireStart] && r < t.lStart[FireEnd];
        const bool bValueCondition = oWritten != valueline::AllChoices();
        records->push_back({r, std::move(oLine), oWritten, bValueCondition, bFire});
    }
    return *records;
}

CTemplate::tValuesRead CTemplate::ReadValues(std::int32_t lTemplate,
                                             const MXString::TokenList& asLines,
                                             const codetext::NormalForms& asNormal,
                                             const std::vector<std::int32_t>& alBlock) const {
    tValuesRead result;
    Procedure proc(msModule, "ReadValues");
    proc.Run([&] {
        Choices oChoices = valueline::AllChoices();
        // What the template's lines of a value's condition say when missing:
        // that value was empty. Heeded last, and only where it agrees with
        // the lines found, as the developer may have deleted such a line.
        Choices oMissing = valueline::AllChoices();
        std::array<bool, kValueCount> abFound{};

        // The template writes its lines in order, so each is looked for
        // after the code line of the one before; a line found narrows the
        // choices, and the first code line that agrees with them is its line.
        std::size_t kFrom = 0;
        for (const tValueRecord& rec : ValueRecords(lTemplate)) {
            if (rec.bFireSection) continue;
            const tLine& l = matLine[rec.lRecord];
            bool bFound = false;
            for (std::size_t k = kFrom; k < alBlock.size() && !bFound; ++k) {
                const std::int32_t i = alBlock[k];
                if (!MayMatch(l.sLike, asLines[i])) continue;
                const vb::String& sNormal = asNormal[i];
                if (sNormal.empty() || !l.sLike.oLike.Matches(sNormal)) continue;
                const Choices oFits = rec.oLine.Fits(sNormal) & rec.oWritten & oChoices;
                if (oFits.none()) continue;
                oChoices = oFits;
                kFrom = k + 1;
                bFound = true;
            }
            if (bFound) {
                for (std::int32_t v = 0; v < kValueCount; ++v)
                    abFound[v] = abFound[v] || rec.oLine.Holds(static_cast<Value>(v));
            } else if (rec.bValueCondition) {
                oMissing &= ~rec.oWritten;
            }
        }
        if ((oChoices & oMissing).any()) oChoices &= oMissing;
        result = ValuesOf(oChoices, abFound);
    });
    return result;
}

CTemplate::tValuesRead CTemplate::ValuesOf(const Choices& oChoices,
                                           const std::array<bool, kValueCount>& abFound) {
    tValuesRead result;
    // Left open between several choices (never by a template that loads):
    // the one that reads the most values.
    std::size_t lBest = 0;
    std::int32_t lBestCount = -1;
    for (std::size_t c = 0; c < oChoices.size(); ++c) {
        if (!oChoices.test(c)) continue;
        std::int32_t n = 0;
        for (std::int32_t v = 0; v < kValueCount; ++v)
            n += abFound[v] && valueline::ValueIn(c, static_cast<Value>(v)) != 0;
        if (n > lBestCount) {
            lBest = c;
            lBestCount = n;
        }
    }
    for (std::int32_t v = 0; v < kValueCount; ++v) {
        const auto value = static_cast<Value>(v);
        result.aeValue[v] = abFound[v] ? valueline::ValueIn(lBest, value) : 0;
        result.alPossible[v] = abFound[v] ? valueline::IdsOf(oChoices, value) : 1u;
    }
    return result;
}
