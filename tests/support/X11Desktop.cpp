#include "support/X11Desktop.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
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

xcb_extension_t gXTest = {"XTEST", 0};
constexpr std::uint8_t kFakeInput = 2;

template <class Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;
template <class Reply> Owned<Reply> Take(Reply* reply) {
    return Owned<Reply>(reply, &std::free);
}

} // namespace

X11Desktop::X11Desktop() {
    int screen = 0;
    connection_ = xcb_connect(nullptr, &screen);
    if (xcb_connection_has_error(connection_)) throw std::runtime_error("no X display");
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (; screen > 0; --screen)
        xcb_screen_next(&it);
    root_ = it.data->root;
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(connection_, &gXTest);
    if (!xtest || !xtest->present) throw std::runtime_error("the X server has no XTEST");
}

X11Desktop::~X11Desktop() {
    xcb_disconnect(connection_);
}

std::uint32_t X11Desktop::Atom(const char* name) const {
    auto reply = Take(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, std::uint16_t(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : std::uint32_t(XCB_ATOM_NONE);
}

std::vector<std::uint32_t> X11Desktop::Stacking() const {
    const xcb_get_property_cookie_t cookie = xcb_get_property(
        connection_, 0, root_, Atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW, 0, 4096);
    auto reply = Take(xcb_get_property_reply(connection_, cookie, nullptr));
    if (!reply || reply->format != 32) return {};
    const auto* ids = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {ids, ids + xcb_get_property_value_length(reply.get()) / 4};
}

bool X11Desktop::Above(const QWidget& upper, const QWidget& lower) const {
    const std::vector<std::uint32_t> stack = Stacking();
    const auto at = [&](const QWidget& w) {
        return std::find(stack.begin(), stack.end(), std::uint32_t(w.window()->winId()));
    };
    return at(upper) != stack.end() && at(lower) != stack.end() && at(upper) > at(lower);
}

QPoint X11Desktop::Origin(const QWidget& w) const {
    auto reply = Take(xcb_translate_coordinates_reply(
        connection_,
        xcb_translate_coordinates(connection_, std::uint32_t(w.window()->winId()), root_, 0, 0),
        nullptr));
    return reply ? QPoint(reply->dst_x, reply->dst_y) : QPoint(-1, -1);
}

bool X11Desktop::HasFocus(const QWidget& w) const {
    auto reply =
        Take(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    return reply && reply->focus == std::uint32_t(w.window()->winId());
}

void X11Desktop::Fake(std::uint8_t type, std::uint8_t detail, QPoint at) {
    FakeInputRequest request{};
    request.type = type;
    request.detail = detail;
    request.root = root_;
    request.rootX = std::int16_t(at.x());
    request.rootY = std::int16_t(at.y());
    iovec parts[4] = {};
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof request;
    const xcb_protocol_request_t info = {1, &gXTest, kFakeInput, 1};
    xcb_send_request(connection_, 0, parts + 2, &info);
    // A round trip: the server has acted on the request when it answers.
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

void X11Desktop::Click(QPoint global) {
    Fake(XCB_MOTION_NOTIFY, 0, global);
    Fake(XCB_BUTTON_PRESS, 1);
    Fake(XCB_BUTTON_RELEASE, 1);
}

void X11Desktop::Type(const std::string& letters) {
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    const std::uint8_t first = setup->min_keycode;
    const std::uint8_t count = std::uint8_t(setup->max_keycode - first + 1);
    auto map = Take(xcb_get_keyboard_mapping_reply(
        connection_, xcb_get_keyboard_mapping(connection_, first, count), nullptr));
    if (!map) throw std::runtime_error("no keyboard mapping");
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
    const int perKey = map->keysyms_per_keycode;
    for (const char letter : letters) {
        // A lower-case Latin letter's key symbol is its character code.
        int key = 0;
        while (key < count && syms[key * perKey] != xcb_keysym_t(letter))
            ++key;
        if (key == count) throw std::runtime_error(std::string("no key for ") + letter);
        Fake(XCB_KEY_PRESS, std::uint8_t(first + key));
        Fake(XCB_KEY_RELEASE, std::uint8_t(first + key));
    }
}

} // namespace testing_support
