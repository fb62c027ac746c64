/*
 * Gathers triangles as vertices and indices and hands them to SDL in one call per run of shapes
 * with the same opacity. Each add method first calls begin, which draws the pending run when the
 * opacity changes, so shapes still appear in the order they were added. The owner has to flush
 * before drawing anything else with the same renderer and at the end of a frame.
 */
#include "platform/render/geometry_batch.h"

#include <algorithm>

namespace platform {

namespace {

bool opaque(std::initializer_list<const SDL_Vertex*> vs) {
    return std::all_of(vs.begin(), vs.end(), [](const SDL_Vertex* v) { return v->color.a == 255; });
}

bool opaque(const std::vector<SDL_Vertex>& vs) {
    return std::all_of(vs.begin(), vs.end(), [](const SDL_Vertex& v) { return v.color.a == 255; });
}

}  // namespace

void GeometryBatch::begin(bool opaque) {
    // Comes before the first push of a shape, since flushing empties the vertices and would leave
    // indices already taken pointing at nothing.
    if (opaque != opaque_) {
        flush();
        opaque_ = opaque;
    }
}

int GeometryBatch::push(const SDL_Vertex& v) {
    vertices_.push_back(v);
    return int(vertices_.size()) - 1;
}

void GeometryBatch::addTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    begin(opaque({&a, &b, &c}));
    int ia = push(a), ib = push(b), ic = push(c);
    indices_.insert(indices_.end(), {ia, ib, ic});
}

void GeometryBatch::addQuad(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const SDL_Vertex& d) {
    begin(opaque({&a, &b, &c, &d}));
    int ia = push(a), ib = push(b), ic = push(c), id = push(d);
    indices_.insert(indices_.end(), {ia, ib, ic, ia, ic, id});
}

void GeometryBatch::addFan(const SDL_Vertex& centre, const std::vector<SDL_Vertex>& outline) {
    size_t n = outline.size();
    if (n < 2) return;
    begin(centre.color.a == 255 && opaque(outline));
    int ic = push(centre);
    int first = int(vertices_.size());
    for (const auto& v : outline) push(v);
    // The modulo closes the outline: with the centre at 0 and four points from 1 on, the last
    // triangle is 0, 4, 1.
    for (size_t i = 0; i < n; ++i) indices_.insert(indices_.end(), {ic, first + int(i), first + int((i + 1) % n)});
}

void GeometryBatch::addBand(const std::vector<SDL_Vertex>& outer, const std::vector<SDL_Vertex>& inner) {
    size_t n = outer.size();
    if (n < 2 || inner.size() != n) return;
    begin(opaque(outer) && opaque(inner));
    int o = int(vertices_.size());
    for (const auto& v : outer) push(v);
    int in = int(vertices_.size());
    for (const auto& v : inner) push(v);
    for (size_t i = 0; i < n; ++i) {
        int j = int((i + 1) % n);
        // Two triangles for each step along the band. With four points a side, outer from 0 and
        // inner from 4, the last step gives 3, 0, 4 and 3, 4, 7.
        indices_.insert(indices_.end(), {o + int(i), o + j, in + j, o + int(i), in + j, in + int(i)});
    }
}

void GeometryBatch::flush() {
    if (!indices_.empty()) {
        SDL_SetRenderDrawBlendMode(renderer_, opaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), int(vertices_.size()), indices_.data(),
                           int(indices_.size()));
    }
    vertices_.clear();
    indices_.clear();
}

}  // namespace platform
