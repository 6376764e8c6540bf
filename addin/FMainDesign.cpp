// The main window's controls as they are designed: names, fixed sizes,
// captions, colours and images, and which handler each control's events
// reach. Where the panes go is the layout's business (FMainLayout.cpp).

#include "addin/FMain.h"
#include "addin/FMainImages.h"
#include "addin/OptionFont.h"
#include "controls/Caption.h"
#include "controls/PropertyList.h"
#include "controls/Scroller.h"
#include "platform/forms/Form.h"
#include "platform/forms/Geometry.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Screen.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TreeView.h"

#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// System colours by index.
constexpr int kInactiveTitle = 3;
constexpr int kHighlight = 13;
constexpr int kInactiveTitleText = 19;
constexpr int kButtonFace = 15;

// Sets the Qt object name and hands back the same pointer, so a control is created, named and
// stored in one expression.
template <class T> T* Named(T* control, const QString& name) {
    control->setObjectName(name);
    return control;
}

// An invalid colour, as {} gives, leaves that palette role alone. The background is painted only
// when a back colour is given, so lblErrors[1], given just a text colour, stays unfilled and the
// coloured strip of lblErrors[0] beneath it shows through.
void Colours(QWidget* w, const QColor& back, const QColor& fore) {
    QPalette p = w->palette();
    if (back.isValid()) p.setColor(QPalette::Window, back);
    if (fore.isValid()) p.setColor(QPalette::WindowText, fore);
    w->setPalette(p);
    w->setAutoFillBackground(back.isValid());
}

// All three splitter bars share the tooltip and the button-face colour; the caller places each
// one, and InitialLayout moves them again.
forms::PictureBox* SplitBar(QWidget* parent, const char* name) {
    auto* bar = Named(new forms::PictureBox(parent), name);
    bar->setToolTip(QStringLiteral("Resize"));
    bar->SetBackColor(forms::SysColor(kButtonFace));
    return bar;
}

} // namespace

// Every pane is a child of picClient, which also gets mouse moves without a pressed button and has
// its events passed to this object's filter. ConnectControls comes last because it hooks up
// signals of controls that the earlier steps create.
void FMain::CreateControls() {
    picClient = Named(new QWidget(form_), "picClient");
    picClient->setMouseTracking(true);
    picClient->installEventFilter(this);
    CreateMenus();
    CreateToolbar();
    CreatePanes();
    CreateErrorsPane();
    CreateRightPane();
    CreateStatusBar();
    ConnectControls();
}

void FMain::CreatePanes() {
    lblTree = Named(new Caption(picClient), "lblTree");
    forms::Move(lblTree, 0, 390, 3000, 285);
    tvwProjects = Named(new forms::TreeView(picClient), "tvwProjects");
    lblList = Named(new Caption(picClient), "lblList");
    // 3045 is picSplit1's left, 3000, plus its width, 45: the list caption starts just right of
    // the first bar.
    forms::Move(lblList, 3045, 390, 3000, 285);
    lblListViewSurrogate = Named(new QLabel(picClient), "lblListViewSurrogate");
    Colours(lblListViewSurrogate, forms::SysColor(kButtonFace), {});

    // Projects() draws every icon afresh on each call, so it is called once here; the tree and
    // both lists get the same keys, and one key names the same picture in all three.
    const QMap<QString, QIcon> images = FMainImages::Projects();
    for (auto it = images.begin(); it != images.end(); ++it)
        tvwProjects->SetImage(it.key(), it.value());
    for (const char* name : {"lvwMods", "lvwProcs"}) {
        // The name given here also decides, at the end of the loop, which member takes the
        // pointer.
        auto* list = Named(new forms::ListView(picClient), name);
        list->SetMultiSelect(true);
        list->SetSorted(true);
        list->hide();
        for (auto it = images.begin(); it != images.end(); ++it)
            list->SetSmallImage(it.key(), it.value());
        (list->objectName() == QLatin1String("lvwMods") ? lvwMods : lvwProcs) = list;
    }

    picSplit1 = SplitBar(picClient, "picSplit1");
    forms::Move(picSplit1, 3000, 375, 45, 3000);
    picSplit2 = SplitBar(picClient, "picSplit2");
    // The upright bars stand 45 wide at 3000 and 6045, one on each side of the 3000-wide list
    // column; the level bar lies across that column at 4000.
    forms::Move(picSplit2, 6045, 375, 45, 3000);
    picSplit3 = SplitBar(picClient, "picSplit3");
    forms::Move(picSplit3, 3045, 4000, 3000, 45);
}

void FMain::CreateErrorsPane() {
    fraErrors = Named(new QFrame(picClient), "fraErrors");
    fraErrors->setFrameShape(QFrame::NoFrame);
    lblErrors[0] = Named(new QLabel(fraErrors), forms::ArrayName("lblErrors", 0));
    // lblErrors[0] is the pane's title strip; its colour is swapped between the inactive and
    // active title colours as the log loses and gains focus.
    forms::Move(lblErrors[0], 0, 0, 3000, 255);
    Colours(lblErrors[0], forms::SysColor(kInactiveTitle), {});
    lblErrors[1] = Named(new QLabel(QStringLiteral("VBIDE Errors"), fraErrors),
                         forms::ArrayName("lblErrors", 1));
    QFont title = OptionFont("MS Sans Serif", 8, true, false);
    // The fractional 8.25 points is set after the font is built with the whole size 8.
    title.setPointSizeF(8.25);
    lblErrors[1]->setFont(title);
    lblErrors[1]->setTextFormat(Qt::PlainText);
    // The label is sized to its text before Move, which here gets a position only.
    lblErrors[1]->adjustSize();
    forms::Move(lblErrors[1], 30, 30);
    Colours(lblErrors[1], {}, forms::SysColor(kInactiveTitleText));
    for (QLabel* label : lblErrors)
        label->installEventFilter(this);
    cmdHideErrors = Named(new QPushButton(fraErrors), "cmdHideErrors");
    cmdHideErrors->setIcon(QIcon(FMainImages::CloseCross()));
    cmdHideErrors->setIconSize(QSize(8, 7));
    cmdHideErrors->setToolTip(QStringLiteral("Close Errors"));
    // Clicking the close button leaves the keyboard focus where it was.
    cmdHideErrors->setFocusPolicy(Qt::NoFocus);
    forms::Move(cmdHideErrors, 2790, 30, 225, 195);
    srlErrors = Named(new Scroller(fraErrors), "srlErrors");
    // The log starts 270 below the frame's top, under the 255-high title strip; oSplit3_AfterSplit
    // keeps that offset.
    forms::Move(srlErrors, 0, 270, 3000, 1000);
}

void FMain::CreateRightPane() {
    picContainer = Named(new forms::PictureBox(picClient), "picContainer");
    tabView = Named(new forms::TabStrip(picContainer), "tabView");
    tabView->Add(0, QStringLiteral("Results"), QStringLiteral("&Results"));
    lblResults = Named(new Caption(picContainer), "lblResults");
    lblCode = Named(new Caption(picContainer), "lblCode");
    lblProperties = Named(new Caption(picContainer), "lblProperties");
    srlResults = Named(new Scroller(picContainer), "srlResults");
    txtCode = Named(new QPlainTextEdit(picContainer), "txtCode");
    txtCode->setReadOnly(true);
    txtCode->setLineWrapMode(QPlainTextEdit::NoWrap);
    prlProperties = Named(new PropertyList(picContainer), "prlProperties");
    // The Results page shows until a template file adds the others.
    for (QWidget* page :
         std::initializer_list<QWidget*>{lblCode, lblProperties, txtCode, prlProperties})
        page->hide();
}

void FMain::CreateStatusBar() {
    StatusBar1 = Named(new forms::StatusBar(picClient), "StatusBar1");
    // Panels 1 and 2 are the ones that the progress display and the path in the status bar use.
    StatusBar1->AddPanel(2145);
    StatusBar1->AddPanel(2000);
    picProgress = Named(new forms::PictureBox(picClient), "picProgress");
    picProgress->SetBackColor(forms::SysColor(kHighlight));
    // The bar starts zero wide and hidden; raise keeps it above the status bar, over panel 1,
    // where Progress widens it.
    forms::Move(picProgress, 0, 0, 0, 255);
    picProgress->hide();
    picProgress->raise();
}

// Each connection has form_ as its context, so Qt drops it when form_ is destroyed.
void FMain::ConnectControls() {
    // A window on its way out still hears its controls as they go: each
    // handler runs only while the window is loaded.
    connect(tvwProjects, &forms::TreeView::NodeClick, form_, [this](QTreeWidgetItem* node) {
        if (Loaded()) tvwProjects_NodeClick(node);
    });
    connect(lvwMods, &QTreeWidget::itemDoubleClicked, form_, [this] {
        if (Loaded()) lvwMods_DblClick();
    });
    connect(lvwMods, &forms::ListView::ColumnClick, form_, [this](int index) {
        if (Loaded()) lvwMods_ColumnClick(index);
    });
    connect(lvwProcs, &forms::ListView::ColumnClick, form_, [this](int index) {
        if (Loaded()) lvwProcs_ColumnClick(index);
    });
    connect(lvwMods, &QTreeWidget::itemSelectionChanged, form_, [this] {
        if (Loaded()) lvwMods_SelectionChanged();
    });
    connect(lvwProcs, &QTreeWidget::itemSelectionChanged, form_, [this] {
        if (Loaded()) lvwProcs_SelectionChanged();
    });
    connect(picContainer, &forms::PictureBox::Resize, form_, [this] {
        if (Loaded()) picContainer_Resize();
    });
    connect(tabView, &forms::TabStrip::Click, form_, [this] {
        if (Loaded()) tabView_Click();
    });
    connect(cmdHideErrors, &QPushButton::clicked, form_, [this] {
        if (Loaded()) cmdHideErrors_Click();
    });
    // The grid sends copies: the handler rebuilds the grid it came from.
    connect(prlProperties, &PropertyList::PropertyChange, form_,
            [this](const vb::String& Name, const vb::String& Value) {
                if (Loaded()) prlProperties_PropertyChange(Name, Value);
            });
    // The log's own text box has the focus whenever the pane has it.
    if (auto* log = srlErrors->findChild<QWidget*>(QStringLiteral("txtScroller")))
        log->installEventFilter(this);
}
