/*
 * Walks the scene tree depth first and turns it into a flat list in which later items are drawn
 * over earlier ones. collect carries offset and alpha down through the groups, drops what cannot
 * be seen and has printOf hash each remaining leaf. The renderer keeps the prints of its last
 * frame and asks samePrefix how much of a new list still matches them. Items point into the scene,
 * so a list must not outlive it; the prints are plain numbers and may.
 */
#include "platform/render/draw_list.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <type_traits>

namespace platform {

namespace {

// A fingerprint fed a word (eight bytes) at a time: each word is folded in with one
// 64 x 64 -> 128-bit multiply, its high and low halves xored, which spreads a change in any
// bit over the whole print. A value of fewer bytes is one word, zero-filled.
struct Print {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    void word(std::uint64_t w) {
        unsigned __int128 m = static_cast<unsigned __int128>(h ^ w) * 0xA0761D6478BD642Full;
        h = std::uint64_t(m) ^ std::uint64_t(m >> 64);
    }
    // 20 bytes give two full words and a third of four bytes and four zeros. Because of that
    // filling, data that differs only in trailing zero bytes can look alike, so callers with a
    // variable length add the length first.
    void bytes(const void* p, std::size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (; n >= 8; b += 8, n -= 8) {
            std::uint64_t w;
            std::memcpy(&w, b, 8);
            word(w);
        }
        if (n == 0) return;
        std::uint64_t w = 0;
        std::memcpy(&w, b, n);
        word(w);
    }
    template <class T>
    void add(const T& v) {
        static_assert(sizeof v <= 8 && std::is_trivially_copyable_v<T>);
        std::uint64_t w = 0;
        std::memcpy(&w, &v, sizeof v);
        word(w);
    }
    void add(const std::string& s) {
        add(s.size());
        bytes(s.data(), s.size());
    }
    void add(const engine::Color& c) {
        static_assert(sizeof c == 16 && std::is_trivially_copyable_v<engine::Color>);
        bytes(&c, sizeof c);
    }
};

// Has to cover whatever drawing reads from the object: if a field left out here changed, the print
// would stay the same and the old picture would be kept.
std::uint64_t printOf(const engine::DisplayObject& o, double ox, double oy, double alpha) {
    Print p;
    p.add(&o);
    p.add(int(o.kind()));
    for (double v : {ox, oy, alpha, o.x, o.y, o.width, o.height, o.rotation}) p.add(v);
    switch (o.kind()) {
        case engine::Kind::Image: p.add(static_cast<const engine::Image&>(o).file); break;
        case engine::Kind::Sprite: {
            auto& s = static_cast<const engine::Sprite&>(o);
            p.add(&s.sheet());
            p.add(s.sheetFrame());
            break;
        }
        case engine::Kind::Line: {
            auto& l = static_cast<const engine::Line&>(o);
            p.add(l.strokeWidth);
            p.add(l.color);
            const auto& points = l.points();
            static_assert(sizeof points[0] == 2 * sizeof points[0].x, "a point is its two coordinates");
            p.add(points.size());
            p.bytes(points.data(), points.size() * sizeof points[0]);
            break;
        }
        case engine::Kind::Circle: {
            auto& c = static_cast<const engine::Circle&>(o);
            p.add(c.radius);
            p.add(c.fill);
            p.add(c.stroke);
            p.add(c.strokeWidth);
            break;
        }
        case engine::Kind::Rect: {
            auto& r = static_cast<const engine::Rect&>(o);
            p.add(r.fill);
            p.add(r.stroke);
            p.add(r.strokeWidth);
            p.add(r.cornerRadius);
            p.add(r.gradient);
            p.add(r.fillBottom);
            break;
        }
        case engine::Kind::Text: {
            auto& t = static_cast<const engine::Text&>(o);
            p.add(t.text);
            p.add(t.font);
            p.add(t.size);
            p.add(t.color);
            break;
        }
        case engine::Kind::Group: break;
    }
    return p.h;
}

void collect(const engine::DisplayObject& o, double ox, double oy, double alpha, std::vector<DrawItem>& out) {
    if (!o.visible) return;
    // Alphas multiply down the tree: a child of 0.5 in a group of 0.5 is drawn at 0.25. At zero a
    // group is left out with all its children.
    double a = alpha * std::clamp(o.alpha, 0.0, 1.0);
    if (a <= 0) return;
    if (o.kind() == engine::Kind::Group) {
        for (const auto& child : static_cast<const engine::Group&>(o).children()) collect(*child, ox + o.x, oy + o.y, a, out);
        return;
    }
    out.push_back({&o, ox, oy, a, printOf(o, ox, oy, a)});
}

}  // namespace

std::vector<DrawItem> flatten(const engine::Group& root) {
    std::vector<DrawItem> out;
    collect(root, 0, 0, 1, out);
    return out;
}

std::size_t samePrefix(const std::vector<std::uint64_t>& before, const std::vector<DrawItem>& now) {
    // With 5, 7, 9 before and 5, 7, 8, 9 now the result is 2: the later 9 does not count, since
    // something beneath it changed.
    std::size_t n = std::min(before.size(), now.size()), i = 0;
    while (i < n && before[i] == now[i].print) ++i;
    return i;
}

}  // namespace platform
