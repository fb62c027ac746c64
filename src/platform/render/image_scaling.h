// Scaling image pixels once, ahead of drawing: the software renderer is slow at scaling.
#pragma once

#include "platform/render/sdl_ptr.h"

namespace platform {

// The file loaded as 32-bit ARGB, or null.
SurfacePtr loadImageFile(const char* path);

// `region` of `src` (ARGB8888) scaled to exactly w x h pixels with bilinear filtering, halving
// first while it shrinks by more than half, on premultiplied colour so that transparent
// edges do not darken. Null when the sizes are empty.
SurfacePtr scaleRegion(SDL_Surface* src, const SDL_Rect& region, int w, int h);

}  // namespace platform
