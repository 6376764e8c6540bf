/*
 * Keeps each thread's last system error code in one exported, process-wide thread-local slot, read
 * and replaced by two accessors.
 */
#include "platform/vb/LastError.h"

#include "platform/vb/ProcessSlot.h"

CORVANE_PROCESS_SLOT __thread std::uint32_t corvane_last_system_error;
__thread std::uint32_t corvane_last_system_error = 0;

namespace vb {

std::uint32_t LastSystemError() {
    return corvane_last_system_error;
}
void SetLastSystemError(std::uint32_t code) {
    corvane_last_system_error = code;
}

} // namespace vb
