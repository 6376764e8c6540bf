#include "platform/vbide/source/LineMatch.h"

#include <algorithm>

namespace vbide {

std::vector<int> MatchLines(int oldCount, int newCount, const std::function<bool(int, int)>& same,
                            int maxChanges) {
    std::vector<int> match(newCount, -1);
    // The lines both begin and end with.
    int head = 0;
    while (head < oldCount && head < newCount && same(head, head)) {
        match[head] = head;
        ++head;
    }
    int tail = 0;
    while (tail < oldCount - head && tail < newCount - head &&
           same(oldCount - 1 - tail, newCount - 1 - tail)) {
        match[newCount - 1 - tail] = oldCount - 1 - tail;
        ++tail;
    }
    const int n = oldCount - head - tail, m = newCount - head - tail;
    if (n == 0 || m == 0) return match;

    // Between them: x counts old lines, y new ones, k = x - y. furthest[d]
    // holds, for each diagonal k from -d to d, how far x got with d changes.
    const int most = std::min(n + m, maxChanges);
    std::vector<std::vector<int>> furthest;
    std::vector<int> v(2 * most + 3, 0); // x by k + most + 1
    auto at = [&](int k) -> int& { return v[k + most + 1]; };
    for (int d = 0; d <= most; ++d) {
        for (int k = -d; k <= d; k += 2) {
            int x = k == -d || (k != d && at(k - 1) < at(k + 1)) ? at(k + 1) : at(k - 1) + 1;
            int y = x - k;
            while (x < n && y < m && same(head + x, head + y))
                ++x, ++y;
            at(k) = x;
            if (x < n || y < m) continue;
            furthest.emplace_back(v.begin() + (most + 1 - d), v.begin() + (most + 2 + d));
            // Back from the end along the moves that got here.
            for (int e = d; e > 0; --e) {
                const std::vector<int>& before = furthest[e - 1]; // diagonals -(e-1)..e-1
                auto was = [&](int kk) { return before[kk + e - 1]; };
                const int kk = x - y;
                const int from =
                    kk == -e || (kk != e && was(kk - 1) < was(kk + 1)) ? kk + 1 : kk - 1;
                const int fromX = was(from), fromY = fromX - from;
                const int stepX = from == kk + 1 ? fromX : fromX + 1;
                for (; x > stepX && y > stepX - kk; --x, --y)
                    match[head + y - 1] = head + x - 1;
                x = fromX, y = fromY;
            }
            for (; x > 0 && y > 0; --x, --y)
                match[head + y - 1] = head + x - 1;
            return match;
        }
        furthest.emplace_back(v.begin() + (most + 1 - d), v.begin() + (most + 2 + d));
    }
    return match;
}

} // namespace vbide
