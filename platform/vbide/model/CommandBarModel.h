#pragma once
// The environment's command bars: a menu bar with the "Add-Ins" pop-up and
// any toolbars add-ins create. The host draws them and reports clicks; every
// change is announced to it. Bars and controls are never freed while the
// model lives, so a deleted one only refuses further use.

#include "platform/vbide/CommandBars.h"

#include <functional>
#include <memory>
#include <vector>

namespace vbide {

class CommandBarModel;
class ModelBar;

class ModelControl final : public CommandBarControl, public CommandBarEvents {
public:
    ModelControl(CommandBarModel& model, ModelBar& parent, MsoControlType type);

    MsoControlType Type() override;
    vb::String Caption() override;
    void SetCaption(const vb::String& value) override;
    vb::String TooltipText() override;
    void SetTooltipText(const vb::String& value) override;
    bool Visible() override;
    void SetVisible(bool value) override;
    bool Enabled() override;
    void SetEnabled(bool value) override;
    void PasteFace() override;
    void SetPicture(const vb::String& picture) override;
    void Delete(std::optional<bool> temporary = std::nullopt) override;
    CommandBar& Parent() override;

    void Advise(CommandBarEventsSink* sink) override;
    void Unadvise(CommandBarEventsSink* sink) override;

    // Host side.
    bool Deleted() const { return deleted_; }
    const vb::String& Face() const { return face_; } // image file bytes; empty: none
    ModelBar* Popup() const { return popup_; }       // the bar a pop-up control opens
    void SetPopup(ModelBar* bar) { popup_ = bar; }
    // Tells every connected sink; returns whether one handled the click. An
    // error a sink raises goes to `failed` and the other sinks still hear it.
    bool Click(const std::function<void(const vb::Error&)>& failed = {});

private:
    friend class ModelBar;
    void Check() const;
    void Changed();

    CommandBarModel& model_;
    ModelBar& parent_;
    MsoControlType type_;
    vb::String caption_, tooltip_, face_;
    bool visible_ = true, enabled_ = true, deleted_ = false;
    ModelBar* popup_ = nullptr;
    std::vector<com::Ptr<CommandBarEventsSink>> sinks_;
};

class ModelBar final : public CommandBar, public CommandBarControls {
public:
    ModelBar(CommandBarModel& model, vb::String name, MsoBarType type, MsoBarPosition position);

    vb::String Name() override;
    MsoBarType Type() override;
    MsoBarPosition Position() override;
    void SetPosition(MsoBarPosition value) override;
    std::int32_t RowIndex() override;
    void SetRowIndex(std::int32_t value) override;
    std::int32_t Left() override;
    void SetLeft(std::int32_t value) override;
    std::int32_t Top() override;
    void SetTop(std::int32_t value) override;
    bool Visible() override;
    void SetVisible(bool value) override;
    std::int32_t Protection() override;
    void SetProtection(std::int32_t value) override;
    CommandBarControls& Controls() override { return *this; }
    void Delete() override;

    std::int32_t Count() override;
    CommandBarControl& Item(std::int32_t index) override;
    CommandBarControl& Add(MsoControlType type = msoControlButton,
                           std::optional<std::int32_t> id = std::nullopt,
                           std::optional<vb::String> parameter = std::nullopt,
                           std::optional<std::int32_t> before = std::nullopt,
                           std::optional<bool> temporary = std::nullopt) override;
    CommandBar& Parent() override { return *this; }

    // Host side.
    bool Deleted() const { return deleted_; }
    // The controls that are not deleted, in order.
    const std::vector<ModelControl*>& Live() const { return live_; }
    void RemoveControl(ModelControl& control);

private:
    void Check() const;
    void Changed();

    CommandBarModel& model_;
    vb::String name_;
    MsoBarType type_;
    MsoBarPosition position_;
    std::int32_t rowIndex_ = 0, left_ = 0, top_ = 0, protection_ = 0;
    bool visible_ = false, deleted_ = false;
    std::vector<std::unique_ptr<ModelControl>> owned_;
    std::vector<ModelControl*> live_;
};

class CommandBarModel final : public CommandBars {
public:
    CommandBarModel();
    ~CommandBarModel() override;

    std::int32_t Count() override;
    CommandBar& Item(std::int32_t index) override;
    CommandBar& Item(const vb::String& name) override;
    CommandBar& Add(const vb::String& name, std::optional<MsoBarPosition> position = std::nullopt,
                    std::optional<bool> menuBar = std::nullopt,
                    std::optional<bool> temporary = std::nullopt) override;

    // Host side.
    // Null once deleted.
    ModelBar* MenuBar() { return menuBar_; }
    ModelBar* AddInsMenu() { return addInsMenu_; }
    // The bars that are not deleted, in order of creation.
    const std::vector<ModelBar*>& Live() const { return live_; }
    // Called after every change to a bar or control.
    void SetChangeListener(std::function<void()> listener) { onChange_ = std::move(listener); }
    // Gives the image on the clipboard (file bytes), empty when it holds none.
    void SetClipboardReader(std::function<vb::String()> reader) { clipboard_ = std::move(reader); }

    void Changed() const;
    vb::String ClipboardPicture() const { return clipboard_ ? clipboard_() : vb::String(); }
    void RemoveBar(ModelBar& bar);

private:
    ModelBar& Create(vb::String name, MsoBarType type, MsoBarPosition position);

    std::vector<std::unique_ptr<ModelBar>> owned_;
    std::vector<ModelBar*> live_;
    ModelBar* menuBar_ = nullptr;
    ModelBar* addInsMenu_ = nullptr;
    std::function<void()> onChange_;
    std::function<vb::String()> clipboard_;
};

} // namespace vbide
