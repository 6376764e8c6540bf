#include "platform/help/WindowFrame.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace help {
namespace {

template <class Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;
template <class Reply> Owned<Reply> Take(Reply* reply) {
    return Owned<Reply>(reply, &std::free);
}

} // namespace

QRect FrameOf(const QWidget* window) {
    const QRect known = window->frameGeometry();
    // Only the xcb platform has a server to ask (the offscreen one may
    // answer for X11 too, with no connection).
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !window->isVisible() ||
        !window->windowHandle())
        return known;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return known;
    xcb_connection_t* connection = x11->connection();
    // The frame is the window's ancestor right under the root.
    const auto id = static_cast<xcb_window_t>(window->winId());
    xcb_window_t frame = id;
    for (int depth = 0; depth < 16; ++depth) {
        auto tree =
            Take(xcb_query_tree_reply(connection, xcb_query_tree(connection, frame), nullptr));
        if (!tree) return known;
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) break;
        frame = tree->parent;
    }
    if (frame == id) return known;
    auto geometry =
        Take(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, frame), nullptr));
    if (!geometry) return known;
    // The server counts pixels; the application scales them by one factor.
    const qreal ratio = window->devicePixelRatioF();
    const int border = 2 * geometry->border_width;
    const QPoint start(qRound(geometry->x / ratio), qRound(geometry->y / ratio));
    const QPoint end(qRound((geometry->x + geometry->width + border) / ratio),
                     qRound((geometry->y + geometry->height + border) / ratio));
    return QRect(start, QSize(end.x() - start.x(), end.y() - start.y()));
}

} // namespace help
