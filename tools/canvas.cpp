#include "canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

Canvas::Canvas(int width, int height, double scale)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(std::lround(width * scale)),
                                          int(std::lround(height * scale)))),
      cr_(cairo_create(surface_))
{
    cairo_scale(cr_, scale, scale);
    // Unhinted metrics keep text layout identical at every scale.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr_, options);
    cairo_font_options_destroy(options);
}

Canvas::~Canvas()
{
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

bool Canvas::save_png(const std::filesystem::path& file) const
{
    cairo_surface_flush(surface_);
    return cairo_status(cr_) == CAIRO_STATUS_SUCCESS &&
           cairo_surface_write_to_png(surface_, file.c_str()) == CAIRO_STATUS_SUCCESS;
}

// cairo writes PNG only; JPEG goes through SDL2_image. Cairo's ARGB32 is a native-endian
// 32-bit word, which is SDL's ARGB8888. The pages are opaque, so premultiplication is moot.
bool Canvas::save_jpg(const std::filesystem::path& file, int quality) const
{
    cairo_surface_flush(surface_);
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS)
        return false;
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormatFrom(
        cairo_image_surface_get_data(surface_), cairo_image_surface_get_width(surface_),
        cairo_image_surface_get_height(surface_), 32, cairo_image_surface_get_stride(surface_),
        SDL_PIXELFORMAT_ARGB8888);
    if (!pixels)
        return false;
    bool saved = IMG_SaveJPG(pixels, file.c_str(), quality) == 0;
    SDL_FreeSurface(pixels);
    return saved;
}
