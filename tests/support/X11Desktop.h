#pragma once
// The X server as the user sees it, for tests that run under a window
// manager: the stacking order of the windows' frames as the server has it
// (every window manager keeps that one up to date; not all keep their list
// of windows in stacking order so), and clicks and key presses that travel
// the way a user's do (the server's XTEST extension), so the window manager
// sees them too.

#include <QPoint>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

struct xcb_connection_t;

namespace testing_support {

class X11Desktop {
public:
    // A connection of its own to the display the application uses.
    X11Desktop();
    ~X11Desktop();
    X11Desktop(const X11Desktop&) = delete;
    X11Desktop& operator=(const X11Desktop&) = delete;

    // The windows right under the root, bottom first, as the server stacks
    // them: under a window manager, the frames it puts around the windows.
    std::vector<std::uint32_t> Stacking() const;
    // Both windows are shown in frames of the window manager, and `upper`'s
    // frame stands above `lower`'s on the server.
    bool Above(const QWidget& upper, const QWidget& lower) const;

    // Points are the application's (device-independent pixels), as
    // QWidget::mapToGlobal gives them.

    // Where the server has the window's top left corner (inside its frame).
    QPoint Origin(const QWidget& w) const;
    // The window's frame as the server has it (the window itself while it
    // has none). QWidget::frameGeometry may lag it: Qt reads the frame's
    // size when the window moves, and a window manager may size the frame
    // a moment later (openbox frames a window at 1x1 first).
    QRect FrameGeometry(const QWidget& w) const;
    // The window's own size (inside its frame) as the server has it.
    QSize Size(const QWidget& w) const;
    // The window `w`'s window belongs to as the window manager is told
    // (WM_TRANSIENT_FOR); 0 for none.
    std::uint32_t TransientFor(const QWidget& w) const;
    // The window manager has `w`'s window in the state named
    // ("_NET_WM_STATE_MODAL"), as the window's _NET_WM_STATE reads.
    bool InState(const QWidget& w, const char* state) const;
    // `w`'s window has the keyboard as the server sees it, and the window
    // manager names it the active window.
    bool HasFocus(const QWidget& w) const;
    // Which windows have the keyboard instead, for a failure's message:
    // "the keyboard is with 0x200030 \"xmessage\" (xmessage), the window
    // manager names 0x200030 \"xmessage\" (xmessage) active".
    std::string KeyboardOwner() const;

    // Asks the window manager to close `w`'s window, as its close button
    // does.
    void Close(const QWidget& w);
    // A left click at a point of the screen.
    void Click(QPoint global);
    // Presses and releases the key of each lower-case letter in turn.
    void Type(const std::string& letters);
    // Presses and releases the key of an X key symbol (kF1: F1).
    void Press(std::uint32_t keysym);
    static constexpr std::uint32_t kF1 = 0xffbe;

private:
    static QPoint FromServer(QPoint p);
    static QPoint ToServer(QPoint p);
    // The window's ancestor right under the root: its frame, once framed.
    std::uint32_t Frame(std::uint32_t window) const;
    // "0x200030 \"title\" (class)" of the window or, where it has no
    // title, of its nearest ancestor that has one.
    std::string Describe(std::uint32_t window) const;
    std::string Text(std::uint32_t window, std::uint32_t property) const;
    std::uint32_t Atom(const char* name) const;
    std::uint32_t InputFocus() const;
    // What the window manager names the active window (_NET_ACTIVE_WINDOW).
    std::uint32_t ActiveWindow() const;
    // The window and all its ancestors are mapped.
    bool Shown(std::uint32_t window) const;
    // The key that gives the key symbol unshifted.
    std::uint8_t KeyCode(std::uint32_t keysym) const;
    void Fake(std::uint8_t type, std::uint8_t detail, QPoint at = {});

    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
};

} // namespace testing_support
