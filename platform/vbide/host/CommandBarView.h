#pragma once
// Draws the environment's command bars on the main window: the pop-ups of
// the model's menu bar as menus after the window's own, and each visible
// toolbar in its dock and row. The view follows every change of the model;
// where the user moves or hides a toolbar, the model follows the view.

#include "platform/vbide/model/CommandBarModel.h"

#include <QObject>
#include <functional>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

namespace vbide {

class CommandBarView : public QObject {
public:
    using ClickHandler = std::function<void(ModelControl& control)>;

    CommandBarView(QMainWindow& window, CommandBarModel& model, ClickHandler onClick);
    ~CommandBarView() override;

    // Runs `f` (an action's work) with the view left as it is until it ends:
    // nothing an action is still using is rebuilt under it.
    void Guarded(const std::function<void()>& f);

private:
    void ModelChanged();
    void Rebuild();
    void FillMenu(QMenu& menu, ModelBar& bar, int depth);
    QAction* ActionFor(ModelControl& control, QObject* parent);
    void SyncFromView();

    QMainWindow& window_;
    CommandBarModel& model_;
    ClickHandler onClick_;
    std::vector<QMenu*> menus_;
    std::vector<std::pair<ModelBar*, QToolBar*>> toolbars_;
    int guards_ = 0;
    bool pending_ = false;
    bool syncing_ = false;  // the model changes because the view did
    bool building_ = false; // the view changes because the model did
};

} // namespace vbide
