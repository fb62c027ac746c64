#pragma once
#include <cairo.h>

#include <filesystem>

// A drawing surface addressed in base units: `scale` pixels per unit, so the same drawing
// makes the base image (scale 1) and its "@2x" variant (scale 2).
class Canvas {
public:
    Canvas(int width, int height, double scale);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    [[nodiscard]] bool save_png(const std::filesystem::path& file) const;
    [[nodiscard]] bool save_jpg(const std::filesystem::path& file, int quality) const;

private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
};
