// Enlistor: registers the add-in with the development environment, silently
// by a switch or from its dialog (see MMain.h).

#include "platform/forms/WidgetServices.h"
#include "platform/vb/Command.h"
#include "registrar/FRegister.h"
#include "registrar/MMain.h"

#include <QApplication>
#include <QPointer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    forms::WidgetServices services;
    vb::setServices(&services);

    const int status = MMain::Main(vb::CommandArguments());
    // The program lives while the dialog is loaded.
    if (QPointer<FRegister> form = FRegister::Instance()) {
        QObject::connect(form, &QObject::destroyed, &app, &QCoreApplication::quit);
        QApplication::setQuitOnLastWindowClosed(false);
        QApplication::exec();
    }
    vb::setServices(nullptr);
    return status;
}
