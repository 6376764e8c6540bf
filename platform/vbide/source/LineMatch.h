#pragma once
// Which lines of a new text are lines of an old one: the longest run of
// lines, in order, that the two have in common (Myers' difference
// algorithm), so that an edit that adds a few lines among many old ones
// finds every old one.

#include <functional>
#include <vector>

namespace vbide {

// For each new line, the index of the old line it is, or -1. `same(i, j)`
// tells whether old line i and new line j are the same. When more than
// `maxChanges` lines differ, only the lines the two texts begin and end
// with are matched, so the cost stays in proportion to the texts.
std::vector<int> MatchLines(int oldCount, int newCount, const std::function<bool(int, int)>& same,
                            int maxChanges = 512);

} // namespace vbide
