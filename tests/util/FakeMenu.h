#pragma once
// A menu-item array that remembers what was done to it, measuring captions
// at 100 twips per character.

#include "util/MenuItemArray.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

// 100 twips per character: a caption of 2700 twips holds 27 characters.
class FixedSurface : public TextSurface {
public:
    double TextWidth(const vb::String& sText) override { return 100.0 * sText.size(); }
};

class FakeMenu : public MenuItemArray {
public:
    struct Item {
        vb::String caption, tag;
        bool visible = true;
    };
    std::map<int, Item> items{{0, {}}};

    void Load(int i) override {
        ASSERT_FALSE(items.count(i)) << "item " << i << " loaded twice";
        items[i] = {};
    }
    void Caption(int i, const vb::String& s) override { items.at(i).caption = s; }
    void Visible(int i, bool b) override { items.at(i).visible = b; }
    void Tag(int i, const vb::String& s) override { items.at(i).tag = s; }
    TextSurface& Parent() override { return surface; }

    std::vector<vb::String> Shown() const {
        std::vector<vb::String> shown;
        for (const auto& [i, item] : items) {
            if (i > 0 && item.visible) shown.push_back(item.caption);
        }
        return shown;
    }

private:
    FixedSurface surface;
};
