#pragma once
#include <cairo.h>

#include <cstdint>

struct Rgb {
    double r, g, b;
};

constexpr Rgb hex(uint32_t rgb)
{
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

// The colours shared by every image, so the app's pictures read as one family.
namespace palette {
constexpr Rgb ink = hex(0x141C26);        // outlines and body text
constexpr Rgb navy = hex(0x0D1B2E);       // dark backgrounds, headers
constexpr Rgb navy_light = hex(0x1B3A5C);
constexpr Rgb ice_blue = hex(0x9FD6FF);   // accents on dark
constexpr Rgb team_red = hex(0xD7282F);
constexpr Rgb team_red_dark = hex(0x8A1119);
constexpr Rgb team_blue = hex(0x1F5FC4);
constexpr Rgb team_blue_dark = hex(0x0D3275);
constexpr Rgb gold = hex(0xFFC21A);
constexpr Rgb white = hex(0xFFFFFF);
} // namespace palette

void set_color(cairo_t* cr, Rgb color, double alpha = 1.0);
Rgb mix(Rgb a, Rgb b, double t);
void add_stop(cairo_pattern_t* gradient, double offset, Rgb color);

void circle_path(cairo_t* cr, double cx, double cy, double radius);
void rounded_rect_path(cairo_t* cr, double x, double y, double w, double h, double radius);

// Soft shadows drawn under a shape; `blur` is how far the shadow fades out past the edge.
void circle_shadow(cairo_t* cr, double cx, double cy, double radius, double blur, double alpha);
void box_shadow(cairo_t* cr, double x, double y, double w, double h, double radius, double blur,
                double alpha);
