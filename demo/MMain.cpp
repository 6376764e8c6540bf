#include "demo/MMain.h"

#include "addin/kit/ClientStartUp.h"
#include "addin/kit/ErrorHandling.h"
#include "demo/CErrorClient.h"
#include "demo/FDemo.h"
#include "demo/MHelp.h"
#include "platform/help/HelpWindow.h"
#include "platform/help/HtmlHelp.h"
#include "platform/vb/App.h"
#include "platform/vb/Command.h"
#include "platform/vb/Services.h"
#include "runtime/client/ComErrorHandler.h"
#include "runtime/client/ErrorBlock.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <string>

namespace MMain {

CErrorClient* goErrorClient = nullptr;

namespace {

const char* const msModule = "MMain";
// Nothing assigns it.
const vb::String msContext;

// What goErrorHandler and goErrorClient point to. The program releases
// them itself when it ends, while the runtime library is still loaded.
clientkit::ErrorHandling<CErrorClient>& Owned() {
    return clientkit::ErrorHandling<CErrorClient>::Owned();
}

// What the project's settings give the program before any of its code runs.
void ApplyProjectSettings() {
    vb::AppObject& app = vb::App();
    app.Title = "CorvaneDemo";
    app.HelpFile = MHelp::HelpFilePath();
    app.Major = CORVANE_VERSION_MAJOR;
    app.Minor = CORVANE_VERSION_MINOR;
    app.Revision = CORVANE_VERSION_PATCH;
}

} // namespace

void ReleaseErrorHandler() {
    goErrorHandler = nullptr;
    Owned().handler.reset();
}

void ReleaseErrorHandling() {
    ReleaseErrorHandler();
    goErrorClient = nullptr;
    Owned().client.reset();
}

void Main() {
    ApplyProjectSettings();
    // The statement that fails is named in the message by its number.
    int line = 0;
    try {
        line = 1;
        clientkit::SetExceptionFilter(true);
        line = 2;
        // A handler of an earlier start goes first: it refers to the earlier client.
        ReleaseErrorHandling();
        Owned().client = std::make_unique<CErrorClient>();
        goErrorClient = Owned().client.get();
        line = 3;
        Owned().handler = corvane::CreateErrorHandler<corvane::Corvane::_CErrorHandler>(
            corvane::builds::Corvane::kCErrorHandler.ToString());
        goErrorHandler = Owned().handler.get();
        line = 4;
        corvane::IErrorHandler& handler = *goErrorHandler;
        line = 5;
        handler.SetErrorClient(goErrorClient);
        line = 6;
        handler.SetComponentName(vb::App().EXEName);
        line = 7;
        handler.SetLogPath(clientkit::LogFolder(vb::App().Path));
        line = 8;
        handler.SetDebugMode(clientkit::InIDE());
        line = 9;
        handler.SetTrace(vb::HasSwitch("/TRACE"));
        line = 10;
        handler.Initialize();
        line = 11;
        StartUp();
    } catch (...) {
        clientkit::ReportStartUpFailure(line);
    }
}

void StartUp() {
    corvane::Procedure proc(msModule, "StartUp", cvnBoundaryFirewall, cvnSeverityFatal,
                            cvnRetryLine, &msContext);
    proc.Run([] { FDemo::Instance()->ShowModeless(); });
}

int Run() {
    // The program lives while its window is loaded, whatever other windows
    // (the runtime library's trace window, the help window) stay open.
    QApplication::setQuitOnLastWindowClosed(false);
    Main();
    if (QPointer<FDemo> window = FDemo::Loaded()) {
        QEventLoop loop;
        QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // The help window, which stands on its own, ends with the program: its
    // full-text search threads must stop before the process tears down.
    delete help::CurrentHelpWindow();
    ReleaseErrorHandling();
    return 0;
}

} // namespace MMain
