#include "demo/CAsyncErrorSource.h"

#include "runtime/client/ErrorBlock.h"

CAsyncErrorSource::~CAsyncErrorSource() {
    // Nothing may leave a destructor, even when the handler itself fails.
    try {
        Class_Terminate();
    } catch (...) {
    }
}

void CAsyncErrorSource::Class_Terminate() {
    corvane::Procedure proc("CAsyncErrorSource", "Class_Terminate", cvnBoundaryVB,
                            cvnSeverityNormal, cvnRetryLine, &msContext);
    proc.Run([] { vb::Raise(911); });
}
