/*
 * Stores a change to the drawn lines as the length of their common start plus the lines that
 * follow it on the side not on screen. between builds that record from two lists, and swap trades
 * its tail with the list's, so one record serves both directions. The other functions compare or
 * hash whole lists.
 */
#include "editor/editor.h"
#include "editor/lines_change.h"

#include <algorithm>
#include <bit>

namespace editor {

bool sameLine(const view::DrawnLine& a, const view::DrawnLine& b) {
    return a.shownBy == b.shownBy && a.kind == b.kind && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

LinesChange LinesChange::between(std::vector<view::DrawnLine>&& before, const std::vector<view::DrawnLine>& after) {
    LinesChange c;
    // With A B C before and A B D E after, shared_ becomes 2 and tail_ holds C. The lists may
    // differ in length, and before is used up.
    auto [b, a] = std::mismatch(before.begin(), before.end(), after.begin(), after.end(), sameLine);
    c.shared_ = size_t(b - before.begin());
    c.tail_.assign(std::make_move_iterator(b), std::make_move_iterator(before.end()));
    return c;
}

void LinesChange::swap(std::vector<view::DrawnLine>& lines) {
    // The list must still begin with the shared_ common lines. Its tail is moved out first because
    // resize destroys it.
    std::vector<view::DrawnLine> ours(std::make_move_iterator(lines.begin() + std::ptrdiff_t(shared_)),
                                     std::make_move_iterator(lines.end()));
    lines.resize(shared_);
    lines.insert(lines.end(), std::make_move_iterator(tail_.begin()), std::make_move_iterator(tail_.end()));
    tail_ = std::move(ours);
}

bool strokesDiffer(const std::vector<view::DrawnLine>& a, const std::vector<view::DrawnLine>& b) {
    auto stroke = [](const view::DrawnLine& l) { return l.kind == view::DrawnLine::Kind::Stroke; };
    auto ia = a.begin(), ib = b.begin();
    while (true) {
        ia = std::find_if(ia, a.end(), stroke);
        ib = std::find_if(ib, b.end(), stroke);
        // Both lists out of strokes means equal; a stroke left over on one side means they differ.
        if (ia == a.end() || ib == b.end()) return (ia == a.end()) != (ib == b.end());
        if (!sameLine(*ia++, *ib++)) return true;
    }
}

std::uint64_t fingerprint(const std::vector<view::DrawnLine>& lines) {
    std::uint64_t h = 0xcbf29ce484222325ull ^ lines.size();
    for (const view::DrawnLine& l : lines) {
        for (double v : {l.x1, l.y1, l.x2, l.y2}) h = (h ^ std::bit_cast<std::uint64_t>(v)) * 0x100000001b3ull;
        // The object's address counts too, so the same coordinates drawn by another object give
        // another value.
        h = (h ^ std::uint64_t(reinterpret_cast<std::uintptr_t>(l.shownBy.get()))) * 0x100000001b3ull;
        h = (h ^ std::uint64_t(l.kind)) * 0x100000001b3ull;
    }
    return h;
}

}  // namespace editor
