// The registry store's given-up state, which the program and every library
// it loads share though each keeps its own connection (see
// platform/registry/Store.cpp). Only programs carry it: the libraries refer
// to it weakly, which never takes this file into them.

#include "platform/vb/ProcessSlot.h"

#include <atomic>
#include <cstdint>

CORVANE_PROCESS_SLOT std::atomic<std::uint64_t> corvane_registry_given_up;
std::atomic<std::uint64_t> corvane_registry_given_up{0};
