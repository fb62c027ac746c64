// help2.jpg: the command bar, slot by slot: the bar as it looks along the bottom of the
// screen, then one card per command saying what it does and when it can be used.
#include "drawings.h"
#include "help_page.h"
#include "text.h"
#include "services/command.h"

#include <string>

namespace {

using services::kCommandRows;

// Draws the second help page from services::kCommandRows, which supplies the glyph, name, help
// text and modes of a command. draw_help_commands paints the frame, then the bar, then a grid of
// cards on top of it. Bar and cards walk the table in the same order and number from 1, which ties
// a card to its slot. Adding a row to the table narrows the slots and may lengthen the grid, while
// bar_top and cards_top stay put.
enum class When { Always, AfterStart, BeforeStart };

// Before Start is the place mode, after it the record mode.
When when_enabled(const services::CommandRow& command)
{
    // Both flags are tested first, so the last line can tell the modes apart by recordMode alone.
    // A row needs at least one flag: with neither it would come out as BeforeStart.
    if (command.placeMode && command.recordMode)
        return When::Always;
    return command.recordMode ? When::AfterStart : When::BeforeStart;
}

constexpr double bar_top = 180;
constexpr double bar_height = 80;
// The bar ends at 180 + 80 = 260, which leaves 22 units before the cards.
constexpr double cards_top = 282;
constexpr int card_columns = 4;
constexpr double card_gap = 14;
constexpr double card_height = 156;

void draw_bar(cairo_t* cr, const Fonts& fonts)
{
    double left = help::margin, width = help::width - 2 * help::margin;
    box_shadow(cr, left, bar_top + 3, width, bar_height, 14, 8, 0.25);
    // The gradient is given in page coordinates, so it has to run from the bar's top to its bottom
    // to cover the full shade.
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, bar_top, 0, bar_top + bar_height);
    cairo_pattern_add_color_stop_rgb(shade, 0, 0.20, 0.25, 0.32);
    cairo_pattern_add_color_stop_rgb(shade, 1, 0.07, 0.09, 0.13);
    rounded_rect_path(cr, left, bar_top, width, bar_height, 14);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    // cairo_set_source took its own reference, so this gives up just the one from creation.
    cairo_pattern_destroy(shade);
    double slot = width / std::size(kCommandRows);
    for (size_t i = 0; i < std::size(kCommandRows); ++i) {
        // Adding 0.5 puts the glyph and number in the middle of the slot, not at its left edge.
        double cx = left + slot * (i + 0.5);
        set_color(cr, palette::white);
        draw_glyph(cr, fonts, cx, bar_top + 33, 30, kCommandRows[i].glyph);
        set_font(cr, fonts, Font::SansBold, 15);
        set_color(cr, palette::ice_blue);
        draw_text(cr, cx, bar_top + 70, std::to_string(i + 1), Align::Center);
    }
    set_font(cr, fonts, Font::Sans, 19);
    set_color(cr, help::muted);
    draw_text(cr, help::margin, bar_top - 18,
              "The bar along the bottom of the screen. Some commands work only before or after Start.");
}

const char* when_label(When when)
{
    switch (when) {
    case When::AfterStart: return "after Start";
    case When::BeforeStart: return "before Start";
    case When::Always: return "";
    }
    return "";
}

void draw_when_pill(cairo_t* cr, const Fonts& fonts, double x, double y, When when)
{
    const char* label = when_label(when);
    // A command that works in both modes has an empty label and gets no pill at all.
    if (!*label)
        return;
    // The font has to be set before text_width measures, or the pill would be sized for another
    // font. The extra 20 units are 10 of padding on either side.
    set_font(cr, fonts, Font::SansBold, 14);
    double w = text_width(cr, label) + 20;
    rounded_rect_path(cr, x, y, w, 24, 12);
    set_color(cr, when == When::AfterStart ? palette::team_red : palette::team_blue, 0.12);
    cairo_fill(cr);
    set_color(cr, when == When::AfterStart ? palette::team_red_dark : palette::team_blue_dark);
    draw_text(cr, x + 10, y + 17, label);
}

void draw_card(cairo_t* cr, const Fonts& fonts, size_t index, double x, double y, double w)
{
    const services::CommandRow& command = kCommandRows[index];
    rounded_rect_path(cr, x, y, w, card_height, 16);
    set_color(cr, help::tile);
    cairo_fill(cr);

    double icon = 56;
    rounded_rect_path(cr, x + 16, y + 16, icon, icon, 12);
    set_color(cr, palette::navy);
    cairo_fill(cr);
    set_color(cr, palette::white);
    draw_glyph(cr, fonts, x + 16 + icon / 2, y + 16 + icon / 2, 30, command.glyph);

    // The slot number, as on the bar above.
    circle_path(cr, x + w - 26, y + 26, 14);
    set_color(cr, palette::white);
    cairo_fill(cr);
    set_font(cr, fonts, Font::SansBold, 15);
    set_color(cr, help::muted);
    draw_text_centered(cr, x + w - 26, y + 26, std::to_string(index + 1));

    double text_x = x + 16 + icon + 14;
    // The number circle starts 26 + 14 = 40 units from the card's right edge, so stopping the name
    // at 50 keeps a gap of 10.
    double room = x + w - 50 - text_x;
    set_font(cr, fonts, Font::SansBold, 23);
    double name_width = text_width(cr, command.name);
    // Text width grows in step with font size, so scaling by room / name_width makes a long name
    // just fit. A name 230 wide in a room of 200 is set at 23 * 200 / 230 = 20.
    if (name_width > room)
        set_font(cr, fonts, Font::SansBold, 23 * room / name_width);
    set_color(cr, help::text);
    draw_text(cr, text_x, y + 38, command.name);
    draw_when_pill(cr, fonts, text_x, y + 48, when_enabled(command));

    set_font(cr, fonts, Font::Sans, 18.5);
    set_color(cr, help::muted);
    draw_wrapped(cr, x + 18, y + 100, w - 34, 23, command.help);
}

} // namespace

void draw_help_commands(cairo_t* cr, const Fonts& fonts)
{
    draw_help_frame(cr, fonts, "The command bar", 2);
    draw_bar(cr, fonts);
    double w = (help::width - 2 * help::margin - (card_columns - 1) * card_gap) / card_columns;
    for (size_t i = 0; i < std::size(kCommandRows); ++i) {
        // The remainder gives the column and the whole-number quotient the row. Index 5 lands in
        // column 1 of row 1, at y = 282 + 170 = 452.
        double x = help::margin + (i % card_columns) * (w + card_gap);
        double y = cards_top + (i / card_columns) * (card_height + card_gap);
        draw_card(cr, fonts, i, x, y, w);
    }
}
