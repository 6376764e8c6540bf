/*
 * Only the first character counts, so "C:" and "c" both succeed.
 */
#include "platform/vb/Drive.h"

namespace vb {

void ChDrive(const String& drive) {
    if (drive.empty()) return;
    if (drive[0] != 'C' && drive[0] != 'c') Raise(68);
}

} // namespace vb
