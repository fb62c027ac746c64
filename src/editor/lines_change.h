// What a change did to the drawn lines (linecache): the lines both sides begin with, and the
// other side's lines after them. Swapping exchanges it with the lines on screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "editor/editor.h"

namespace editor {

class LinesChange {
public:
    LinesChange() = default;
    static LinesChange between(std::vector<view::DrawnLine>&& before, const std::vector<view::DrawnLine>& after);
    // Exchanges `lines` (the side the change was made to) with the other side.
    void swap(std::vector<view::DrawnLine>& lines);
    std::size_t bytes() const { return sizeof(*this) + tail_.capacity() * sizeof(view::DrawnLine); }

private:
    std::size_t shared_ = 0;
    std::vector<view::DrawnLine> tail_;
};

[[nodiscard]] bool sameLine(const view::DrawnLine& a, const view::DrawnLine& b);
// Whether the freehand strokes differ.
[[nodiscard]] bool strokesDiffer(const std::vector<view::DrawnLine>& a, const std::vector<view::DrawnLine>& b);
// A hash of which lines are shown, in order.
std::uint64_t fingerprint(const std::vector<view::DrawnLine>& lines);

}  // namespace editor
