// The test server library: its type library and entry points.

#include "TestObjects.h"
#include "platform/com/Server.h"

namespace comtest {

// Builds the type library on first call and keeps it. It holds the library's identifier and
// version, the Widget and Counter classes with their default interfaces and factories, Widget's
// event interface, the callback interface, the TestShape enum with its values, and an alias that
// names Widget.
const com::TypeLib& Library() {
    static const com::TypeLib lib({
        .name = "CorvaneTest",
        .libid = kLibId,
        .majorVersion = 3,
        .minorVersion = 1,
        .description = "Corvane object model test server",
        .helpFile = "Corvane.chm",
        .classes =
            {
                {.name = "Widget",
                 .clsid = kWidgetClsid,
                 .progId = kWidgetProgId,
                 .help = "A widget with events.",
                 .defaultInterface = &_Widget::Info(),
                 .events = &__Widget::Info(),
                 .create = com::FactoryOf<Widget>},
                {.name = "Counter",
                 .clsid = kCounterClsid,
                 .progId = kCounterProgId,
                 .help = "Counts.",
                 .defaultInterface = &_Counter::Info(),
                 .create = com::FactoryOf<Counter>},
            },
        .interfaces = {&_Callback::Info()},
        .enums = {{"TestShape",
                   com::Guid("{C3C0D2E8-5F0B-4C61-9A0E-52F7D8A1B3C4}"),
                   {{"tsRound", tsRound}, {"tsSquare", tsSquare}},
                   "Shapes of a widget."}},
        .aliases = {{"Widget___v0", "Widget"}},
    });
    return lib;
}

} // namespace comtest

// Declares Library and Startup as this server's entry points.
CORVANE_COM_SERVER(comtest::Library, comtest::Startup)
