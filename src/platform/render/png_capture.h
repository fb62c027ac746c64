// Reading back what a renderer drew.
#pragma once

#include <SDL.h>

#include <string>

namespace platform {

// Saves `rect` of the renderer's current target as a PNG file; false when it could not.
bool saveRendererPng(SDL_Renderer* renderer, const SDL_Rect& rect, const std::string& path);

}  // namespace platform
