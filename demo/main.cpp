// CorvaneDemo: shows what the runtime library does for a program.
//     CorvaneDemo [/TRACE]
// The runtime library (Corvane) must be registered as a COM server.

#include "demo/MMain.h"
#include "platform/forms/WidgetServices.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("CorvaneDemo");
    forms::WidgetServices services;
    vb::setServices(&services);
    const int code = MMain::Run();
    vb::setServices(nullptr);
    return code;
}
