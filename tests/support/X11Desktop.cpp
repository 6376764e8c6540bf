/*
 * Inspects and drives the X server over its own xcb connection, to see what the window manager did
 * with the application's windows and to send input as a user would. Every query is a blocking
 * request whose reply is freed through Owned, and a failed reply gives an empty or zero answer
 * rather than an error. Positions and sizes cross between server pixels and the application's
 * scaled coordinates through FromServer and ToServer. Input goes as XTEST FakeInput requests, each
 * followed by a round trip so the server has acted before the call returns.
 */
#include "support/X11Desktop.h"

#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

namespace testing_support {
namespace {

// The XTEST extension's FakeInput request, as its protocol lays it out.
struct FakeInputRequest {
    std::uint8_t majorOpcode;
    std::uint8_t minorOpcode;
    std::uint16_t length; // in four-byte units, filled in by xcb
    std::uint8_t type;    // the core event: KeyPress, ButtonPress, MotionNotify...
    std::uint8_t detail;  // the key code or button; 0 for an absolute motion
    std::uint8_t pad0[2];
    std::uint32_t time; // 0: now
    std::uint32_t root;
    std::uint8_t pad1[8];
    std::int16_t rootX;
    std::int16_t rootY;
    std::uint8_t pad2[7];
    std::uint8_t deviceId;
};
static_assert(sizeof(FakeInputRequest) == 36);

// xcb caches the extension's query result on this object, so the one instance serves both the
// check in the constructor and every request.
xcb_extension_t gXTest = {"XTEST", 0};
constexpr std::uint8_t kFakeInput = 2;

// xcb allocates each reply with malloc and leaves freeing it to the caller.
template <class Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;
template <class Reply> Owned<Reply> Take(Reply* reply) {
    return Owned<Reply>(reply, &std::free);
}

} // namespace

X11Desktop::X11Desktop() {
    int screen = 0;
    // A null display name makes xcb use the DISPLAY variable, and screen receives the screen
    // number named there.
    connection_ = xcb_connect(nullptr, &screen);
    // xcb returns a connection object even when connecting fails, so the error has to be asked
    // for.
    if (xcb_connection_has_error(connection_)) throw std::runtime_error("no X display");
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    // Steps the roots iterator forward to that screen, whose root window every query below is
    // relative to.
    for (; screen > 0; --screen)
        xcb_screen_next(&it);
    root_ = it.data->root;
    // Queries the server for the extension once; Fake needs it present.
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(connection_, &gXTest);
    if (!xtest || !xtest->present) throw std::runtime_error("the X server has no XTEST");
}

X11Desktop::~X11Desktop() {
    xcb_disconnect(connection_);
}

// The root's children come back in stacking order, bottom first, so a later index is higher on
// screen.
std::vector<std::uint32_t> X11Desktop::Stacking() const {
    auto reply =
        Take(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
    if (!reply) return {};
    const xcb_window_t* children = xcb_query_tree_children(reply.get());
    return {children, children + xcb_query_tree_children_length(reply.get())};
}

// Climbs parents until the next one is the root; for a window the window manager has reparented
// that ancestor is its frame, otherwise it is the window itself. 0 when a query fails.
std::uint32_t X11Desktop::Frame(std::uint32_t window) const {
    for (;;) {
        auto reply =
            Take(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
        if (!reply) return 0;
        if (reply->parent == root_ || reply->parent == XCB_WINDOW_NONE) return window;
        window = reply->parent;
    }
}

bool X11Desktop::Shown(std::uint32_t window) const {
    auto reply = Take(xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, window), nullptr));
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

bool X11Desktop::Above(const QWidget& upper, const QWidget& lower) const {
    const auto id = [](const QWidget& w) { return std::uint32_t(w.window()->winId()); };
    if (!Shown(id(upper)) || !Shown(id(lower))) return false;
    const std::uint32_t upperFrame = Frame(id(upper)), lowerFrame = Frame(id(lower));
    // Unframed, the window manager has not taken the window on yet.
    if (upperFrame == id(upper) || lowerFrame == id(lower)) return false;
    // The frame later in the root's stacking list is the upper one; a frame not found there gives
    // false.
    const std::vector<std::uint32_t> stack = Stacking();
    const auto upperAt = std::find(stack.begin(), stack.end(), upperFrame);
    const auto lowerAt = std::find(stack.begin(), stack.end(), lowerFrame);
    return upperAt != stack.end() && lowerAt != stack.end() && upperAt > lowerAt;
}

QPoint X11Desktop::Origin(const QWidget& w) const {
    auto reply = Take(xcb_translate_coordinates_reply(
        connection_,
        xcb_translate_coordinates(connection_, std::uint32_t(w.window()->winId()), root_, 0, 0),
        nullptr));
    // (-1, -1) marks a failed query.
    return reply ? FromServer(QPoint(reply->dst_x, reply->dst_y)) : QPoint(-1, -1);
}

QRect X11Desktop::FrameGeometry(const QWidget& w) const {
    const std::uint32_t frame = Frame(std::uint32_t(w.window()->winId()));
    auto reply =
        Take(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, frame), nullptr));
    if (!reply) return {};
    // A frame is a child of the root: its position is the screen's.
    const int border = 2 * reply->border_width;
    const QPoint topLeft = FromServer(QPoint(reply->x, reply->y));
    const QPoint end =
        FromServer(QPoint(reply->x + reply->width + border, reply->y + reply->height + border));
    return QRect(topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y()));
}

// The window's own inside size, without frame or border, scaled like a point from 0,0.
QSize X11Desktop::Size(const QWidget& w) const {
    const std::uint32_t id = std::uint32_t(w.window()->winId());
    auto reply =
        Take(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, id), nullptr));
    if (!reply) return {};
    const QPoint end = FromServer(QPoint(reply->width, reply->height));
    return QSize(end.x(), end.y());
}

// The application scales its coordinates by one factor on the one screen
// (QT_SCALE_FACTOR), about the screen's origin at 0,0; the server counts
// pixels.
QPoint X11Desktop::FromServer(QPoint p) {
    // Example: at a ratio of 1.5, the server's 301,151 becomes 201,101.
    const qreal ratio = qApp->devicePixelRatio();
    return QPoint(qRound(p.x() / ratio), qRound(p.y() / ratio));
}

QPoint X11Desktop::ToServer(QPoint p) {
    const qreal ratio = qApp->devicePixelRatio();
    return QPoint(qRound(p.x() * ratio), qRound(p.y() * ratio));
}

std::uint32_t X11Desktop::TransientFor(const QWidget& w) const {
    auto reply = Take(
        xcb_get_property_reply(connection_,
                               xcb_get_property(connection_, 0, std::uint32_t(w.window()->winId()),
                                                XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1),
                               nullptr));
    // The property must hold exactly one 32-bit window id; anything else, or no property, gives 0.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4) return 0;
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
}

std::uint32_t X11Desktop::Atom(const char* name) const {
    // only_if_exists is 0, so an unknown name is created on the server rather than answered with
    // none.
    auto atom = Take(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, std::uint16_t(std::strlen(name)), name),
        nullptr));
    return atom ? atom->atom : std::uint32_t(XCB_ATOM_NONE);
}

bool X11Desktop::InState(const QWidget& w, const char* state) const {
    const std::uint32_t wanted = Atom(state);
    // Reads at most 32 atoms of the state list.
    auto reply = Take(
        xcb_get_property_reply(connection_,
                               xcb_get_property(connection_, 0, std::uint32_t(w.window()->winId()),
                                                Atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 32),
                               nullptr));
    if (!reply || reply->format != 32 || wanted == XCB_ATOM_NONE) return false;
    const auto* atoms = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The value length is in bytes, four to each atom.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + count, wanted) != atoms + count;
}

std::uint32_t X11Desktop::InputFocus() const {
    auto reply =
        Take(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    return reply ? reply->focus : std::uint32_t(XCB_WINDOW_NONE);
}

std::uint32_t X11Desktop::ActiveWindow() const {
    // The window manager publishes its active window as a property on the root.
    const std::uint32_t atom = Atom("_NET_ACTIVE_WINDOW");
    if (atom == XCB_ATOM_NONE) return XCB_WINDOW_NONE;
    auto active = Take(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, root_, atom, XCB_ATOM_WINDOW, 0, 1),
        nullptr));
    if (!active || active->format != 32 || xcb_get_property_value_length(active.get()) != 4)
        return XCB_WINDOW_NONE;
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(active.get()));
}

bool X11Desktop::HasFocus(const QWidget& w) const {
    const std::uint32_t id = std::uint32_t(w.window()->winId());
    // The window manager has done with the change once it names the window
    // active too (every one here keeps that property).
    return InputFocus() == id && ActiveWindow() == id;
}

std::string X11Desktop::Text(std::uint32_t window, std::uint32_t property) const {
    auto reply = Take(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, property, XCB_ATOM_ANY, 0, 256),
        nullptr));
    // Only 8-bit text is taken, at most 256 four-byte units, so longer text is cut at 1024 bytes.
    if (!reply || reply->format != 8) return {};
    const char* text = static_cast<const char*>(xcb_get_property_value(reply.get()));
    return std::string(text, std::size_t(xcb_get_property_value_length(reply.get())));
}

std::string X11Desktop::Describe(std::uint32_t window) const {
    if (window == XCB_WINDOW_NONE) return "no window";
    if (window == root_) return "the root window";
    char id[16];
    std::snprintf(id, sizeof id, "0x%x", window);
    // Focus often sits on an untitled inner window, so the walk climbs parents until one has a
    // title, preferring _NET_WM_NAME to WM_NAME, and reports the hex id, the quoted title and the
    // instance from WM_CLASS.
    for (std::uint32_t named = window; named != XCB_WINDOW_NONE && named != root_;) {
        std::string title = Text(named, Atom("_NET_WM_NAME"));
        if (title.empty()) title = Text(named, XCB_ATOM_WM_NAME);
        if (!title.empty()) {
            // WM_CLASS holds the instance and the class, each ending in a NUL.
            std::string kind = Text(named, XCB_ATOM_WM_CLASS);
            kind = kind.substr(0, kind.find('\0'));
            return std::string(id) + " \"" + title + "\"" + (kind.empty() ? "" : " (" + kind + ")");
        }
        auto tree =
            Take(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, named), nullptr));
        named = tree ? tree->parent : std::uint32_t(XCB_WINDOW_NONE);
    }
    return std::string(id) + " (untitled)";
}

std::string X11Desktop::KeyboardOwner() const {
    return "the keyboard is with " + Describe(InputFocus()) + ", the window manager names " +
           Describe(ActiveWindow()) + " active";
}

void X11Desktop::Close(const QWidget& w) {
    // Asks the window manager, not the application, to close the window; sent to the root with the
    // substructure masks, which is where a window manager listens.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = std::uint32_t(w.window()->winId());
    message.type = Atom("_NET_CLOSE_WINDOW");
    message.data.data32[1] = 2; // asked for by a pager, as a user's click is
    xcb_send_event(connection_, 0, root_,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    // Flushed at once, since no reply follows to push the request out.
    xcb_flush(connection_);
}

void X11Desktop::Fake(std::uint8_t type, std::uint8_t detail, QPoint at) {
    FakeInputRequest request{};
    request.type = type;
    request.detail = detail;
    request.root = root_;
    request.rootX = std::int16_t(at.x());
    request.rootY = std::int16_t(at.y());
    // xcb_send_request writes its own header into the two entries before the vector it is given,
    // so the request sits at index 2 with two spare slots in front.
    iovec parts[4] = {};
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof request;
    // One vector entry, on the XTEST extension, with FakeInput as the minor opcode and no reply
    // expected.
    const xcb_protocol_request_t info = {1, &gXTest, kFakeInput, 1};
    xcb_send_request(connection_, 0, parts + 2, &info);
    // A round trip: the server has acted on the request when it answers.
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

void X11Desktop::Click(QPoint global) {
    // Moves the pointer to the point in server pixels, then presses and releases button 1 where it
    // now is.
    Fake(XCB_MOTION_NOTIFY, 0, ToServer(global));
    Fake(XCB_BUTTON_PRESS, 1);
    Fake(XCB_BUTTON_RELEASE, 1);
}

std::uint8_t X11Desktop::KeyCode(std::uint32_t keysym) const {
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    const std::uint8_t first = setup->min_keycode;
    // Every key code the server has, from its minimum to its maximum.
    const std::uint8_t count = std::uint8_t(setup->max_keycode - first + 1);
    auto map = Take(xcb_get_keyboard_mapping_reply(
        connection_, xcb_get_keyboard_mapping(connection_, first, count), nullptr));
    if (!map) throw std::runtime_error("no keyboard mapping");
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
    const int perKey = map->keysyms_per_keycode;
    // Only each key's first symbol, the unshifted one, is compared, so a symbol reachable only
    // with a modifier is not found and throws.
    for (int key = 0; key < count; ++key)
        if (syms[key * perKey] == keysym) return std::uint8_t(first + key);
    throw std::runtime_error("no key for key symbol " + std::to_string(keysym));
}

void X11Desktop::Type(const std::string& letters) {
    // A lower-case Latin letter's key symbol is its character code.
    for (const char letter : letters)
        Press(std::uint32_t(letter));
}

// A full press and release of the key for the symbol, each acted on by the server before the next.
void X11Desktop::Press(std::uint32_t keysym) {
    const std::uint8_t key = KeyCode(keysym);
    Fake(XCB_KEY_PRESS, key);
    Fake(XCB_KEY_RELEASE, key);
}

} // namespace testing_support
