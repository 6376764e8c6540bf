#pragma once
// The X server as the user sees it, for tests that run under a window
// manager: the stacking order the window manager keeps, and clicks and key
// presses that travel the way a user's do (the server's XTEST extension),
// so the window manager sees them too.

#include <QPoint>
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

    // The managed windows, bottom first, as the window manager stacks them.
    std::vector<std::uint32_t> Stacking() const;
    // Both windows are managed and `upper` stands above `lower`.
    bool Above(const QWidget& upper, const QWidget& lower) const;

    // Where the server has the window's top left corner (inside its frame).
    QPoint Origin(const QWidget& w) const;
    // The window that has the keyboard as the server sees it: `w`'s window.
    bool HasFocus(const QWidget& w) const;

    // A left click at a point of the screen.
    void Click(QPoint global);
    // Presses and releases the key of each lower-case letter in turn.
    void Type(const std::string& letters);

private:
    std::uint32_t Atom(const char* name) const;
    void Fake(std::uint8_t type, std::uint8_t detail, QPoint at = {});

    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
};

} // namespace testing_support
