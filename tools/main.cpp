// korvalo-assets OUTPUT_DIR: draws every image of the app, each at its base size and as its
// "@2x" variant (twice the pixels, the same drawing), into OUTPUT_DIR.
#include "canvas.h"
#include "drawings.h"
#include "fonts.h"

#include <SDL.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// Picks both the file extension and the encoder, in file_name and write_asset.
enum class Format { Png, Jpg };

struct Asset {
    const char* name;
    Format format;
    ImageSize size;
    // Gets no scale, so a drawing cannot tell the base image from its "@2x" variant.
    void (*draw)(cairo_t*, const Fonts&);
};

constexpr std::array assets = {
    Asset{"player_tiles", Format::Png, player_tiles_size, draw_player_tiles},
    Asset{"f1", Format::Png, rink_image_size, draw_rink_image},
    Asset{"arrow", Format::Png, arrow_size, draw_arrow},
    Asset{"arrowdouble", Format::Png, arrow_size, draw_double_arrow},
    Asset{"splashhorizontal", Format::Png, splash_size, draw_splash},
    Asset{"help1", Format::Jpg, help_page_size, draw_help_gestures},
    Asset{"help2", Format::Jpg, help_page_size, draw_help_commands},
    Asset{"icon", Format::Png, icon_size, draw_icon},
};

constexpr int jpeg_quality = 90;

std::filesystem::path file_name(const Asset& asset, int scale)
{
    std::string name = asset.name;
    if (scale == 2)
        name += "@2x";
    return name + (asset.format == Format::Png ? ".png" : ".jpg");
}

// Each call draws on a canvas of its own, so no drawing state carries over between images. A
// failed save is reported here and returned as false, leaving the caller to go on.
bool write_asset(const Asset& asset, int scale, const std::filesystem::path& dir, const Fonts& fonts)
{
    Canvas canvas(asset.size.width, asset.size.height, scale);
    asset.draw(canvas.cr(), fonts);
    std::filesystem::path file = dir / file_name(asset, scale);
    bool saved = asset.format == Format::Png ? canvas.save_png(file)
                                             : canvas.save_jpg(file, jpeg_quality);
    if (!saved)
        std::fprintf(stderr, "korvalo-assets: cannot write %s\n", file.c_str());
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: korvalo-assets OUTPUT_DIR\n");
        // Wrong usage exits with 2, while failures during the work exit with 1.
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::error_code error;
    // With the error_code argument a failure is reported here instead of thrown; a directory that
    // already exists is no error.
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::fprintf(stderr, "korvalo-assets: cannot create %s: %s\n", dir.c_str(),
                     error.message().c_str());
        return 1;
    }
    std::string font_error;
    // Loaded once and shared by all the drawings, before any image is written.
    std::optional<Fonts> fonts = Fonts::load(&font_error);
    if (!fonts) {
        std::fprintf(stderr, "korvalo-assets: %s\n", font_error.c_str());
        return 1;
    }
    bool ok = true;
    // write_asset stands to the left of &&, so it still runs after an earlier failure; the other
    // way round, the first failure would skip all remaining images.
    for (const Asset& asset : assets)
        for (int scale : {1, 2})
            ok = write_asset(asset, scale, dir, *fonts) && ok;
    return ok ? 0 : 1;
}
