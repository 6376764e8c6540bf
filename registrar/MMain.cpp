/*
 * Starts the program. Main sets up error handling, then runs StartUp; anything thrown by either is
 * caught there, shown in a critical message box and turned into exit status 1. Owned() holds the
 * client and handler, while goErrorClient and goErrorHandler are plain pointers to them. A silent
 * switch makes StartUp register and return, and without one it sets up the help file and opens the
 * dialog.
 */
#include "registrar/MMain.h"

#include "addin/kit/ClientStartUp.h"
#include "addin/kit/ErrorHandling.h"
#include "platform/vb/App.h"
#include "platform/vb/Command.h"
#include "platform/vb/Services.h"
#include "registrar/CErrorClient.h"
#include "registrar/FRegister.h"
#include "registrar/MRegister.h"
#include "runtime/client/CaughtError.h"
#include "runtime/client/ComErrorHandler.h"
#include "runtime/client/ErrorBlock.h"
#include "util/ui/MXHTMLHelp.h"

#include <string>

namespace MMain {

CErrorClient* goErrorClient = nullptr;

namespace {

const char* const msModule = "modMain";
const char* const msContext = "";

// What goErrorHandler and goErrorClient point to.
clientkit::ErrorHandling<CErrorClient>& Owned() {
    return clientkit::ErrorHandling<CErrorClient>::Owned();
}

} // namespace

void InitializeErrorHandling(const std::vector<vb::String>& Arguments) {
    vb::App().Major = CORVANE_VERSION_MAJOR;
    vb::App().Minor = CORVANE_VERSION_MINOR;
    vb::App().Revision = CORVANE_VERSION_PATCH;
    clientkit::SetExceptionFilter(true);
    // StartUp alone writes trace lines, not the shared code it calls.
    corvane::Procedure::SetTracedByDefault(false);
    // A handler of an earlier set-up goes first: it refers to the earlier client.
    goErrorHandler = nullptr;
    Owned().handler.reset();
    // Owned() keeps the client; goErrorClient only borrows it and stays valid as long as
    // Owned().client holds it.
    Owned().client = std::make_unique<CErrorClient>();
    goErrorClient = Owned().client.get();
    Owned().handler = corvane::CreateErrorHandler<corvane::Corvane::_CErrorHandler>(
        corvane::builds::Corvane::kCErrorHandler.ToString());
    goErrorHandler = Owned().handler.get();
    // Every setting is made before Initialize, the last call.
    goErrorHandler->SetErrorClient(goErrorClient);
    goErrorHandler->SetComponentName(vb::App().EXEName);
    goErrorHandler->SetLogPath(clientkit::LogFolder(vb::App().Path));
    goErrorHandler->SetDebugMode(clientkit::InIDE());
    // Only the exact argument "/TRACE" turns tracing on.
    goErrorHandler->SetTrace(vb::HasSwitch(Arguments, "/TRACE"));
    goErrorHandler->Initialize();
}

int Main(const std::vector<vb::String>& Arguments) {
    try {
        InitializeErrorHandling(Arguments);
        return StartUp(Arguments);
    } catch (...) {
        // Whatever was thrown is turned into an error object whose number, source and description
        // the message shows.
        const vb::ErrObject err = corvane::CaughtError();
        vb::MsgBox("Failed to Initialize Corvane Livefault Handling\r\n\r\nError=" +
                       std::to_string(err.Number) + "\r\nSource=" + err.Source +
                       "\r\nDescription=" + err.Description,
                   vb::vbCritical);
        return 1;
    }
}

int StartUp(const std::vector<vb::String>& Arguments) {
    int status = 0;
    corvane::Procedure proc(msModule, "StartUp", cvnBoundaryFirewall, cvnSeverityFatal,
                            cvnRetryLine, msContext, true);
    proc.Run([&] {
        // "/vb5" goes first: with both switches the INI method serves both versions.
        if (vb::HasSwitch(Arguments, "/vb5") || vb::HasSwitch(Arguments, "/vb6")) {
            // Stays 1 unless the registration completes.
            status = 1;
            proc.Unit([&] {
                const bool bRegistered = vb::HasSwitch(Arguments, "/vb5")
                                             ? MRegister::RegisterVB5()
                                             : MRegister::RegisterVB6();
                // A failed registration is reported inside RegisterVB5 or RegisterVB6, which
                // returns false, so the status stays 1.
                if (bRegistered) status = 0;
            });
            // A silent run sets no help file and opens no dialog.
            return;
        }
        proc.Unit([] { MXHTMLHelp::HelpFile(vb::App().Path + "/" + clientkit::kHelpFile); });
        // The application's help file is the path MXHTMLHelp holds after the step above.
        proc.Unit([] { vb::App().HelpFile = MXHTMLHelp::HelpFile(); });
        proc.Unit([] { FRegister::Display(); });
    });
    // With the dialog the status is 0 at once; registrations made from the dialog do not change
    // it.
    return status;
}

} // namespace MMain
