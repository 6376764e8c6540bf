#pragma once
// Shared by the raising and the fault side: handing one record to the filter.

#include "platform/exceptions/Exceptions.h"

namespace win::detail {

// Calls the installed filter. Returns true when the caller may continue
// (only for a continuable record the filter continued); false when the
// exception is unhandled. Whatever the filter throws passes through.
bool DispatchToFilter(EXCEPTION_RECORD& record, CONTEXT& context);

// Installs the fault handlers once per process; later calls do nothing.
void InstallFaultHandlers();

} // namespace win::detail
