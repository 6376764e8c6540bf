#include "platform/help/WindowFrame.h"

#include "platform/help/X11Server.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <utility>

namespace help {
namespace {

template <class Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;
template <class Reply> Owned<Reply> Take(Reply* reply) {
    return Owned<Reply>(reply, &std::free);
}

// The window manager tells a window's frame extents in a property of the
// window; Qt reads it again when it next needs it.
class FrameWatch : public QObject, public QAbstractNativeEventFilter {
public:
    FrameWatch(QWidget* window, xcb_atom_t extents, std::function<void()> changed)
        : QObject(window), window_(window), extents_(extents), changed_(std::move(changed)) {
        qApp->installNativeEventFilter(this);
    }
    ~FrameWatch() override { qApp->removeNativeEventFilter(this); }
    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY) return false;
        const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
        if (notify->atom == extents_ && window_->internalWinId() &&
            notify->window == static_cast<xcb_window_t>(window_->internalWinId()))
            // Once Qt has taken the event in too.
            QMetaObject::invokeMethod(this, changed_, Qt::QueuedConnection);
        return false;
    }

private:
    QWidget* window_;
    xcb_atom_t extents_;
    std::function<void()> changed_;
};

} // namespace

QRect FrameOf(const QWidget* window) {
    const QRect known = window->frameGeometry();
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window->isVisible() || !window->windowHandle()) return known;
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

void WatchFrame(QWidget* window, std::function<void()> changed) {
    xcb_connection_t* connection = X11Connection();
    if (!connection) return;
    const xcb_atom_t extents = X11Atom(connection, "_NET_FRAME_EXTENTS");
    if (extents != XCB_ATOM_NONE) new FrameWatch(window, extents, std::move(changed));
}

} // namespace help
