/*
 * Draws the tokens of the sprite sheet and the splash screen: players, the puck and the pylon. The
 * public functions each enter a 36-unit frame centred on the given point, draw in those units and
 * restore the context at the end. Line widths, fonts and offsets therefore scale with the
 * requested size, and colours and line settings do not reach the caller. A player is layered from
 * the bottom up: shadow and disc, then the mark, then the puck, so a later layer may cover an
 * earlier one.
 */
#include "tokens.h"

#include "paint.h"
#include "text.h"

#include <cmath>
#include <numbers>

namespace {

// Size 36 gives scale 1 and size 72 gives 2. Half the frame is 18, and a shape reaching further
// out would run into the next tile of the sprite sheet.
constexpr double token_frame_size = 36;
constexpr double token_radius = 14;

struct TeamColors {
    Rgb base, dark;
};

TeamColors colors_of(Team team)
{
    return team == Team::Red ? TeamColors{palette::team_red, palette::team_red_dark}
                             : TeamColors{palette::team_blue, palette::team_blue_dark};
}

// Work in sheet-frame units centred on the token.
void enter_frame(cairo_t* cr, double cx, double cy, double size)
{
    // This save is still open on return, and each caller ends with the matching cairo_restore.
    // Translating before scaling keeps cx and cy in the caller's units.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size / token_frame_size, size / token_frame_size);
}

void fill_token(cairo_t* cr, Rgb light, Rgb base)
{
    // The highlight sits up and to the left. The outer circle is 2 wider than the disc, so the rim
    // stops just short of the full base colour.
    cairo_pattern_t* shade = cairo_pattern_create_radial(-5, -6, 1, 0, 0, token_radius + 2);
    add_stop(shade, 0, light);
    add_stop(shade, 1, base);
    cairo_set_source(cr, shade);
    circle_path(cr, 0, 0, token_radius);
    cairo_fill(cr);
    // cairo_set_source took its own reference, so this drops only the one held here.
    cairo_pattern_destroy(shade);
}

void outline_token(cairo_t* cr, Rgb dark)
{
    circle_path(cr, 0, 0, token_radius);
    set_color(cr, mix(dark, palette::ink, 0.4));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

void draw_body(cairo_t* cr, const Look& look)
{
    TeamColors team = colors_of(look.team);
    // Reaches 14 + 2.4 + 1.3 = 17.7 below the centre, just inside the frame's 18.
    circle_shadow(cr, 0.5, 1.3, token_radius, 2.4, 0.38);
    if (look.mark == Mark::Number) {
        fill_token(cr, palette::white, hex(0xE4EAF0));
        // At radius 11.8 and 3.2 wide, the team ring covers 10.2 to 13.4. The outline drawn
        // afterwards starts at 13.2 and hides the ring's outer edge.
        circle_path(cr, 0, 0, token_radius - 2.2);
        set_color(cr, team.base);
        cairo_set_line_width(cr, 3.2);
        cairo_stroke(cr);
    } else {
        fill_token(cr, mix(team.base, palette::white, 0.3), team.base);
        circle_path(cr, 0, 0, token_radius - 1.6);
        set_color(cr, palette::white, 0.28);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
    outline_token(cr, team.dark);
}

// Strokes the path the caller has just built and clears it. The round caps and joins stay set
// until draw_player restores the context.
void stroke_white(cairo_t* cr, double width)
{
    set_color(cr, palette::white);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void star_path(cairo_t* cr, double outer, double inner)
{
    // The path must be empty on entry, because the first cairo_line_to then acts as a move. Points
    // lie 36 degrees apart, even ones on the outer radius and odd ones on the inner. As y runs
    // downwards, step 0 points straight up: (0, -9) for an outer radius of 9.
    for (int i = 0; i < 10; ++i) {
        double radius = i % 2 == 0 ? outer : inner;
        double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        cairo_line_to(cr, radius * std::cos(angle), radius * std::sin(angle));
    }
    cairo_close_path(cr);
}

void draw_mark(cairo_t* cr, const Fonts& fonts, const Look& look)
{
    switch (look.mark) {
    case Mark::Plain:
        return;
    case Mark::Label:
    case Mark::Number: {
        // "LW" is set at 14.5 and "C" at 18. Testing the first character first keeps an empty
        // label from being read past its end.
        bool two_letters = look.label[0] && look.label[1];
        set_font(cr, fonts, Font::SansCondensedBold, two_letters ? 14.5 : 18);
        set_color(cr, look.mark == Mark::Number ? colors_of(look.team).dark : palette::white);
        draw_text_centered(cr, 0, 0, look.label);
        return;
    }
    case Mark::Cross:
        cairo_move_to(cr, -5.5, -5.5);
        cairo_line_to(cr, 5.5, 5.5);
        cairo_move_to(cr, 5.5, -5.5);
        cairo_line_to(cr, -5.5, 5.5);
        stroke_white(cr, 3.4);
        return;
    case Mark::Ring:
        circle_path(cr, 0, 0, 6);
        stroke_white(cr, 3.2);
        return;
    case Mark::Triangle:
        cairo_move_to(cr, 0, -7);
        cairo_line_to(cr, 6.8, 5);
        cairo_line_to(cr, -6.8, 5);
        cairo_close_path(cr);
        stroke_white(cr, 2.8);
        return;
    case Mark::Star:
        star_path(cr, 9, 3.9);
        set_color(cr, palette::gold);
        cairo_fill_preserve(cr);
        set_color(cr, palette::ink, 0.55);
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
        return;
    }
}

// The puck in sheet-frame units; `rim` separates it from whatever it lies on.
void puck_shape(cairo_t* cr, double cx, double cy, double radius, double rim)
{
    if (rim > 0) {
        circle_path(cr, cx, cy, radius + rim);
        set_color(cr, palette::white);
        cairo_fill(cr);
    }
    // Highlight and inner ring are shares of the radius, so the puck looks alike at 6, 7.2 and 9.
    cairo_pattern_t* shade = cairo_pattern_create_radial(cx - radius * 0.35, cy - radius * 0.4,
                                                         radius * 0.1, cx, cy, radius);
    cairo_pattern_add_color_stop_rgb(shade, 0, 0.30, 0.31, 0.33);
    cairo_pattern_add_color_stop_rgb(shade, 1, 0.04, 0.04, 0.05);
    cairo_set_source(cr, shade);
    circle_path(cr, cx, cy, radius);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    circle_path(cr, cx, cy, radius * 0.72);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
    cairo_set_line_width(cr, radius * 0.1);
    cairo_stroke(cr);
}

void draw_carried_puck(cairo_t* cr, Puck puck)
{
    switch (puck) {
    case Puck::None:
        return;
    case Puck::PickedUp:
        // The halo spans radii 15.05 to 16.75, clear of the token outline, which ends at 14.8. It
        // is drawn before the puck, which overlaps it.
        circle_path(cr, 0, 0, token_radius + 1.9);
        set_color(cr, palette::gold);
        cairo_set_line_width(cr, 1.7);
        cairo_stroke(cr);
        puck_shape(cr, 9.4, 9.4, 6.0, 1.2);
        return;
    case Puck::Carried:
        // The centre lies about 13.3 from the token's, so the puck straddles the disc's edge at
        // 14. With its rim it reaches 9.4 + 6 + 1.2 = 16.6 to the right and down.
        puck_shape(cr, 9.4, 9.4, 6.0, 1.2);
        return;
    case Puck::Centered:
        // Hides whatever mark lies within 7.2 + 1.6 = 8.8 of the centre.
        puck_shape(cr, 0, 0, 7.2, 1.6);
        return;
    }
}

} // namespace

void draw_player(cairo_t* cr, const Fonts& fonts, double cx, double cy, double size, const Look& look)
{
    enter_frame(cr, cx, cy, size);
    draw_body(cr, look);
    draw_mark(cr, fonts, look);
    draw_carried_puck(cr, look.puck);
    cairo_restore(cr);
}

void draw_puck(cairo_t* cr, double cx, double cy, double size)
{
    enter_frame(cr, cx, cy, size);
    circle_shadow(cr, 0.4, 1.0, 9, 1.8, 0.35);
    puck_shape(cr, 0, 0, 9, 0);
    circle_path(cr, 0, 0, 9);
    cairo_set_source_rgba(cr, 0.55, 0.57, 0.6, 0.9);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_restore(cr);
}

namespace {

// The cone's outline between heights y0 and y1 (y1 lower). The lower edge curves like the
// near half of an ellipse so the body reads round; `top_bulge` bends the upper edge.
void cone_band_path(cairo_t* cr, double y0, double y1, double top_bulge)
{
    constexpr double tip_y = -15, base_y = 9, base_half = 9.5;
    // A straight taper from 1.6 at the tip to 9.5 at the base. It gives about 4.4 at y = -6.5 and
    // 6.04 at -1.5, so the reflective band ends exactly on the cone's sides.
    auto half_width = [&](double y) { return 1.6 + (base_half - 1.6) * (y - tip_y) / (base_y - tip_y); };
    double w0 = half_width(y0), w1 = half_width(y1);
    cairo_move_to(cr, -w0, y0);
    cairo_curve_to(cr, -w0 * 0.5, y0 + top_bulge, w0 * 0.5, y0 + top_bulge, w0, y0);
    cairo_line_to(cr, w1, y1);
    // A cubic bends three quarters of the way to these control points, so the base at 9 dips to
    // 10.95, still on the plate that ends at 14.5.
    cairo_curve_to(cr, w1 * 0.5, y1 + 2.6, -w1 * 0.5, y1 + 2.6, -w1, y1);
    cairo_close_path(cr);
}

} // namespace

// A traffic cone seen from high up: a square base plate and the cone body with a
// reflective band.
void draw_pylon(cairo_t* cr, double cx, double cy, double size)
{
    const Rgb orange = hex(0xFF6A00);
    const Rgb orange_light = hex(0xFFA247);
    const Rgb orange_dark = hex(0xB84300);
    enter_frame(cr, cx, cy, size);
    box_shadow(cr, -13, 4.5, 26, 11, 3, 1.8, 0.35);
    rounded_rect_path(cr, -13, 3.5, 26, 11, 3);
    set_color(cr, orange_dark);
    cairo_fill_preserve(cr);
    set_color(cr, palette::ink, 0.85);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);

    cairo_pattern_t* shade = cairo_pattern_create_linear(-9, 0, 9, 0);
    add_stop(shade, 0, orange_light);
    add_stop(shade, 0.45, orange);
    add_stop(shade, 1, orange_dark);
    // The negative bulge rounds the tip upwards by 1.5, to y = -16.5. The band further down passes
    // a positive one, so its upper edge sags as its lower edge does.
    cone_band_path(cr, -15, 9, -2);
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shade);
    set_color(cr, palette::ink, 0.85);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);

    cone_band_path(cr, -6.5, -1.5, 1.2);
    set_color(cr, palette::white, 0.95);
    cairo_fill(cr);
    cairo_restore(cr);
}
