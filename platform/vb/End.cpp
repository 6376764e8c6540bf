/*
 * std::quick_exit skips static destructors and atexit handlers, but at_quick_exit handlers run.
 */
#include "platform/vb/End.h"

#include <cstdlib>

namespace vb {

void End() {
    std::quick_exit(0);
}

} // namespace vb
