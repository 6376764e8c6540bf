#pragma once
// The X server the program's windows are on, where there is one.

#include <xcb/xcb.h>

namespace help {

// The connection to the X server; nullptr on any other platform (the
// offscreen one may answer for X11 too, with no connection).
xcb_connection_t* X11Connection();

// The atom of `name` on the server, XCB_ATOM_NONE where it cannot be had.
xcb_atom_t X11Atom(xcb_connection_t* connection, const char* name);

} // namespace help
