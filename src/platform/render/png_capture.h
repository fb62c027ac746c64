// Reading back what a renderer drew.
#pragma once

#include <SDL.h>

#include <string>

#include "storage/write_result.h"

namespace platform {

// Saves `rect` of the renderer's current target as a PNG file, which shows under its name only
// once it is complete.
storage::WriteResult saveRendererPng(SDL_Renderer* renderer, const SDL_Rect& rect, const std::string& path);

}  // namespace platform
