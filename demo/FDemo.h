#pragma once
// The demo's one working window. Its tabs provoke errors of every kind for
// the runtime library to handle (Error), switch the library's dialog
// options (Options, Custom), show errors in nested events (Event Layer) and
// an error raised while an object is destroyed (Advanced). Each handler
// makes exactly the library calls it demonstrates.
//
// The window is the program: unloading it ends the program.

#include "platform/forms/Form.h"
#include "platform/vb/Error.h"
#include "runtime/client/Enums.h"

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace corvane {
class Procedure;
}

class FDemo : public forms::Form {
public:
    // The window, loaded (Form_Load runs) on first use.
    static FDemo* Instance();
    // The window while it is loaded, else nullptr.
    static FDemo* Loaded();

    // Hides the window and destroys it once the running handlers are done.
    void Unload();

    // The event stack of the second cascade: nested handlers count
    // themselves in and out; the hourglass shows while any runs.
    void EventPush();
    void EventPop();
    bool CascadedEvent() const { return miEventDepth > 0; }

    // Escape presses Close; the close box closes the same way.
    void reject() override;

private:
    FDemo();
    ~FDemo() override;

    // The error-handling block of each procedure of the form: the form's
    // module name and its current context.
    corvane::Procedure Block(const char* procedure, CorvaneBoundaryType boundary,
                             CorvaneRetryType retry = cvnRetryLine);

    // Tabs, one file each.
    void BuildErrorTab(QWidget* page);
    void BuildOptionsTab(QWidget* page);
    void BuildCustomTab(QWidget* page);
    void BuildEventLayerTab(QWidget* page);
    void BuildAdvancedTab(QWidget* page);

    void Form_Load();

    // Error tab
    void cboDrive_Click();
    void cboDrive_Change();
    void txtClass_Change();
    void cmdChange_Click();
    void cmdChangeInline_Click();
    void cmdFind_Click();
    void cmdFindInline_Click();
    void cmdRaiseException_Click();
    void DoSwitchDrive();
    void DoSwitchDriveInline();
    void DoFindWindow();
    void DoFindWindowInline();
    void DoRaiseException();
    // A click handler that disables its button while `demonstration` runs.
    template <class Demonstration>
    void Demonstrate(const char* procedure, QPushButton* button, bool hourglass,
                     Demonstration&& demonstration);

    // Options and Custom tabs
    void UpdateOptionStates();
    void chkCustom_Click();
    void txtRetry_Change();
    void cmdClose_Click();
    void cmdHelp_Click();

    // Event Layer tab
    using Handler = void (FDemo::*)();
    void CallNext(QPushButton* next, Handler handler);
    template <class Work>
    void CascadeEvent(const char* procedure, QPushButton* own, bool eventStack, Work&& work);
    void Event3(const char* procedure, QPushButton* own, bool eventStack);
    void StackEvent(const char* procedure, QPushButton* own, QPushButton* next, Handler handler);
    void cmdEvent1A_Click();
    void cmdEvent2A_Click();
    void cmdEvent3A_Click();
    void ResetEventButtons();
    void cmdEvent1B_Click();
    void cmdEvent2B_Click();
    void cmdEvent3B_Click();

    // Advanced tab
    void cmdAsync_Click();
    void DoProvokeAsync();

    vb::String msContext;
    std::int16_t miEventDepth = 0;
    bool mbEventError = false;

    QTabWidget* tabDemo;
    QPushButton* cmdClose;
    QPushButton* cmdHelp;

    QComboBox* cboDrive;
    QPushButton* cmdChange;
    QPushButton* cmdChangeInline;
    QLineEdit* txtClass;
    QPushButton* cmdFind;
    QPushButton* cmdFindInline;
    QCheckBox* chkHandleExceptions;
    QPushButton* cmdRaiseException;

    QCheckBox* chkAllowRetry;
    QCheckBox* chkAutoRetry;
    QLineEdit* txtRetry;
    QCheckBox* chkMsgBox;
    QCheckBox* chkReplacement;
    QCheckBox* chkRemarks;
    QCheckBox* chkTrace;
    QCheckBox* chkCustom;

    QLineEdit* txtCustomTitle;
    std::array<QLineEdit*, 4> txtCustom{};  // 1 to 3
    std::array<QLineEdit*, 4> txtToolTip{}; // 1 to 3

    QRadioButton* optExplicit;
    QRadioButton* optCascade;
    QPushButton* cmdEvent1A;
    QPushButton* cmdEvent2A;
    QPushButton* cmdEvent3A;
    QPushButton* cmdEvent1B;
    QPushButton* cmdEvent2B;
    QPushButton* cmdEvent3B;

    QPushButton* cmdAsync;
};
