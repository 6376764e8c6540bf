/*
 * Mirrors a command-bar model onto a main window, discarding and recreating all of its menus and
 * toolbars on each rebuild. A model change only marks a rebuild as pending and queues it on the
 * event loop; Guarded holds that back while an action's work runs. Before each rebuild,
 * SyncFromView writes each toolbar's dock, visibility, row and position back into the model.
 * syncing_ keeps those writes from queuing another rebuild, and building_ keeps signals from
 * toolbars being replaced from starting a sync.
 */
#include "platform/vbide/host/CommandBarView.h"

#include "platform/vb/Ansi.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <map>

namespace vbide {

namespace {

// Floating and any unlisted position map to the top dock, so a floating bar is rebuilt docked at
// the top.
Qt::ToolBarArea AreaOf(MsoBarPosition position) {
    switch (position) {
    case msoBarLeft:
        return Qt::LeftToolBarArea;
    case msoBarRight:
        return Qt::RightToolBarArea;
    case msoBarBottom:
        return Qt::BottomToolBarArea;
    default:
        return Qt::TopToolBarArea;
    }
}

MsoBarPosition PositionOf(Qt::ToolBarArea area) {
    switch (area) {
    case Qt::LeftToolBarArea:
        return msoBarLeft;
    case Qt::RightToolBarArea:
        return msoBarRight;
    case Qt::BottomToolBarArea:
        return msoBarBottom;
    default:
        return msoBarTop;
    }
}

// Face holds encoded image bytes; bytes that QImage cannot decode give an empty icon rather than
// an error.
QIcon IconOf(const vb::String& face) {
    if (face.empty()) return {};
    QImage image = QImage::fromData(reinterpret_cast<const uchar*>(face.data()),
                                    static_cast<int>(face.size()));
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

} // namespace

CommandBarView::CommandBarView(QMainWindow& window, CommandBarModel& model, ClickHandler onClick)
    : QObject(&window), window_(window), model_(model), onClick_(std::move(onClick)) {
    model_.SetChangeListener([this] { ModelChanged(); });
    Rebuild();
}

CommandBarView::~CommandBarView() {
    model_.SetChangeListener({});
}

void CommandBarView::Guarded(const std::function<void()>& f) {
    ++guards_;
    try {
        f();
    } catch (...) {
        --guards_;
        throw;
    }
    // Only the outermost Guarded call queues the rebuild that was held back, and that rebuild runs
    // after the action has returned.
    if (--guards_ == 0 && pending_) QTimer::singleShot(0, this, [this] { Rebuild(); });
}

void CommandBarView::ModelChanged() {
    // At most one rebuild is queued at a time; later changes fold into it.
    if (syncing_ || pending_) return;
    pending_ = true;
    if (guards_ == 0) QTimer::singleShot(0, this, [this] { Rebuild(); });
}

QAction* CommandBarView::ActionFor(ModelControl& control, QObject* parent) {
    QString caption = vb::ToQString(control.Caption());
    QString tip = vb::ToQString(control.TooltipText());
    // A control without a caption is labelled with its tooltip, and a control without a tooltip
    // uses its caption as the tooltip.
    auto* action = new QAction(IconOf(control.Face()), caption.isEmpty() ? tip : caption, parent);
    action->setToolTip(tip.isEmpty() ? caption : tip);
    action->setEnabled(control.Enabled());
    action->setVisible(control.Visible());
    connect(action, &QAction::triggered, this,
            [this, c = &control] { Guarded([&] { onClick_(*c); }); });
    return action;
}

void CommandBarView::FillMenu(QMenu& menu, ModelBar& bar, int depth) {
    for (ModelControl* control : bar.Live()) {
        // Beyond depth 8 a pop-up becomes a plain action, which also stops a pop-up that contains
        // itself.
        if (control->Popup() && depth < 8) {
            QMenu* sub = menu.addMenu(vb::ToQString(control->Caption()));
            FillMenu(*sub, *control->Popup(), depth + 1);
        } else {
            menu.addAction(ActionFor(*control, &menu));
        }
    }
}

void CommandBarView::SyncFromView() {
    if (building_) return;
    syncing_ = true;
    // Where a toolbar stands is known only once the window has laid it out.
    const bool placed = window_.isVisible();
    for (auto& [bar, toolbar] : toolbars_) {
        if (bar->Deleted()) continue;
        MsoBarPosition position =
            toolbar->isFloating() ? msoBarFloating : PositionOf(window_.toolBarArea(toolbar));
        // Each property is written only when it differs, so an unchanged view raises no changes in
        // the model.
        if (bar->Position() != position) bar->SetPosition(position);
        if (bar->Visible() == toolbar->isHidden()) bar->SetVisible(!toolbar->isHidden());
        // Before the window is shown, row and coordinates stay as the model has them.
        if (!placed) continue;
        bool vertical = position == msoBarLeft || position == msoBarRight;
        std::int32_t along = vertical ? toolbar->x() : toolbar->y();
        // The row is the toolbar's line in its dock, counted from the window's edge.
        std::int32_t row = 0;
        for (auto& [other, otherBar] : toolbars_)
            if (otherBar != toolbar &&
                window_.toolBarArea(otherBar) == window_.toolBarArea(toolbar) &&
                (vertical ? otherBar->x() : otherBar->y()) < along)
                ++row;
        // Example: top toolbars at y 0, 0 and 30 give the last one RowIndex 3, and both of the
        // others RowIndex 1.
        if (bar->RowIndex() != row + 1) bar->SetRowIndex(row + 1);
        if (bar->Left() != toolbar->x()) bar->SetLeft(toolbar->x());
        if (bar->Top() != toolbar->y()) bar->SetTop(toolbar->y());
    }
    syncing_ = false;
}

void CommandBarView::Rebuild() {
    // The view's state reaches the model before the toolbars are discarded, so the user's moves
    // survive the rebuild.
    pending_ = false;
    SyncFromView();
    building_ = true;
    for (QMenu* menu : menus_) {
        window_.menuBar()->removeAction(menu->menuAction());
        menu->deleteLater();
    }
    menus_.clear();
    for (auto& [bar, toolbar] : toolbars_) {
        window_.removeToolBar(toolbar);
        toolbar->deleteLater();
    }
    toolbars_.clear();

    if (ModelBar* menuBar = model_.MenuBar()) {
        for (ModelControl* control : menuBar->Live()) {
            if (!control->Popup() || !control->Visible()) continue;
            auto* menu = new QMenu(vb::ToQString(control->Caption()), window_.menuBar());
            FillMenu(*menu, *control->Popup(), 0);
            window_.menuBar()->addMenu(menu);
            menus_.push_back(menu);
        }
    }

    std::vector<ModelBar*> bars;
    for (ModelBar* bar : model_.Live())
        if (bar->Type() == msoBarTypeNormal) bars.push_back(bar);
    // Sorted by dock and then by row; stable_sort keeps the model's order within a row.
    std::stable_sort(bars.begin(), bars.end(), [](ModelBar* a, ModelBar* b) {
        return AreaOf(a->Position()) != AreaOf(b->Position())
                   ? AreaOf(a->Position()) < AreaOf(b->Position())
                   : a->RowIndex() < b->RowIndex();
    });
    std::map<Qt::ToolBarArea, std::int32_t> lastRow;
    for (ModelBar* bar : bars) {
        auto* toolbar = new QToolBar(vb::ToQString(bar->Name()), &window_);
        toolbar->setObjectName(vb::ToQString(bar->Name()));
        for (ModelControl* control : bar->Live())
            toolbar->addAction(ActionFor(*control, toolbar));
        Qt::ToolBarArea area = AreaOf(bar->Position());
        auto row = lastRow.find(area);
        // A break starts a new row when RowIndex changes within the same dock: rows 1, 1, 2 give
        // one break, placed before the third bar.
        if (row != lastRow.end() && row->second != bar->RowIndex()) window_.addToolBarBreak(area);
        lastRow[area] = bar->RowIndex();
        window_.addToolBar(area, toolbar);
        toolbar->setVisible(bar->Visible());
        toolbars_.emplace_back(bar, toolbar);
        // Floating, docking or hiding a toolbar reaches the model at once, not only at the next
        // rebuild.
        connect(toolbar, &QToolBar::topLevelChanged, this, [this] { SyncFromView(); });
        connect(toolbar, &QToolBar::visibilityChanged, this, [this] { SyncFromView(); });
    }
    building_ = false;
}

} // namespace vbide
