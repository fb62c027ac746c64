// splashhorizontal.png: the start screen, stretched to the screen by the app. The product
// mark, name and tag line over a rink with a play drawn on it in the app's own notation.
#include "brand.h"
#include "diagram.h"
#include "drawings.h"
#include "paint.h"
#include "rink.h"
#include "text.h"
#include "tokens.h"

#include <array>
#include <span>

namespace {

constexpr double width = splash_size.width;
constexpr double height = splash_size.height;
constexpr double app_rink_feet = 1024 / 200.0;  // units per foot of the rink in the app

void draw_backdrop(cairo_t* cr)
{
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(shade, 0, 0.035, 0.075, 0.14);
    cairo_pattern_add_color_stop_rgb(shade, 1, 0.07, 0.17, 0.29);
    cairo_set_source(cr, shade);
    cairo_paint(cr);
    cairo_pattern_destroy(shade);

    cairo_pattern_t* glow = cairo_pattern_create_radial(width / 2, 430, 50, width / 2, 430, 900);
    cairo_pattern_add_color_stop_rgba(glow, 0, 0.25, 0.5, 0.85, 0.35);
    cairo_pattern_add_color_stop_rgba(glow, 1, 0.25, 0.5, 0.85, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);

    // A centre-ice circle, faint, around the name.
    set_color(cr, palette::ice_blue, 0.08);
    cairo_set_line_width(cr, 6);
    circle_path(cr, width / 2, 430, 560);
    cairo_stroke(cr);
}

void draw_title(cairo_t* cr, const Fonts& fonts)
{
    draw_logo_mark(cr, width / 2 - 85, 150, 170);
    set_font(cr, fonts, Font::SansBold, 200);
    cairo_save(cr);
    cairo_translate(cr, 0, 8);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    draw_text(cr, width / 2, 560, "Korvalo", Align::Center);
    cairo_restore(cr);
    set_color(cr, palette::white);
    draw_text(cr, width / 2, 560, "Korvalo", Align::Center);
    set_font(cr, fonts, Font::Sans, 62);
    set_color(cr, palette::ice_blue);
    draw_text(cr, width / 2, 660, "Hockey plays, drawn and shared", Align::Center);
}

// A rink position in feet (origin at centre ice) to image units.
Point on_rink(const RinkFrame& rink, double x, double y)
{
    return {rink.cx + x * rink.per_foot, rink.cy + y * rink.per_foot};
}

struct Skater {
    Look look;
    std::array<Point, 4> route;  // feet; the skater stands at the first point
    PathEnd end;
};

// A play as a coach sketches it: the skaters at their start, their routes, the pass and the shot.
void draw_play(cairo_t* cr, const Fonts& fonts, const RinkFrame& rink)
{
    const std::array<Skater, 5> skaters = {{
        {{Team::Red, Mark::Plain, "", Puck::Carried}, {{{-34, 2}, {-12, -6}, {14, 4}, {40, -3}}}, PathEnd::Arrow},
        {{Team::Red, Mark::Label, "LW"}, {{{-28, -26}, {-2, -31}, {26, -29}, {52, -21}}}, PathEnd::Arrow},
        {{Team::Red, Mark::Label, "RW"}, {{{-24, 27}, {6, 32}, {34, 28}, {58, 17}}}, PathEnd::Arrow},
        {{Team::Blue, Mark::Label, "LD"}, {{{75, 15}, {71, 12}, {67, 9}, {63, 6}}}, PathEnd::Tee},
        {{Team::Blue, Mark::Label, "RD"}, {{{74, -15}, {70, -16}, {66, -18}, {61, -20}}}, PathEnd::Arrow},
    }};
    double scale = rink.per_foot / app_rink_feet;
    double token = 36 * scale * 1.25;  // a little larger than in the app, to show off the looks
    const Rgb ink = hex(0x000000);
    for (const Skater& skater : skaters) {
        std::array<Point, 4> route;
        for (size_t i = 0; i < route.size(); ++i)
            route[i] = on_rink(rink, skater.route[i].x, skater.route[i].y);
        draw_route(cr, route, 5 * scale, skater.end, ink, 0.7);
    }
    const Point& carrier_end = skaters[0].route.back();
    const Point& wing_end = skaters[2].route.back();
    Point pass_from = on_rink(rink, carrier_end.x, carrier_end.y);
    Point pass_to = on_rink(rink, wing_end.x, wing_end.y);
    Point net = on_rink(rink, 87.2, 1.5);
    draw_flight(cr, pass_from, pass_to, 3.5 * scale, ink, 0.55);
    draw_flight(cr, pass_to, net, 3.5 * scale, ink, 0.55);
    draw_puck(cr, net.x, net.y, 36 * scale);
    for (const Skater& skater : skaters) {
        Point at = on_rink(rink, skater.route.front().x, skater.route.front().y);
        draw_player(cr, fonts, at.x, at.y, token, skater.look);
    }
    Point goalie = on_rink(rink, 84, -4);
    draw_player(cr, fonts, goalie.x, goalie.y, token, {Team::Blue, Mark::Label, "G"});
}

void draw_rink_card(cairo_t* cr, const Fonts& fonts)
{
    RinkFrame rink = fit_rink(224, 770, width - 448, 690);
    RinkBounds box = rink_bounds(rink);
    box_shadow(cr, box.x, box.y + 18, box.w, box.h, box.radius, 40, 0.55);
    draw_rink(cr, rink);
    draw_play(cr, fonts, rink);
}

} // namespace

void draw_splash(cairo_t* cr, const Fonts& fonts)
{
    draw_backdrop(cr);
    draw_title(cr, fonts);
    draw_rink_card(cr, fonts);
}
