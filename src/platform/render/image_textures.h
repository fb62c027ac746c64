// Textures of image files and sheet frames, made once at the pixel size they are drawn at.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/display.h"
#include "platform/render/sdl_ptr.h"
#include "platform/render/texture_cache.h"

namespace platform {

// Sheet frame `frame` (from 1, row by row) in the sheet's own units; none when out of range.
std::optional<SDL_Rect> frameRect(const engine::ImageSheet& sheet, int frame);

class ImageTextures {
public:
    ImageTextures(SDL_Renderer* renderer, std::string assetsDir, double scale);

    // The whole file at w x h pixels; null when it does not load.
    SDL_Texture* image(const std::string& file, int w, int h);
    // One frame of the sheet at w x h pixels; null when it does not load or is out of range.
    SDL_Texture* sheetFrame(const engine::ImageSheet& sheet, int frame, int w, int h);

private:
    struct Source {
        SurfacePtr pixels;  // null: the file did not load
    };
    // `region` in units of a file `unitsWide` x `unitsHigh` (its pixels when 0).
    SDL_Texture* texture(const std::string& file, const SDL_Rect* region, int unitsWide, int unitsHigh, int w, int h);
    SDL_Surface* source(const std::string& file);

    SDL_Renderer* renderer_;
    std::string assetsDir_;
    double scale_;
    std::map<std::string, Source> sources_;
    TextureCache textures_{256};
};

}  // namespace platform
