#include "platform/help/ModalMark.h"

#include "platform/help/X11Server.h"

#include <QWindow>
#include <cstdint>

namespace help {
namespace {

// _NET_WM_STATE's actions.
constexpr std::uint32_t kRemove = 0, kAdd = 1;

void SendModalState(QWindow* window, std::uint32_t action) {
    // Only an X server has a window manager to tell.
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window || !window->handle() || !window->isVisible()) return;
    const xcb_atom_t state = X11Atom(connection, "_NET_WM_STATE");
    const xcb_atom_t modal = X11Atom(connection, "_NET_WM_STATE_MODAL");
    if (state == XCB_ATOM_NONE || modal == XCB_ATOM_NONE) return;
    // A shown window's state changes by a message to the root window.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window->winId());
    message.type = state;
    message.data.data32[0] = action;
    message.data.data32[1] = modal;
    message.data.data32[3] = 1; // asked for by an application
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

} // namespace

void DropModalMark(QWindow* window) {
    SendModalState(window, kRemove);
}

void RestoreModalMark(QWindow* window) {
    if (window && window->modality() != Qt::NonModal) SendModalState(window, kAdd);
}

} // namespace help
