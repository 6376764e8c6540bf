#pragma once
// A menu-item control array on Qt: item 0 is an action the window placed in
// its menu; Load creates item n as a new action named like the array
// ("mnuFileRecent(3)") and places it after the items with lower numbers.
// A caption of "-" makes an item a separator line. The window connects to
// each action's triggered signal and reads the item's tag.

#include "util/MenuItemArray.h"
#include "util/ui/WidgetSurface.h"

#include <QString>
#include <map>

class QAction;
class QMenu;

class QtMenuItemArray : public MenuItemArray {
public:
    // `pItem0` stands in `pMenu`; `pOwner` is the window, whose font
    // measures captions.
    QtMenuItemArray(QMenu* pMenu, QAction* pItem0, QWidget* pOwner);

    void Load(int iIndex) override;
    void Caption(int iIndex, const vb::String& sCaption) override;
    void Visible(int iIndex, bool bVisible) override;
    void Tag(int iIndex, const vb::String& sTag) override;
    TextSurface& Parent() override { return surface_; }

    QAction* Item(int iIndex) const;
    vb::String Tag(int iIndex) const;

private:
    QMenu* menu_;
    QString base_;
    std::map<int, QAction*> items_;
    std::map<int, vb::String> tags_;
    WidgetSurface surface_;
};
