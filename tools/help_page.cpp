/*
 * Paints the background and header that a help page is drawn on, and single icon glyphs for its
 * content. draw_help_frame covers the whole surface, so it has to run before anything else on the
 * page. It leaves its last font and colour set on the context, so code that draws afterwards sets
 * its own.
 */
#include "help_page.h"

#include "brand.h"
#include "text.h"

#include <string>

namespace {

// Feeds only the total in the marker text. The hint under it tests for page 1 alone, and any other
// number gets the gestures text.
constexpr int page_count = 2;

// The gradient runs from corner to corner. The two rules add 5 units below the band, so page
// content has to start below 112 + 5 = 117.
void draw_header_band(cairo_t* cr)
{
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, help::width, help::header_height);
    add_stop(shade, 0, palette::navy);
    add_stop(shade, 1, palette::navy_light);
    cairo_rectangle(cr, 0, 0, help::width, help::header_height);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    // A red and a blue rule under the band, like the lines on the ice.
    set_color(cr, palette::team_red);
    cairo_rectangle(cr, 0, help::header_height, help::width / 2, 5);
    cairo_fill(cr);
    set_color(cr, palette::team_blue);
    cairo_rectangle(cr, help::width / 2, help::header_height, help::width / 2, 5);
    cairo_fill(cr);
}

void draw_page_marker(cairo_t* cr, const Fonts& fonts, int page)
{
    double right = help::width - help::margin;
    set_font(cr, fonts, Font::SansBold, 22);
    set_color(cr, palette::white);
    std::string marker = "Page " + std::to_string(page) + " of " + std::to_string(page_count);
    draw_text(cr, right, 52, marker, Align::Right);
    set_font(cr, fonts, Font::Sans, 19);
    set_color(cr, palette::ice_blue);
    draw_text(cr, right, 82, page == 1 ? "Tap or click the page for the command bar"
                                       : "Tap or click the page for the gestures", Align::Right);
}

} // namespace

void draw_help_frame(cairo_t* cr, const Fonts& fonts, const char* title, int page)
{
    set_color(cr, palette::white);
    cairo_paint(cr);
    draw_header_band(cr);
    draw_logo_mark(cr, help::margin, 22, 68);
    set_font(cr, fonts, Font::SansBold, 36);
    set_color(cr, palette::white);
    draw_text(cr, help::margin + 88, 58, "Korvalo");
    set_font(cr, fonts, Font::Sans, 19);
    set_color(cr, palette::ice_blue);
    draw_text(cr, help::margin + 89, 86, "Getting started");

    double divider = help::margin + 310;
    set_color(cr, palette::white, 0.25);
    cairo_rectangle(cr, divider, 26, 1.5, 60);
    cairo_fill(cr);
    set_font(cr, fonts, Font::SansBold, 34);
    set_color(cr, palette::white);
    draw_text(cr, divider + 34, 69, title);
    draw_page_marker(cr, fonts, page);
}

// Sets no colour itself, so the caller picks one before the call.
void draw_glyph(cairo_t* cr, const Fonts& fonts, double cx, double cy, double size, char32_t glyph)
{
    set_font(cr, fonts, Font::Icons, size);
    draw_text_centered(cr, cx, cy, utf8(glyph));
}
