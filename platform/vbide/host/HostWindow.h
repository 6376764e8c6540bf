#pragma once
// The main window of the development-environment host: the open projects
// and their components, the code of the selected one (the active code
// pane), messages, the File menu and the command bars of the environment.

#include "platform/vbide/host/AddInHost.h"
#include "platform/vbide/model/Environment.h"

#include <QMainWindow>
#include <memory>
#include <string>
#include <vector>

class QPlainTextEdit;
class QTreeWidget;

namespace vbide {

class CommandBarView;

class HostWindow : public QMainWindow {
public:
    // `factory` creates add-ins (by default through COM).
    explicit HostWindow(Environment& vbe, AddInHost::Factory factory = {});
    ~HostWindow() override;

    // Opens a project or group; what could not be loaded goes to the messages.
    void Open(const std::filesystem::path& file);
    // Opens every argument of the command line that is not one of the
    // switches, each a whole argument in its exact case: "/TRACE", which
    // the add-ins read for themselves.
    void OpenArguments(const std::vector<std::string>& arguments);
    void Report(const QString& line);
    // Loads the add-ins registered to load at start.
    void StartAddIns();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void OpenFromDialog();
    // Writes the changed modules; false when some could not be written.
    bool Save();
    void Clicked(ModelControl& control);
    void ShowAddInManager();
    void Refresh();
    void ShowSelected();
    void ReportNewIssues();

    Environment& vbe_;
    AddInHost host_;
    QTreeWidget* tree_;
    QPlainTextEdit* code_;
    QPlainTextEdit* messages_;
    CommandBarView* bars_ = nullptr;
    ModelControl* managerItem_ = nullptr;
    size_t issuesShown_ = 0;
    bool shutDown_ = false;
};

} // namespace vbide
