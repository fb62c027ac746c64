#pragma once
#include "drawings.h"
#include "fonts.h"
#include "paint.h"

#include <cairo.h>

// The frame shared by the two help pages: white page, dark header with the product mark,
// the page title and the page marker.
namespace help {
constexpr double width = help_page_size.width;
constexpr double margin = 56;
constexpr double header_height = 112;
constexpr Rgb text = hex(0x1B2430);
constexpr Rgb muted = hex(0x4B5868);
constexpr Rgb tile = hex(0xEDF2F7);
} // namespace help

void draw_help_frame(cairo_t* cr, const Fonts& fonts, const char* title, int page);

// One glyph of the icon font, centred on (cx, cy).
void draw_glyph(cairo_t* cr, const Fonts& fonts, double cx, double cy, double size, char32_t glyph);
