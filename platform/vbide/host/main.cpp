// The development-environment host: opens the projects and groups named on
// its command line, loads the registered add-ins and shows the projects.
//     corvane-ide [/TRACE] [project.vbp | group.vbg]...
// Every argument but the switches is a file; the switches are for the
// add-ins, which read the command line themselves.

#include "platform/forms/WidgetServices.h"
#include "platform/vbide/host/HostWindow.h"
#include "platform/vbide/registration/AddInRegistrations.h"
#include "platform/vbide/registration/Installation.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>

namespace {

// The picture on the clipboard as PNG bytes; empty when it holds none.
vb::String ClipboardPicture() {
    QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull()) return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return vb::String(bytes.constData(), static_cast<size_t>(bytes.size()));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("corvane-ide");
    forms::WidgetServices services;
    vb::setServices(&services);

    // A store that cannot be used is reported once the add-ins are read.
    vbide::RecordInstallation();

    vbide::Environment vbe;
    vbe.Bars().SetClipboardReader(ClipboardPicture);

    vbide::HostWindow window(vbe);
    vbe.AddInsList().SetReader([&window] {
        std::vector<std::string> problems;
        auto registered = vbide::ReadAddInRegistrations(&problems);
        for (const auto& problem : problems)
            window.Report(QString::fromLocal8Bit(problem.c_str()));
        return registered;
    });
    window.OpenArguments({argv + 1, argv + argc}); // Qt's own arguments are gone
    window.show();
    window.StartAddIns();
    int result = app.exec();
    vb::setServices(nullptr);
    return result;
}
