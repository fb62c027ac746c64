/*
 * Turns a file name and a pixel size into a texture, looking first among finished textures, then
 * among decoded files, and only then on disk. Images and sheet frames share the path through
 * texture(), a frame merely adding its region. The scale is fixed at construction because it
 * decides which file variant is loaded.
 */
#include "platform/render/image_textures.h"

#include <cmath>

#include "platform/render/asset_path.h"
#include "platform/render/image_scaling.h"

namespace platform {

std::optional<SDL_Rect> frameRect(const engine::ImageSheet& sheet, int frame) {
    int columns = sheet.columns();
    if (columns <= 0 || sheet.frameHeight <= 0 || frame < 1 || frame > sheet.frameCount) return std::nullopt;
    // With four columns of 32 x 48 frames, frame 6 has index 5: column 1, row 1, so its corner is
    // at (32, 48).
    int i = frame - 1;
    return SDL_Rect{i % columns * sheet.frameWidth, i / columns * sheet.frameHeight, sheet.frameWidth,
                    sheet.frameHeight};
}

ImageTextures::ImageTextures(SDL_Renderer* renderer, std::string assetsDir, double scale)
    : renderer_(renderer), assetsDir_(std::move(assetsDir)), scale_(scale) {}

SDL_Texture* ImageTextures::image(const std::string& file, int w, int h) {
    return texture(file, nullptr, 0, 0, w, h);
}

SDL_Texture* ImageTextures::sheetFrame(const engine::ImageSheet& sheet, int frame, int w, int h) {
    auto rect = frameRect(sheet, frame);
    if (!rect) return nullptr;
    return texture(sheet.file, &*rect, sheet.sheetWidth, sheet.sheetHeight, w, h);
}

SDL_Surface* ImageTextures::source(const std::string& file) {
    auto it = sources_.find(file);
    if (it == sources_.end()) {
        std::string path = imageFileFor(assetPath(assetsDir_, file), scale_);
        SurfacePtr pixels = loadImageFile(path.c_str());
        if (!pixels) SDL_Log("cannot load image %s: %s", path.c_str(), SDL_GetError());
        // A failed load is stored as well, so a missing file is read and logged once rather than
        // on each frame.
        it = sources_.emplace(file, Source{std::move(pixels)}).first;
    }
    return it->second.pixels.get();
}

SDL_Texture* ImageTextures::texture(const std::string& file, const SDL_Rect* region, int unitsWide, int unitsHigh,
                                    int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    // The region joins the key below, or two frames of one sheet drawn at the same size would
    // share a texture.
    std::string key = file + '|' + std::to_string(w) + 'x' + std::to_string(h);
    if (region)
        key += '|' + std::to_string(region->x) + ',' + std::to_string(region->y) + ',' + std::to_string(region->w) +
               ',' + std::to_string(region->h);
    if (SDL_Texture* t = textures_.find(key)) return t;

    SDL_Surface* src = source(file);
    if (!src) return nullptr;
    SDL_Rect pixels{0, 0, src->w, src->h};
    if (region) {
        // A high-resolution file holds the same units in more pixels.
        double fx = unitsWide > 0 ? double(src->w) / unitsWide : 1;
        // If a sheet of 256 units comes from a file 512 pixels high, the factor is 2 and a frame
        // at 48 starts at pixel 96.
        double fy = unitsHigh > 0 ? double(src->h) / unitsHigh : 1;
        pixels = {int(std::lround(region->x * fx)), int(std::lround(region->y * fy)), int(std::lround(region->w * fx)),
                  int(std::lround(region->h * fy))};
        SDL_Rect whole{0, 0, src->w, src->h};
        // scaleRegion does not check bounds, so a region reaching past the file is clipped here,
        // and one wholly outside gives null.
        if (!SDL_IntersectRect(&pixels, &whole, &pixels)) return nullptr;
    }
    SurfacePtr scaled = scaleRegion(src, pixels, w, h);
    if (!scaled) return nullptr;
    TexturePtr tex(SDL_CreateTextureFromSurface(renderer_, scaled.get()));
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
    return textures_.put(key, std::move(tex));
}

}  // namespace platform
