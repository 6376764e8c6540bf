// The Custom Select dialog's list of events: each event its procedures
// handle, once, in the order of a sorted list box.

#include "DialogFixture.h"
#include "addin/FSelectCustom.h"
#include "platform/forms/ListView.h"
#include "platform/vb/Ansi.h"

#include <QListWidget>
#include <string>
#include <vector>

namespace dialogtest {
namespace {

using SelectCustomTest = DialogTest;

// A sorted list box ignores letter case: the handlers of an object declared
// WithEvents, often named in lower case, stand among the others.
TEST_F(SelectCustomTest, EventsAreListedOnceInAlphabeticalOrderIgnoringCase) {
    forms::ListView procs;
    procs.AddColumn(QStringLiteral("Name"));
    procs.AddColumn(QStringLiteral("Type"));
    const char* const rows[][2] = {
        {"(declarations)", ""},        {"Form_Load", "Load"},        {"moTimer_tick", "tick"},
        {"cmdOK_Click", "Click"},      {"Count", "Property Get"},    {"Refresh", "Sub"},
        {"moData_changed", "changed"}, {"cmdCancel_Click", "Click"}, {"Total", "Function"},
    };
    for (const auto& row : rows)
        procs.SetSubItem(procs.AddItem(QString::fromLatin1(row[0])), 1,
                         QString::fromLatin1(row[1]));

    std::vector<std::string> events;
    WhenShown(QStringLiteral("FSelectCustom"), [&](QWidget& d) {
        auto* list = Child<QListWidget>(d, QStringLiteral("lstEvent"));
        for (int i = 0; i < list->count(); ++i)
            events.push_back(vb::ToAnsi(list->item(i)->text()));
        Click(d, QStringLiteral("cmdCancel"));
    });
    FSelectCustom::Display(&procs);
    EXPECT_EQ(events, (std::vector<std::string>{"changed", "Click", "Load", "tick"}));
}

} // namespace
} // namespace dialogtest
