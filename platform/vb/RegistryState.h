#pragma once
// What the program and every library it loads share about the registry
// store, though each keeps its own connection to it: which store another
// program's lock made one of them give up, and for what. Kept here, with the
// other process-wide slots, because every program links this library.

#include <atomic>
#include <cstdint>

namespace vb {

// A hash of the given-up store's file in the upper bits; bit 0 set when its
// reads are given up, bit 1 when its writes are (see platform/registry).
std::atomic<std::uint64_t>& RegistryGivenUp();

} // namespace vb
