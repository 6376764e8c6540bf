#pragma once
// The development environment's menus and toolbars, and the click events of
// their controls. Every member may raise vb::Error; a member of a deleted bar
// or control fails. Collection indexes count from 1.

#include "platform/com/Unknown.h"
#include "platform/vb/Error.h"

#include <cstdint>
#include <optional>

namespace vbide {

class CommandBar;
class CommandBarControls;

enum MsoControlType : std::int32_t {
    msoControlButton = 1,
    msoControlPopup = 10,
};

enum MsoBarPosition : std::int32_t {
    msoBarLeft = 0,
    msoBarTop = 1,
    msoBarRight = 2,
    msoBarBottom = 3,
    msoBarFloating = 4,
    msoBarPopup = 5,
    msoBarMenuBar = 6,
};

enum MsoBarType : std::int32_t {
    msoBarTypeNormal = 0,
    msoBarTypeMenuBar = 1,
    msoBarTypePopup = 2,
};

// Bits of a bar's Protection.
enum MsoBarProtection : std::int32_t {
    msoBarNoProtection = 0,
    msoBarNoCustomize = 1,
    msoBarNoResize = 2,
    msoBarNoMove = 4,
    msoBarNoChangeVisible = 8,
    msoBarNoChangeDock = 16,
};

class CommandBarControl {
public:
    virtual ~CommandBarControl() = default;
    virtual MsoControlType Type() = 0;
    virtual vb::String Caption() = 0;
    virtual void SetCaption(const vb::String& value) = 0;
    virtual vb::String TooltipText() = 0;
    virtual void SetTooltipText(const vb::String& value) = 0;
    virtual bool Visible() = 0;
    virtual void SetVisible(bool value) = 0;
    virtual bool Enabled() = 0;
    virtual void SetEnabled(bool value) = 0;
    // Takes the picture on the clipboard as the control's face.
    virtual void PasteFace() = 0;
    // Sets the face from an image's file bytes directly, leaving the
    // clipboard alone; an empty picture fails (481).
    virtual void SetPicture(const vb::String& picture) = 0;
    virtual void Delete(std::optional<bool> temporary = std::nullopt) = 0;
    virtual CommandBar& Parent() = 0;
};

class CommandBarControls {
public:
    virtual ~CommandBarControls() = default;
    virtual std::int32_t Count() = 0;
    virtual CommandBarControl& Item(std::int32_t index) = 0;
    // Appends a control, or puts it before the control at `before`.
    virtual CommandBarControl& Add(MsoControlType type = msoControlButton,
                                   std::optional<std::int32_t> id = std::nullopt,
                                   std::optional<vb::String> parameter = std::nullopt,
                                   std::optional<std::int32_t> before = std::nullopt,
                                   std::optional<bool> temporary = std::nullopt) = 0;
    virtual CommandBar& Parent() = 0;
};

class CommandBar {
public:
    virtual ~CommandBar() = default;
    virtual vb::String Name() = 0;
    virtual MsoBarType Type() = 0;
    virtual MsoBarPosition Position() = 0;
    virtual void SetPosition(MsoBarPosition value) = 0;
    virtual std::int32_t RowIndex() = 0;
    virtual void SetRowIndex(std::int32_t value) = 0;
    virtual std::int32_t Left() = 0;
    virtual void SetLeft(std::int32_t value) = 0;
    virtual std::int32_t Top() = 0;
    virtual void SetTop(std::int32_t value) = 0;
    virtual bool Visible() = 0;
    virtual void SetVisible(bool value) = 0;
    virtual std::int32_t Protection() = 0;
    virtual void SetProtection(std::int32_t value) = 0;
    virtual CommandBarControls& Controls() = 0;
    virtual void Delete() = 0;
};

// Bars by 1-based index or by name (ignoring case); an unknown name fails
// with error 5.
class CommandBars {
public:
    virtual ~CommandBars() = default;
    virtual std::int32_t Count() = 0;
    virtual CommandBar& Item(std::int32_t index) = 0;
    virtual CommandBar& Item(const vb::String& name) = 0;
    virtual CommandBar& Add(const vb::String& name,
                            std::optional<MsoBarPosition> position = std::nullopt,
                            std::optional<bool> menuBar = std::nullopt,
                            std::optional<bool> temporary = std::nullopt) = 0;
};

// Receives the clicks of one control; an add-in's object, which the control
// holds a reference to while it is connected. An error it raises ends that
// click.
class CommandBarEventsSink : public com::IUnknown {
public:
    static constexpr com::IID iid = com::Guid("{34D76B63-1EEC-444C-947B-47677C26AB69}");

    virtual void Click(CommandBarControl& control, bool& handled, bool& cancelDefault) = 0;

protected:
    ~CommandBarEventsSink() = default;
};

// The click-event source of one control; sinks connect and disconnect here.
class CommandBarEvents {
public:
    virtual ~CommandBarEvents() = default;
    virtual void Advise(CommandBarEventsSink* sink) = 0;
    virtual void Unadvise(CommandBarEventsSink* sink) = 0;
};

} // namespace vbide
