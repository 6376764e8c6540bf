// The add-in as an in-process server: its type library and entry points.
// The object model runs MStartUp::Main once per load, before the first
// Connect object is created.

#include "addin/Connect.h"
#include "addin/MStartUp.h"
#include "platform/com/Server.h"

namespace {

const com::TypeLib& Library() {
    static const com::TypeLib lib({
        .name = "CorvaneRizovar",
        .libid = rizovar::kLibId,
        .majorVersion = 3,
        .minorVersion = 1,
        .description = "Corvane Rizovar",
        .helpFile = "Corvane.chm",
        .classes = {{.name = "Connect",
                     .clsid = rizovar::kConnectClsid,
                     .progId = rizovar::kConnectProgId,
                     .help = "The Corvane Rizovar add-in for the development environment.",
                     .defaultInterface = &_Connect::Info(),
                     .events = nullptr,
                     .create = com::FactoryOf<Connect>}},
        .interfaces = {},
        .enums = {},
        .aliases = {},
    });
    return lib;
}

} // namespace

CORVANE_COM_SERVER(Library, MStartUp::Main)
