/*
 * Reports whether apartment checks run, fixed by how this file was built.
 */
#include "platform/com/Apartment.h"

namespace com {

bool ApartmentsChecked() noexcept {
#if !defined(NDEBUG) || defined(CORVANE_SANITIZED)
    return true;
#else
    return false;
#endif
}

} // namespace com
