/*
 * Builds the host's main window from a project tree, a read-only view of the selected component's
 * code, a message log, a File menu and the model's command bars. AddInHost reports into the log.
 * The Add-In Manager button is added to the model before CommandBarView first draws the bars.
 * Refresh rebuilds the tree after anything that may change projects, and ShowSelected makes the
 * selected module's code pane the active one. Add-ins are shut down on an accepted close, or
 * otherwise in the destructor.
 */
#include "platform/vbide/host/HostWindow.h"

#include "platform/forms/Placement.h"
#include "platform/vb/Ansi.h"
#include "platform/vb/Services.h"
#include "platform/vbide/host/AddInManagerDialog.h"
#include "platform/vbide/host/CommandBarView.h"
#include "platform/vbide/model/FileMessage.h"
#include "platform/vbide/model/PathResolver.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHeaderView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeWidget>
#include <algorithm>
#include <iterator>

namespace vbide {

namespace {

// An unlisted component type gets an empty caption in the Type column.
const char* TypeCaption(vbext_ComponentType type) {
    switch (type) {
    case vbext_ct_StdModule:
        return "Module";
    case vbext_ct_ClassModule:
        return "Class";
    case vbext_ct_MSForm:
        return "Microsoft Form";
    case vbext_ct_ResFile:
        return "Resource File";
    case vbext_ct_VBForm:
        return "Form";
    case vbext_ct_VBMDIForm:
        return "MDI Form";
    case vbext_ct_PropPage:
        return "Property Page";
    case vbext_ct_UserControl:
        return "User Control";
    case vbext_ct_DocObject:
        return "User Document";
    case vbext_ct_RelatedDocument:
        return "Related Document";
    case vbext_ct_ActiveXDesigner:
        return "Designer";
    }
    return "";
}

QString FromPath(const std::filesystem::path& path) {
    return vb::ToQString(AnsiPath(path));
}

// Component rows keep their component's address in this role of column 0. Project rows keep none,
// which ShowSelected reads as no component.
constexpr int kComponentRole = Qt::UserRole;

} // namespace

HostWindow::HostWindow(Environment& vbe, AddInHost::Factory factory)
    : vbe_(vbe),
      host_(
          vbe, [this](const vb::String& m) { Report(vb::ToQString(m)); }, std::move(factory)),
      tree_(new QTreeWidget), code_(new QPlainTextEdit), messages_(new QPlainTextEdit) {
    setObjectName("VBEHost");
    setWindowTitle("Corvane development environment");

    tree_->setObjectName("Projects");
    code_->setObjectName("Code");
    messages_->setObjectName("Messages");
    tree_->setColumnCount(2);
    tree_->setHeaderLabels({"Project", "Type"});
    tree_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    code_->setReadOnly(true);
    code_->setLineWrapMode(QPlainTextEdit::NoWrap);
    code_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    messages_->setReadOnly(true);
    // Past 2000 lines, the oldest lines drop off the top of the log.
    messages_->setMaximumBlockCount(2000);
    messages_->setPlaceholderText(
        "Messages: what could not be loaded or saved, and add-ins that failed.");

    auto* top = new QSplitter(Qt::Horizontal);
    top->addWidget(tree_);
    top->addWidget(code_);
    top->setStretchFactor(1, 3);
    auto* all = new QSplitter(Qt::Vertical);
    all->addWidget(top);
    all->addWidget(messages_);
    all->setStretchFactor(0, 4);
    all->setSizes({540, 110});
    setCentralWidget(all);
    // Creates the status bar now, where Save shows its result.
    statusBar();
    resize(1000, 700);
    // At a large font size the design is larger than the screen.
    forms::FitOnWorkArea(this);

    connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { ShowSelected(); });

    BuildMenus();
    // With no add-ins menu there is no button, and managerItem_ stays null.
    if (ModelBar* addIns = vbe_.Bars().AddInsMenu()) {
        managerItem_ = &static_cast<ModelControl&>(addIns->Add(msoControlButton));
        managerItem_->SetCaption("&Add-In Manager...");
    }
    // Parented to this window through QObject, so the window deletes it.
    bars_ = new CommandBarView(*this, vbe_.Bars(), [this](ModelControl& c) { Clicked(c); });
}

HostWindow::~HostWindow() {
    // Skipped when an accepted close has already shut the add-ins down, so they are not told
    // twice.
    if (!shutDown_) host_.ShutDown();
    vbe_.SetActiveCodePane(nullptr);
}

void HostWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    file->addAction("&Open Project...", QKeySequence::Open, this, [this] { OpenFromDialog(); });
    file->addAction("&Save Changed Modules", QKeySequence::Save, this, [this] { Save(); });
    file->addSeparator();
    file->addAction("E&xit", QKeySequence::Quit, this, [this] { close(); });
}

void HostWindow::Report(const QString& line) {
    messages_->appendPlainText(line);
}

void HostWindow::ReportNewIssues() {
    const auto& issues = vbe_.LoadIssues();
    // issuesShown_ counts the issues already logged: with 3 shown and 5 recorded, only issues 3
    // and 4 are reported.
    for (; issuesShown_ < issues.size(); ++issuesShown_) {
        const LoadIssue& issue = issues[issuesShown_];
        Report(vb::ToQString(AboutFile(issue.message, issue.file, issue.line)));
    }
}

void HostWindow::Open(const std::filesystem::path& file) {
    vbe_.Open(file);
    ReportNewIssues();
    Refresh();
}

void HostWindow::OpenArguments(const std::vector<std::string>& arguments) {
    constexpr std::string_view kSwitches[] = {"/TRACE"};
    // Only an exact match of the whole argument counts as a switch, so '/trace' is opened as a
    // file.
    for (const std::string& argument : arguments)
        if (std::find(std::begin(kSwitches), std::end(kSwitches), argument) == std::end(kSwitches))
            Open(argument);
}

void HostWindow::OpenFromDialog() {
    QString file = QFileDialog::getOpenFileName(this, "Open Project", {},
                                                "Projects and groups (*.vbp *.vbg);;All files (*)");
    // encodeName turns the chosen name into the file system's local 8-bit encoding for the path.
    if (!file.isEmpty()) Open(std::filesystem::path(QFile::encodeName(file).toStdString()));
}

void HostWindow::StartAddIns() {
    // Command bars that add-ins change while starting are rebuilt only once StartUp returns.
    bars_->Guarded([this] { host_.StartUp(); });
}

bool HostWindow::Save() {
    auto failures = vbe_.SaveChanges();
    std::size_t notSaved = 0;
    for (const auto& f : failures) {
        Report(vb::ToQString(f.message));
        // A failure whose module was still written only adds a message; it does not count as
        // unsaved.
        if (!f.written) ++notSaved;
    }
    Refresh();
    // The result is true whenever every module was written, even with messages, so closeEvent goes
    // on closing.
    if (notSaved == 0) {
        statusBar()->showMessage("Saved.", 3000);
        // Shown before the window may close, so that it is read.
        if (!failures.empty()) vb::MsgBox("Saved; the messages below say more.", vb::vbInformation);
        return true;
    }
    vb::MsgBox(std::to_string(notSaved) +
                   " module(s) could not be saved; the messages below say why.",
               vb::vbExclamation);
    return false;
}

void HostWindow::Clicked(ModelControl& control) {
    // The manager button opens the dialog here. Other controls are clicked through the model, and
    // an add-in's error goes to the log.
    if (&control == managerItem_) {
        ShowAddInManager();
    } else {
        control.Click([this](const vb::Error& e) {
            Report("An add-in failed on a click: " + vb::ToQString(e.err().Description));
        });
    }
    Refresh();
}

void HostWindow::ShowAddInManager() {
    AddInManagerDialog dialog(vbe_.Addins(), this);
    dialog.exec();
}

void HostWindow::Refresh() {
    // Projects may have been added; names and changed marks may differ.
    auto* current = tree_->currentItem();
    // Keeping the selected component's address lets the same component be selected again in the
    // rebuilt tree.
    void* selected = current ? current->data(0, kComponentRole).value<void*>() : nullptr;
    // Blocking signals keeps the rebuild from calling ShowSelected at each step; it is called once
    // at the end instead.
    QSignalBlocker block(tree_);
    tree_->clear();
    QTreeWidgetItem* reselect = nullptr;
    for (const auto& project : vbe_.Projects()) {
        auto* node = new QTreeWidgetItem(
            tree_, {vb::ToQString(project->Name()), FromPath(project->Path().filename())});
        for (const auto& component : project->Components()) {
            QString name = vb::ToQString(component->Name());
            // A trailing ' *' marks a component with unsaved changes.
            if (component->IsDirty()) name += " *";
            auto* child = new QTreeWidgetItem(node, {name, TypeCaption(component->Type())});
            child->setData(0, kComponentRole, QVariant::fromValue<void*>(component.get()));
            child->setToolTip(0, FromPath(component->Path()));
            if (component.get() == selected) reselect = child;
        }
        node->setExpanded(true);
    }
    if (reselect) tree_->setCurrentItem(reselect);
    ShowSelected();
}

void HostWindow::ShowSelected() {
    auto* item = tree_->currentItem();
    auto* component =
        item ? static_cast<SourceComponent*>(item->data(0, kComponentRole).value<void*>())
             : nullptr;
    if (!component) {
        code_->clear();
        vbe_.SetActiveCodePane(nullptr);
        return;
    }
    try {
        CodeModule& module = component->CodeModule();
        int lines = module.CountOfLines();
        // An empty module gets empty text without calling Lines. CRLF becomes LF so that the
        // comparison below sees the text as it is shown.
        QString text = vb::ToQString(lines > 0 ? module.Lines(1, lines) : vb::String());
        text.replace("\r\n", "\n");
        // Setting the text only when it changed leaves an unchanged module where the reader had
        // it.
        if (code_->toPlainText() != text) code_->setPlainText(text);
        vbe_.SetActiveCodePane(&module.CodePane());
    } catch (const vb::Error& e) {
        // A module that cannot be read shows its error text instead, and no code pane is active.
        code_->setPlainText(vb::ToQString(e.err().Description));
        vbe_.SetActiveCodePane(nullptr);
    }
}

void HostWindow::closeEvent(QCloseEvent* event) {
    if (vbe_.HasUnsavedChanges()) {
        auto answer =
            vb::MsgBox("Save the changes to the modules?", vb::vbYesNoCancel | vb::vbQuestion);
        // Cancel keeps the window open. So does Yes, when some module failed to save and the user
        // does not confirm the exit, whose default answer is No.
        if (answer == vb::vbCancel ||
            (answer == vb::vbYes && !Save() &&
             vb::MsgBox("Exit without the modules that could not be saved?",
                        vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2) != vb::vbYes)) {
            event->ignore();
            return;
        }
    }
    // shutDown_ stops the destructor from shutting the add-ins down a second time.
    bars_->Guarded([this] { host_.ShutDown(); });
    shutDown_ = true;
    event->accept();
}

} // namespace vbide
