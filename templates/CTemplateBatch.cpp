// The two counters of a batch and the lines that report it.

#include "runtime/client/ErrorBlock.h"
#include "templates/CTemplate.h"

#include <string>

using corvane::Procedure;

namespace {
const char msModule[] = "CTemplate";
}

void CTemplate::BatchStart() {
    Procedure proc(msModule, "BatchStart");
    // Both counters are reset together, so BatchSummary covers only what was counted since the
    // latest call here.
    proc.Run([&] { mlProcessed = mlFailures = 0; });
}

void CTemplate::BatchItem(const vb::String& sModuleName, const vb::String& sProcName) {
    Procedure proc(msModule, "BatchItem");
    proc.Run([&] {
        ReportError("Processing " + sModuleName + "." + sProcName);
        // Counted after the progress line is written; failures are counted separately by
        // BatchError.
        ++mlProcessed;
    });
}

void CTemplate::BatchError() {
    Procedure proc(msModule, "BatchError");
    proc.Run([&] { ++mlFailures; });
}

void CTemplate::BatchSummary() {
    Procedure proc(msModule, "BatchSummary");
    proc.Run([&] {
        // No failures reads "- No Failures" and three read "- 3 Failures", giving for example "12
        // Procedures Processed - 3 Failures".
        const vb::String sFailures =
            mlFailures == 0 ? "- No Failures" : "- " + std::to_string(mlFailures) + " Failures";
        ReportError(std::to_string(mlProcessed) + " Procedures Processed " + sFailures + "\r\n");
    });
}
