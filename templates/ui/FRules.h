#pragma once
// The Rules dialog: every rule of MRules on five tabs (the defaults the
// suggestions use, the Leave or Replace precedence of current values, the
// boundary analysis, line numbering, read-only files). OK stores every
// control into its rule, writes the rules and remembers the tab; Cancel and
// the close box change nothing. Its placement and last tab are kept under
// HKCU "Software\Mirrowen\Corvane\Rizovar\FRules".

#include "platform/forms/Form.h"
#include "platform/registry/Registry.h"

#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class QtListControl;

namespace forms {
class CheckBox;
}

class FRules : public forms::Form {
public:
    // Shows the dialog modally. True when the user pressed OK: the rules
    // and the open file's default templates are then stored and in force.
    // The value tables of MRizovar must have been built. The dialog may be
    // closed from outside (it then counts as cancelled).
    static bool Display();

    FRules();
    ~FRules() override;

private:
    void Build();
    void FillControls();
    void StoreControls();
    void ShowTab(int tab);
    void EnableModuleValues();
    void EnableProcedureValues();
    void EnableDefaultBoundary();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void LineUpPages();

    QTabBar* tabOption = nullptr;
    std::array<QWidget*, 6> fraOption{}; // pages 1 to 5
    QComboBox* cboModTemplate = nullptr;
    QComboBox* cboModSeverity = nullptr;
    QComboBox* cboModRetry = nullptr;
    QLabel* lblModSeverity = nullptr;
    QLabel* lblModRetry = nullptr;
    QComboBox* cboProcTemplate = nullptr;
    QComboBox* cboSeverity = nullptr;
    QComboBox* cboRetry = nullptr;
    QComboBox* cboTrace = nullptr;
    QLabel* lblSeverity = nullptr;
    QLabel* lblRetry = nullptr;
    QLabel* lblTrace = nullptr;
    std::array<QRadioButton*, 2> optTemplatePrecedence{};
    std::array<QRadioButton*, 2> optSeverityPrecedence{};
    std::array<QRadioButton*, 2> optRetryPrecedence{};
    std::array<QRadioButton*, 2> optTracePrecedence{};
    forms::CheckBox* chkBoundaryExpert = nullptr;
    QComboBox* cboBoundary = nullptr;
    QLabel* lblBoundary = nullptr;
    forms::CheckBox* chkFirewall = nullptr;
    forms::CheckBox* chkBoundary = nullptr;
    std::array<QRadioButton*, 3> optAction{};
    std::array<QRadioButton*, 3> optWhat{};
    QLineEdit* txtWhatLines = nullptr;
    forms::CheckBox* chkSkipData = nullptr;
    forms::CheckBox* chkSkipEnd = nullptr;
    forms::CheckBox* chkSkipShort = nullptr;
    QLineEdit* txtSkipShort = nullptr;
    forms::CheckBox* chkSkipReadOnly = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

    // The list controls the value tables fill.
    std::unique_ptr<QtListControl> lstModTemplate_, lstModSeverity_, lstModRetry_, lstProcTemplate_,
        lstSeverity_, lstRetry_, lstTrace_, lstBoundary_;

    bool mbOK = false;
    bool mbLoaded = false;
    win::HKEY mhKey = 0;
    std::int32_t mlLineNumberAction = 0;
    std::int32_t mlLineNumberWhat = 0;
};
