// The end-application choice inside the add-in: the add-in ends its work
// while the environment runs on, and no window goes while one of its own
// handlers still runs.

#include "AddInFixture.h"

#include <QPointer>
#include <QPushButton>

namespace addintest {
namespace {

const char* const kCaption = "Corvane Rizovar...";

class EndApplicationTest : public AddInTest {};

TEST_F(EndApplicationTest, FromInsideADialogsHandlerOverTheMainWindow) {
    ASSERT_EQ(ConnectIn(vbide::ext_cm_Startup), com::S_OK);
    services.answer(vb::vbAbort);                // end the application
    (new forms::Form("FAbout"))->ShowModeless(); // a window nobody else owns

    bool dialogHiddenInHandler = false, handlerFinished = false, mainHidden = false;
    // A dialog of the add-in shown as every Display shows one: it owns the
    // dialog through a guarded pointer.
    auto showDialog = [&] {
        QPointer<forms::Form> dialog = new forms::Form("FRules");
        auto* ok = new QPushButton("OK", dialog);
        QObject::connect(ok, &QPushButton::clicked, dialog, [&, form = dialog.data()] {
            corvane::Procedure proc("FRules", "cmdOK_Click", cvnBoundaryVB);
            proc.Run([] { vb::Raise(53, "FRules"); });
            // Still inside the dialog's own handler: the dialog must exist.
            dialogHiddenInHandler = !form->isVisible();
            form->setWindowTitle("after the end");
            handlerFinished = true;
        });
        QTimer::singleShot(0, ok, &QPushButton::click);
        dialog->ShowModal();
        delete dialog.data();
        mainHidden = !FindForm("FMain")->isVisible();
    };
    WhenShown(showDialog);
    MenuItems(kCaption)[0]->Click(); // returns once the main window is hidden

    EXPECT_TRUE(handlerFinished);
    EXPECT_TRUE(dialogHiddenInHandler);
    EXPECT_TRUE(mainHidden);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FindForm("FRules"), nullptr);
    EXPECT_EQ(FindForm("FAbout"), nullptr);
    ASSERT_NE(FindForm("FMain"), nullptr); // hidden but loaded
    EXPECT_FALSE(MStartUp::gbErrorHandlingReady);
    EXPECT_TRUE(goErrorHandler->Silent());
    EXPECT_TRUE(MenuItems(kCaption).empty());
    EXPECT_TRUE(Toolbars("Corvane").empty());
    EXPECT_NE(Log().find("Corvane Application End"), std::string::npos) << Log();

    // Disconnecting still works, stores no placement and unloads the window.
    ASSERT_EQ(Disconnect(), com::S_OK);
    EXPECT_EQ(StoredPlacement("Position"), -99);
    EXPECT_EQ(FindForm("FMain"), nullptr);
    EXPECT_EQ(services.boxes().size(), 1u);
}

TEST_F(EndApplicationTest, BeforeTheMainWindowWasOpenedTheMenusGoToo) {
    ASSERT_EQ(ConnectIn(vbide::ext_cm_Startup), com::S_OK);
    MStartUp::goErrorClient->EndApplication();
    EXPECT_FALSE(MStartUp::gbErrorHandlingReady);
    EXPECT_TRUE(MenuItems(kCaption).empty());
    EXPECT_TRUE(Toolbars("Corvane").empty());
    EXPECT_EQ(Disconnect(), com::S_OK);
}

} // namespace
} // namespace addintest
