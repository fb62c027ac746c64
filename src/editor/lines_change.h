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
    static LinesChange between(std::vector<editor::DrawnLine>&& before, const std::vector<editor::DrawnLine>& after);
    // Exchanges `lines` (the side the change was made to) with the other side.
    void swap(std::vector<editor::DrawnLine>& lines);
    std::size_t bytes() const { return sizeof(*this) + tail_.capacity() * sizeof(editor::DrawnLine); }

private:
    std::size_t shared_ = 0;
    std::vector<editor::DrawnLine> tail_;
};

bool sameLine(const editor::DrawnLine& a, const editor::DrawnLine& b);
// Whether the freehand strokes differ.
bool strokesDiffer(const std::vector<editor::DrawnLine>& a, const std::vector<editor::DrawnLine>& b);
// A hash of which lines are shown, in order.
std::uint64_t fingerprint(const std::vector<editor::DrawnLine>& lines);

}  // namespace editor
