// The registry store's given-up state, and the count of waits that ended in
// giving it up, which the program and every library it loads share though
// each keeps its own connection (see platform/registry/Store.cpp). Only
// programs carry them: the libraries refer to them weakly, which never takes
// this file into them.

#include "platform/vb/ProcessSlot.h"

#include <atomic>
#include <cstdint>

CORVANE_PROCESS_SLOT std::atomic<std::uint64_t> corvane_registry_given_up;
std::atomic<std::uint64_t> corvane_registry_given_up{0};
CORVANE_PROCESS_SLOT std::atomic<std::uint32_t> corvane_registry_give_ups;
std::atomic<std::uint32_t> corvane_registry_give_ups{0};
