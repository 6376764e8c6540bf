#include "platform/help/HelpPlacement.h"

#include <QWidget>
#include <algorithm>
#include <tuple>

namespace help {
namespace {

// Between the window and the ones it keeps clear of, so that two frames
// never touch even where a window manager's frame is a little wider than
// it was taken to be.
constexpr int kGap = 8;

long long Covered(const QRect& r, const QRect& other) {
    const QRect both = r.intersected(other);
    return both.isEmpty() ? 0 : static_cast<long long>(both.width()) * both.height();
}

long long Covered(const QRect& r, const std::vector<QRect>& others) {
    long long area = 0;
    for (const QRect& other : others)
        area += Covered(r, other);
    return area;
}

int Clamp(int start, int length, int areaStart, int areaLength) {
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

// `size` beside `block` on each side (right, left, below, above), lined up
// with its top or left edge and kept on the area; with `fit`, no larger
// than the room on that side.
std::vector<QRect> Beside(const QRect& area, const QRect& block, QSize size, bool fit) {
    const QRect clear = block.adjusted(-kGap, -kGap, kGap, kGap);
    const auto room = [&](int length, int free) { return fit ? std::min(length, free) : length; };
    std::vector<QRect> places;
    const auto add = [&](int x, int y, int width, int height) {
        if (width <= 0 || height <= 0) return;
        places.emplace_back(Clamp(x, width, area.left(), area.width()),
                            Clamp(y, height, area.top(), area.height()), width, height);
    };
    int w = room(size.width(), area.right() - clear.right());
    add(clear.right() + 1, block.top(), w, size.height());
    w = room(size.width(), clear.left() - area.left());
    add(clear.left() - w, block.top(), w, size.height());
    int h = room(size.height(), area.bottom() - clear.bottom());
    add(block.left(), clear.bottom() + 1, size.width(), h);
    h = room(size.height(), clear.top() - area.top());
    add(block.left(), clear.top() - h, size.width(), h);
    return places;
}

} // namespace

bool FixedSize(const QWidget* window) {
    return window->minimumSize() == window->maximumSize();
}

QRect PlaceBeside(const QRect& area, const std::vector<QRect>& keepClear, QSize wanted, QSize least,
                  const std::vector<QRect>& controls) {
    wanted = wanted.boundedTo(area.size());
    least = least.boundedTo(wanted);
    if (keepClear.empty()) return QRect(area.topLeft(), wanted);
    const QRect& first = keepClear.front();
    const std::vector<QRect> others(keepClear.begin() + 1, keepClear.end());

    // Beside all of them first, then beside the first alone.
    QRect all;
    for (const QRect& r : keepClear)
        all |= r;
    std::vector<QRect> places = Beside(area, all, wanted, true);
    const std::vector<QRect> nextTo = Beside(area, first, wanted, true);
    places.insert(places.end(), nextTo.begin(), nextTo.end());
    std::erase_if(places, [&](const QRect& r) {
        return r.width() < least.width() || r.height() < least.height() || Covered(r, first) > 0;
    });
    if (!places.empty())
        return *std::min_element(places.begin(), places.end(), [&](const QRect& a, const QRect& b) {
            const auto rank = [&](const QRect& r) {
                return std::make_tuple(Covered(r, others),
                                       -static_cast<long long>(r.width()) * r.height());
            };
            return rank(a) < rank(b);
        });

    // No room: as small as it is of use, where it covers least, beside the
    // first or in a corner.
    places = Beside(area, first, least, false);
    for (const QPoint corner :
         {area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight()})
        places.emplace_back(Clamp(corner.x(), least.width(), area.left(), area.width()),
                            Clamp(corner.y(), least.height(), area.top(), area.height()),
                            least.width(), least.height());
    const auto rank = [&](const QRect& r) {
        return std::make_tuple(
            std::ranges::count_if(controls, [&](const QRect& c) { return r.intersects(c); }),
            Covered(r, first), Covered(r, others));
    };
    return *std::min_element(places.begin(), places.end(),
                             [&](const QRect& a, const QRect& b) { return rank(a) < rank(b); });
}

} // namespace help
