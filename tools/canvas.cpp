#include "canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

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

// Written with libpng rather than cairo, with no row filters: cairo's adaptive filters make
// the rink's picture twice as slow to decode, and the file comes out smaller without them.
// The pixels are cairo's: straight colour (cairo's is premultiplied), and RGB when opaque.
bool Canvas::save_png(const std::filesystem::path& file) const
{
    cairo_surface_flush(surface_);
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS)
        return false;
    int width = cairo_image_surface_get_width(surface_), height = cairo_image_surface_get_height(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    auto pixel = [&](int x, int y) { return reinterpret_cast<const std::uint32_t*>(data + y * stride)[x]; };
    bool opaque = true;
    for (int y = 0; y < height && opaque; ++y)
        for (int x = 0; x < width && opaque; ++x)
            opaque = pixel(x, y) >> 24 == 0xff;
    int channels = opaque ? 3 : 4;
    std::vector<unsigned char> rows(size_t(width) * size_t(height) * size_t(channels));
    unsigned char* out = rows.data();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = pixel(x, y), a = p >> 24;
            for (int shift : {16, 8, 0}) {
                std::uint32_t c = p >> shift & 0xff;
                *out++ = static_cast<unsigned char>(a == 0 ? 0 : (c * 255 + a / 2) / a);
            }
            if (!opaque)
                *out++ = static_cast<unsigned char>(a);
        }

    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = info && setjmp(png_jmpbuf(png)) == 0;
    if (ok) {
        png_init_io(png, f);
        png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                     opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_level(png, 9);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y)
            png_write_row(png, rows.data() + size_t(y) * size_t(width) * size_t(channels));
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0 && ok;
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
