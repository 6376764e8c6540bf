/*
 * Builds the demo window: a tab widget whose pages the tab files' Build methods fill, plus the
 * Close and Help buttons. One instance lives in a QPointer that Qt clears when the window is
 * deleted. After Unload, Loaded returns nullptr and Instance builds a fresh window. Form_Load runs
 * last, after every tab has created its controls.
 */
#include "demo/FDemo.h"

#include "demo/Controls.h"
#include "demo/MHelp.h"
#include "platform/help/ContextHelp.h"
#include "runtime/client/ErrorBlock.h"

#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

namespace {

const char* const msModule = "frmDemo";

QPointer<FDemo>& DefaultInstance() {
    // A QPointer becomes null when its window is destroyed, so a deleted window is never handed
    // out.
    static QPointer<FDemo> instance;
    return instance;
}

} // namespace

FDemo* FDemo::Instance() {
    QPointer<FDemo>& instance = DefaultInstance();
    if (!instance) instance = new FDemo;
    return instance;
}

FDemo* FDemo::Loaded() {
    return DefaultInstance();
}

FDemo::FDemo() : forms::Form(QStringLiteral("FDemo")) {
    setWindowTitle(QStringLiteral("Corvane Demo"));
    SetClientSize(7800, 5160);
    help::SetHelpContextID(this, 9000);

    tabDemo = demo::Place(new QTabWidget(this), "tabDemo", 120, 120, 7560, 4440);
    const struct {
        const char* caption;
        void (FDemo::*build)(QWidget*);
    } tabs[] = {
        {"Error", &FDemo::BuildErrorTab},       {"Options", &FDemo::BuildOptionsTab},
        {"Custom", &FDemo::BuildCustomTab},     {"Event Layer", &FDemo::BuildEventLayerTab},
        {"Advanced", &FDemo::BuildAdvancedTab},
    };
    // Pages are added in table order; index 0, the Error tab, is selected afterwards.
    for (const auto& tab : tabs) {
        auto* page = new QWidget;
        tabDemo->addTab(page, QString::fromLatin1(tab.caption));
        (this->*tab.build)(page);
    }
    tabDemo->setCurrentIndex(0);

    cmdClose = demo::Button(this, "cmdClose", "Close", 5160, 4680, 1215);
    cmdHelp = demo::Button(this, "cmdHelp", "&Help", 6465, 4680, 1215);
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });

    CenterOnScreen();
    Form_Load();
}

FDemo::~FDemo() = default;

corvane::Procedure FDemo::Block(const char* procedure, CorvaneBoundaryType boundary,
                                CorvaneRetryType retry) {
    return corvane::Procedure(msModule, procedure, boundary, cvnSeverityNormal, retry, &msContext);
}

void FDemo::Form_Load() {
    corvane::Procedure proc = Block("Form_Load", cvnBoundaryVB);
    // Selecting the first drive emits currentIndexChanged, which enables both Change Drive buttons
    // through cboDrive_Click.
    proc.Run([&] { cboDrive->setCurrentIndex(0); });
}

void FDemo::Unload() {
    hide();
    // Deferred deletion lets the calling handler, such as Close's click, finish before the window
    // is destroyed.
    deleteLater();
}

void FDemo::reject() {
    // Escape takes the same path as a click on Close.
    cmdClose->click();
}

void FDemo::cmdClose_Click() {
    Unload();
}

void FDemo::cmdHelp_Click() {
    MHelp::ShowHelp(9000);
}
