// corvane-register-addin: registers the add-in with the development
// environment for the current user, so that it appears in the environment's
// Add-Ins menu and loads when the environment starts.

#include "addin/tools/EnvironmentRegistration.h"

#include <cstdio>

int main() {
    const win::LONG rc = addintools::RegisterWithEnvironment();
    if (rc != 0) std::fprintf(stderr, "corvane-register-addin: registry error %ld\n", long(rc));
    return rc == 0 ? 0 : 1;
}
