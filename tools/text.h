#pragma once
#include "fonts.h"

#include <cairo.h>

#include <string>
#include <string_view>

enum class Align { Left, Center, Right };

void set_font(cairo_t* cr, const Fonts& fonts, Font font, double size);
double text_width(cairo_t* cr, std::string_view text);

// Draws one line with its baseline at y.
void draw_text(cairo_t* cr, double x, double y, std::string_view text, Align align = Align::Left);

// Draws text whose inked box is centred on (cx, cy): for marks on tokens and icon glyphs.
void draw_text_centered(cairo_t* cr, double cx, double cy, std::string_view text);

// Draws text wrapped at `width`, first baseline at y; returns the baseline after the last line.
double draw_wrapped(cairo_t* cr, double x, double y, double width, double line_height,
                    std::string_view text);

// UTF-8 of one code point, for the icon font's private-use glyphs.
std::string utf8(char32_t code);
