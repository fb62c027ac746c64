// Reading back what a renderer drew.
#pragma once

#include <SDL.h>

#include <string>

#include "storage/write_failure.h"

namespace platform {

// Saves `rect` of the renderer's current target as a PNG file, which shows under its name only
// once it is complete.
model::Result<> saveRendererPng(SDL_Renderer* renderer, const SDL_Rect& rect, const std::string& path);

}  // namespace platform
