/*
 * Implements the command bar model as two levels: the model owns bars, and each bar owns its
 * controls. Each level keeps an owning vector that only grows and a live vector of what is not
 * deleted, so a deleted object stays valid but raises through Check. Every setter ends in Changed,
 * which forwards to the model's change listener. Deleting a bar deletes its controls first;
 * deleting a pop-up control deletes the bar it opens.
 */
#include "platform/vbide/model/CommandBarModel.h"

#include "platform/vbide/source/Text.h"

#include <algorithm>

namespace vbide {

namespace {
constexpr const char* kSource = "VBIDE";
}

// --- controls ------------------------------------------------------------------

ModelControl::ModelControl(CommandBarModel& model, ModelBar& parent, MsoControlType type)
    : model_(model), parent_(parent), type_(type) {}

// Every public accessor starts here, so a deleted control raises error 5 rather than returning
// stale values.
void ModelControl::Check() const {
    if (deleted_) vb::Raise(5, kSource, "The command bar control has been deleted");
}

void ModelControl::Changed() {
    model_.Changed();
}

MsoControlType ModelControl::Type() {
    Check();
    return type_;
}

vb::String ModelControl::Caption() {
    Check();
    return caption_;
}

void ModelControl::SetCaption(const vb::String& value) {
    Check();
    caption_ = value;
    Changed();
}

vb::String ModelControl::TooltipText() {
    Check();
    return tooltip_;
}

void ModelControl::SetTooltipText(const vb::String& value) {
    Check();
    tooltip_ = value;
    Changed();
}

bool ModelControl::Visible() {
    Check();
    return visible_;
}

void ModelControl::SetVisible(bool value) {
    Check();
    visible_ = value;
    Changed();
}

bool ModelControl::Enabled() {
    Check();
    return enabled_;
}

void ModelControl::SetEnabled(bool value) {
    Check();
    enabled_ = value;
    Changed();
}

// The picture comes from the host's clipboard reader through the model; with no reader set,
// ClipboardPicture gives empty and this raises.
void ModelControl::PasteFace() {
    Check();
    vb::String picture = model_.ClipboardPicture();
    if (picture.empty()) vb::Raise(5, kSource, "The clipboard holds no picture");
    face_ = std::move(picture);
    Changed();
}

void ModelControl::SetPicture(const vb::String& picture) {
    Check();
    // An empty picture raises error 481 and leaves the old face in place.
    if (picture.empty()) vb::Raise(481, kSource);
    face_ = picture;
    Changed();
}

// Clearing sinks_ releases their references. A pop-up control takes its bar with it, and the
// parent drops the control from Live while still owning it.
void ModelControl::Delete(std::optional<bool>) {
    Check();
    deleted_ = true;
    sinks_.clear();
    if (popup_) popup_->Delete();
    parent_.RemoveControl(*this);
}

CommandBar& ModelControl::Parent() {
    Check();
    return parent_;
}

// Null raises error 91; a sink already connected is not added twice, so a single Unadvise
// disconnects it.
void ModelControl::Advise(CommandBarEventsSink* sink) {
    Check();
    if (!sink) vb::Raise(91, kSource);
    com::Ptr<CommandBarEventsSink> p(sink);
    if (std::find(sinks_.begin(), sinks_.end(), p) == sinks_.end()) sinks_.push_back(p);
}

// There is no Check here, so disconnecting works on a deleted control too; an unknown sink is
// ignored.
void ModelControl::Unadvise(CommandBarEventsSink* sink) {
    com::Ptr<CommandBarEventsSink> p(sink);
    sinks_.erase(std::remove(sinks_.begin(), sinks_.end(), p), sinks_.end());
}

bool ModelControl::Click(const std::function<void(const vb::Error&)>& failed) {
    // A deleted or disabled control calls no sink and reports the click as unhandled.
    if (deleted_ || !enabled_) return false;
    bool handled = false, cancelDefault = false;
    // A sink may disconnect itself, or others, while it is called; the copy
    // keeps each alive for its call.
    auto sinks = sinks_;
    for (auto& sink : sinks) {
        // Skips a sink that an earlier sink disconnected during this same click.
        if (std::find(sinks_.begin(), sinks_.end(), sink) == sinks_.end()) continue;
        try {
            // Each sink in turn gets the same handled and cancelDefault variables; only handled is
            // returned to the host.
            sink->Click(*this, handled, cancelDefault);
        } catch (const vb::Error& e) {
            // With no failed callback the error is dropped; either way the loop goes on to the
            // next sink.
            if (failed) failed(e);
        }
    }
    return handled;
}

// --- bars ----------------------------------------------------------------------

ModelBar::ModelBar(CommandBarModel& model, vb::String name, MsoBarType type,
                   MsoBarPosition position)
    : model_(model), name_(std::move(name)), type_(type), position_(position) {}

// As for controls, a deleted bar refuses every accessor with error 5.
void ModelBar::Check() const {
    if (deleted_) vb::Raise(5, kSource, "The command bar has been deleted");
}

void ModelBar::Changed() {
    model_.Changed();
}

vb::String ModelBar::Name() {
    Check();
    return name_;
}

MsoBarType ModelBar::Type() {
    Check();
    return type_;
}

MsoBarPosition ModelBar::Position() {
    Check();
    return position_;
}

void ModelBar::SetPosition(MsoBarPosition value) {
    Check();
    // Values outside msoBarLeft through msoBarMenuBar raise error 5; CommandBarModel::Add checks
    // the same range.
    if (value < msoBarLeft || value > msoBarMenuBar) vb::Raise(5, kSource);
    position_ = value;
    Changed();
}

std::int32_t ModelBar::RowIndex() {
    Check();
    return rowIndex_;
}

void ModelBar::SetRowIndex(std::int32_t value) {
    Check();
    rowIndex_ = value;
    Changed();
}

std::int32_t ModelBar::Left() {
    Check();
    return left_;
}

void ModelBar::SetLeft(std::int32_t value) {
    Check();
    left_ = value;
    Changed();
}

std::int32_t ModelBar::Top() {
    Check();
    return top_;
}

void ModelBar::SetTop(std::int32_t value) {
    Check();
    top_ = value;
    Changed();
}

bool ModelBar::Visible() {
    Check();
    return visible_;
}

void ModelBar::SetVisible(bool value) {
    Check();
    visible_ = value;
    Changed();
}

std::int32_t ModelBar::Protection() {
    Check();
    return protection_;
}

void ModelBar::SetProtection(std::int32_t value) {
    Check();
    protection_ = value;
    Changed();
}

// Iterates a copy of live_ because each control's Delete calls RemoveControl, which erases from
// live_. deleted_ is set only afterwards, and RemoveBar then clears the model's menu bar or
// Add-Ins pointer if this is one of them.
void ModelBar::Delete() {
    Check();
    for (auto* control : std::vector<ModelControl*>(live_))
        control->Delete();
    deleted_ = true;
    model_.RemoveBar(*this);
}

std::int32_t ModelBar::Count() {
    Check();
    return static_cast<std::int32_t>(live_.size());
}

CommandBarControl& ModelBar::Item(std::int32_t index) {
    Check();
    // Indexes are 1-based: Item(1) is live_[0], and 0 or Count()+1 raise error 9.
    if (index < 1 || index > Count()) vb::Raise(9, kSource);
    return *live_[index - 1];
}

CommandBarControl& ModelBar::Add(MsoControlType type, std::optional<std::int32_t>,
                                 std::optional<vb::String>, std::optional<std::int32_t> before,
                                 std::optional<bool>) {
    Check();
    // Only buttons and pop-ups can be added; id, parameter and temporary are accepted but not
    // used.
    if (type != msoControlButton && type != msoControlPopup) vb::Raise(5, kSource);
    // before may be Count()+1, which appends. With 3 controls, before 1 puts the new one first and
    // before 4 puts it last, while 5 raises.
    if (before && (*before < 1 || *before > Count() + 1)) vb::Raise(5, kSource);
    owned_.push_back(std::make_unique<ModelControl>(model_, *this, type));
    ModelControl* control = owned_.back().get();
    // The new control goes in front of the one now at position before, or at the end when before
    // is absent.
    live_.insert(before ? live_.begin() + (*before - 1) : live_.end(), control);
    Changed();
    return *control;
}

void ModelBar::RemoveControl(ModelControl& control) {
    // Only the live list shrinks; owned_ keeps the object, so references the caller still holds
    // stay valid.
    live_.erase(std::remove(live_.begin(), live_.end(), &control), live_.end());
    Changed();
}

// --- the collection ------------------------------------------------------------

CommandBarModel::CommandBarModel() {
    // Create bypasses Add, so these built-in bars skip the name and position checks and get no row
    // assignment.
    menuBar_ = &Create("Menu Bar", msoBarTypeMenuBar, msoBarTop);
    menuBar_->SetVisible(true);
    addInsMenu_ = &Create("Add-Ins", msoBarTypePopup, msoBarPopup);
    // The cast holds because ModelBar::Add only ever creates ModelControl objects.
    auto& item = static_cast<ModelControl&>(menuBar_->Add(msoControlPopup));
    item.SetCaption("&Add-Ins");
    // This control opens the Add-Ins bar, so deleting the control also deletes that bar.
    item.SetPopup(addInsMenu_);
}

CommandBarModel::~CommandBarModel() = default;

ModelBar& CommandBarModel::Create(vb::String name, MsoBarType type, MsoBarPosition position) {
    // owned_ keeps every bar for the model's life, while live_ is what Count and Item see.
    owned_.push_back(std::make_unique<ModelBar>(*this, std::move(name), type, position));
    live_.push_back(owned_.back().get());
    return *owned_.back();
}

std::int32_t CommandBarModel::Count() {
    return static_cast<std::int32_t>(live_.size());
}

CommandBar& CommandBarModel::Item(std::int32_t index) {
    if (index < 1 || index > Count()) vb::Raise(9, kSource);
    return *live_[index - 1];
}

CommandBar& CommandBarModel::Item(const vb::String& name) {
    // Names match ignoring case, and the first live match wins; a deleted bar is no longer found.
    for (auto* bar : live_)
        if (text::EqualsNoCase(bar->Name(), name)) return *bar;
    vb::Raise(5, kSource, "There is no command bar named '" + name + "'");
}

CommandBar& CommandBarModel::Add(const vb::String& name, std::optional<MsoBarPosition> position,
                                 std::optional<bool> menuBar, std::optional<bool>) {
    // Raises for an empty name or one a live bar already has in any case; a deleted bar's name can
    // be reused.
    if (name.empty()) vb::Raise(5, kSource);
    for (auto* bar : live_)
        if (text::EqualsNoCase(bar->Name(), name))
            vb::Raise(5, kSource, "A command bar named '" + name + "' already exists");
    // Defaults to floating; the temporary argument is ignored.
    MsoBarPosition where = position.value_or(msoBarFloating);
    if (where < msoBarLeft || where > msoBarMenuBar) vb::Raise(5, kSource);
    // A menuBar argument of true wins over the position. Otherwise the popup position makes a
    // pop-up bar, and any other position makes a normal toolbar.
    MsoBarType type = menuBar.value_or(false) ? msoBarTypeMenuBar
                      : where == msoBarPopup  ? msoBarTypePopup
                                              : msoBarTypeNormal;
    ModelBar& bar = Create(name, type, where);
    // A new toolbar takes the next free row of its dock.
    std::int32_t row = 0;
    // Bars at the same position on rows 0 and 2 give the new bar row 3, not the gap at 1; the
    // first bar at a position gets row 0.
    for (auto* other : live_)
        if (other != &bar && other->Position() == where) row = std::max(row, other->RowIndex() + 1);
    bar.SetRowIndex(row);
    Changed();
    return bar;
}

void CommandBarModel::RemoveBar(ModelBar& bar) {
    live_.erase(std::remove(live_.begin(), live_.end(), &bar), live_.end());
    // After this, MenuBar and AddInsMenu give null for a deleted built-in bar.
    if (&bar == menuBar_) menuBar_ = nullptr;
    if (&bar == addInsMenu_) addInsMenu_ = nullptr;
    Changed();
}

void CommandBarModel::Changed() const {
    // With no listener set, changes are simply not announced.
    if (onChange_) onChange_();
}

} // namespace vbide
