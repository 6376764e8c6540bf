#pragma once
// A sequence with a gap where the last edit was made: erasing and inserting
// cost the distance from the previous edit plus what is erased or inserted,
// so edits that go through a long sequence in order cost about one pass over
// it, where a vector would move everything behind each edit.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace vbide {

template <class T> class GapBuffer {
public:
    GapBuffer() = default;
    // Takes the elements over as they stand, with no gap yet: a module's
    // lines are not copied once more when it is opened.
    explicit GapBuffer(std::vector<T> items) : items_(std::move(items)) {}

    std::size_t size() const { return items_.size() - gap_; }
    bool empty() const { return size() == 0; }

    T& operator[](std::size_t i) { return items_[i < start_ ? i : i + gap_]; }
    const T& operator[](std::size_t i) const { return items_[i < start_ ? i : i + gap_]; }

    void Erase(std::size_t at, std::size_t count) {
        MoveGap(at);
        for (std::size_t i = 0; i < count; ++i)
            items_[start_ + gap_ + i] = T(); // what stays in the gap holds nothing
        gap_ += count;
    }

    // Inserts the range before element `at`, moving its elements in.
    template <class It> void Insert(std::size_t at, It first, It last) {
        const auto count = static_cast<std::size_t>(std::distance(first, last));
        MoveGap(at);
        if (gap_ < count) {
            // Grow in proportion to the size, so that growing stays rare.
            const std::size_t grow = std::max(count - gap_, size() / 4 + 64);
            std::vector<T> room(grow);
            items_.insert(items_.begin() + start_, std::make_move_iterator(room.begin()),
                          std::make_move_iterator(room.end()));
            gap_ += grow;
        }
        for (; first != last; ++first)
            items_[start_++] = std::move(*first);
        gap_ -= count;
    }

private:
    void MoveGap(std::size_t at) {
        if (gap_ == 0) {
            // Nothing to move, and no element may be moved onto itself.
        } else if (at < start_) {
            std::move_backward(items_.begin() + at, items_.begin() + start_,
                               items_.begin() + start_ + gap_);
        } else if (at > start_) {
            std::move(items_.begin() + start_ + gap_, items_.begin() + at + gap_,
                      items_.begin() + start_);
        }
        start_ = at;
    }

    std::vector<T> items_;
    std::size_t start_ = 0; // where the gap begins
    std::size_t gap_ = 0;   // its length
};

} // namespace vbide
