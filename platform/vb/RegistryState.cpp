#include "platform/vb/RegistryState.h"

#include "platform/vb/ProcessSlot.h"

CORVANE_PROCESS_SLOT std::atomic<std::uint64_t> corvane_registry_given_up;
std::atomic<std::uint64_t> corvane_registry_given_up{0};

namespace vb {

std::atomic<std::uint64_t>& RegistryGivenUp() {
    return corvane_registry_given_up;
}

} // namespace vb
