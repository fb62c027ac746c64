// Coloured triangles in pixels, gathered across objects and drawn in few geometry calls.
#pragma once

#include <SDL.h>

#include <vector>

namespace platform {

class GeometryBatch {
public:
    explicit GeometryBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

    void addTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);
    void addQuad(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const SDL_Vertex& d);
    // A convex polygon: triangles from `centre` to each edge of the closed `outline`.
    void addFan(const SDL_Vertex& centre, const std::vector<SDL_Vertex>& outline);
    // The closed band between two outlines of equal length.
    void addBand(const std::vector<SDL_Vertex>& outer, const std::vector<SDL_Vertex>& inner);

    // Draws what was gathered and starts over.
    void flush();

private:
    // Opaque and translucent shapes go in separate draws: opaque ones need no blending, which
    // the software renderer does many times faster.
    void begin(bool opaque);
    int push(const SDL_Vertex& v);

    SDL_Renderer* renderer_;
    bool opaque_ = true;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace platform
