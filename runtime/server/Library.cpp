// One build of the runtime library as an in-process server; CORVANE_BUILD
// names the build (CorvaneA, Corvane, Corvane5A or Corvane5).

#include "platform/com/Server.h"
#include "runtime/client/ComCorvane.h"
#include "runtime/client/ComCorvaneA.h"
#include "runtime/server/TypeLibrary.h"
#include "runtime/ui/QtErrorWindows.h"

namespace {

using Build = corvane::builds::CORVANE_BUILD;
using Interface = corvane::CORVANE_BUILD::_CErrorHandler;

const com::TypeLib& Library() {
    return corvane::server::TypeLibrary<Build, Interface>();
}

// Before the first handler: its error dialog and trace window are the Qt ones,
// and the dialog's About box describes this build.
void Startup() {
    static corvane::QtErrorWindows windows(
        {Build::kDescription, "Copyright \xA9 Mirrowen. All rights reserved."});
    corvane::SetErrorWindowFactory(&windows);
}

} // namespace

CORVANE_COM_SERVER(Library, Startup)
