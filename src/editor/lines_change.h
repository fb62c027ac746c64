// What a change did to the drawn lines (linecache): the lines both sides begin with, and the
// other side's lines after them. Swapping exchanges it with the lines on screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/context.h"

namespace editor {

class LinesChange {
public:
    LinesChange() = default;
    static LinesChange between(std::vector<app::DrawnLine>&& before, const std::vector<app::DrawnLine>& after);
    // Exchanges `lines` (the side the change was made to) with the other side.
    void swap(std::vector<app::DrawnLine>& lines);
    std::size_t bytes() const { return sizeof(*this) + tail_.capacity() * sizeof(app::DrawnLine); }

private:
    std::size_t shared_ = 0;
    std::vector<app::DrawnLine> tail_;
};

bool sameLine(const app::DrawnLine& a, const app::DrawnLine& b);
// Whether the freehand strokes differ.
bool strokesDiffer(const std::vector<app::DrawnLine>& a, const std::vector<app::DrawnLine>& b);
// A hash of which lines are shown, in order.
std::uint64_t fingerprint(const std::vector<app::DrawnLine>& lines);

}  // namespace editor
