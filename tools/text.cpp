/*
 * Sets the font, measures, aligns and wraps text on a cairo context, and encodes single code
 * points as UTF-8. Measuring and drawing both use the font current on the context, so set_font has
 * to run before either. draw_wrapped ties the pieces together: it splits the text at spaces, tests
 * each growing line with text_width and passes finished lines to draw_text.
 */
#include "text.h"

#include <vector>

void set_font(cairo_t* cr, const Fonts& fonts, Font font, double size)
{
    cairo_set_font_face(cr, fonts.face(font));
    cairo_set_font_size(cr, size);
}

double text_width(cairo_t* cr, std::string_view text)
{
    // A string_view need not end in a null byte, which cairo's C string calls require, hence the
    // copy.
    std::string s(text);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, s.c_str(), &extents);
    return extents.x_advance;
}

void draw_text(cairo_t* cr, double x, double y, std::string_view text, Align align)
{
    double width = align == Align::Left ? 0 : text_width(cr, text);
    double left = align == Align::Left ? x : align == Align::Center ? x - width / 2 : x - width;
    std::string s(text);
    cairo_move_to(cr, left, y);
    cairo_show_text(cr, s.c_str());
}

void draw_text_centered(cairo_t* cr, double cx, double cy, std::string_view text)
{
    std::string s(text);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, s.c_str(), &extents);
    // The bearings run from the text origin to the ink's top left corner. With cy 0, y_bearing -10
    // and height 10, the baseline lands at 5 and the ink spans -5 to 5.
    cairo_move_to(cr, cx - extents.x_bearing - extents.width / 2,
                  cy - extents.y_bearing - extents.height / 2);
    cairo_show_text(cr, s.c_str());
}

namespace {

std::vector<std::string_view> split_words(std::string_view text)
{
    std::vector<std::string_view> words;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string_view::npos)
            end = text.size();
        // Runs of spaces yield no empty words. The views point into the caller's text, which must
        // outlive them.
        if (end > start)
            words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

} // namespace

double draw_wrapped(cairo_t* cr, double x, double y, double width, double line_height,
                    std::string_view text)
{
    std::string line;
    for (std::string_view word : split_words(text)) {
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        // A word wider than `width` still gets a line of its own, because an empty line accepts
        // anything.
        if (!line.empty() && text_width(cr, candidate) > width) {
            draw_text(cr, x, y, line);
            y += line_height;
            line = std::string(word);
        } else {
            line = std::move(candidate);
        }
    }
    if (!line.empty()) {
        draw_text(cr, x, y, line);
        y += line_height;
    }
    return y;
}

std::string utf8(char32_t code)
{
    std::string out;
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        // For example, 0xE001 becomes EE 80 81.
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
    return out;
}
