#include "addin/MStartUp.h"

#include "addin/CErrorClient.h"
#include "addin/MOptions.h"
#include "addin/kit/ClientStartUp.h"
#include "addin/kit/ErrorHandling.h"
#include "engine/MRizovar.h"
#include "platform/vb/Ansi.h"
#include "platform/vb/App.h"
#include "platform/vb/Command.h"
#include "platform/vb/Services.h"
#include "runtime/client/ComErrorHandler.h"
#include "runtime/client/ErrorBlock.h"
#include "templates/MRules.h"
#include "util/ui/MXHTMLHelp.h"

#include <string>

namespace MStartUp {

CErrorClient* goErrorClient = nullptr;
bool gbErrorHandlingReady = false;
Connect* goConnect = nullptr;

namespace {

const char* const msModule = "MStartUp";
const char* const msContext = "";
const char* const msComponentName = "CorvaneRizovar";

// What goErrorHandler and goErrorClient point to (a loaded add-in stays loaded
// for the rest of the process).
clientkit::ErrorHandling<CErrorClient>& Owned() {
    return clientkit::ErrorHandling<CErrorClient>::Owned();
}

} // namespace

void Main() {
    // The statement that fails is named in the message by its number.
    int line = 0;
    try {
        gbErrorHandlingReady = false;
        vb::App().Major = CORVANE_VERSION_MAJOR;
        vb::App().Minor = CORVANE_VERSION_MINOR;
        vb::App().Revision = CORVANE_VERSION_PATCH;
        // The version information the About box shows.
        vb::App().FileDescription = "Corvane Rizovar " + std::to_string(CORVANE_VERSION_MAJOR) +
                                    "." + std::to_string(CORVANE_VERSION_MINOR);
        vb::App().LegalCopyright = "Copyright \xA9 Mirrowen. All rights reserved.";

        line = 1;
        clientkit::SetExceptionFilter(true);
        line = 2;
        // A handler of an earlier set-up goes first: it refers to the earlier client.
        goErrorHandler = nullptr;
        Owned().handler.reset();
        Owned().client = std::make_unique<CErrorClient>();
        goErrorClient = Owned().client.get();
        line = 3;
        Owned().handler = corvane::CreateErrorHandler<corvane::CorvaneA::_CErrorHandler>(
            corvane::builds::CorvaneA::kCErrorHandler.ToString());
        goErrorHandler = Owned().handler.get();
        line = 4;
        goErrorHandler->SetErrorClient(goErrorClient);
        line = 5;
        goErrorHandler->SetComponentName(msComponentName);
        line = 6;
        goErrorHandler->SetLogPath(clientkit::LogFolder(vb::App().Path));
        line = 7;
        goErrorHandler->SetDebugMode(clientkit::InIDE());
        line = 8;
        goErrorHandler->SetTrace(vb::HasSwitch("/TRACE"));
        line = 9;
        goErrorHandler->Initialize();
        line = 10;
        gbErrorHandlingReady = true;
        line = 11;
        StartUp();
    } catch (...) {
        clientkit::ReportStartUpFailure(line);
    }
}

void StartUp() {
    corvane::Procedure proc(msModule, "StartUp", cvnBoundaryFirewall, cvnSeverityNormal,
                            cvnRetryLine, msContext);
    // Each step has an error block of its own: a step that fails, whatever
    // the user answers, never keeps the later ones from running.
    const auto step = [](auto&& body) {
        corvane::Procedure stepProc(msModule, "StartUp", cvnBoundaryFirewall, cvnSeverityNormal,
                                    cvnRetryLine, msContext, false);
        stepProc.Run(body);
    };
    proc.Run([&] {
        step([] { MRizovar::Initialize(); });
        step([] { MRules::Initialize(); });
        step([] { MOptions::Initialize(); });
        step([] { MXHTMLHelp::HelpFile(vb::App().Path + "/" + clientkit::kHelpFile); });
        step([] { vb::App().HelpFile = MXHTMLHelp::HelpFile(); });
    });
}

} // namespace MStartUp
