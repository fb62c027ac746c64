// help1.jpg: the gestures, in two columns: setting up the play before Start, and recording
// it after Start. Each gesture has a small picture drawn with the app's own tokens and lines.
#include "diagram.h"
#include "drawings.h"
#include "help_page.h"
#include "icons.h"
#include "services/command.h"
#include "text.h"
#include "tokens.h"

#include <array>
#include <numbers>
#include <span>
#include <string>

namespace {

// Draws the first help page: two columns of eight gestures, set_up and record, with a band about
// undo below them. A Gesture pairs its texts with a Picture function, which draw_gesture calls
// with the centre of the tile, so the pictures are drawn in offsets from (cx, cy). Cairo paints
// later shapes over earlier ones, so the order of calls within a picture decides what covers what.
// The rewind and pencil glyphs are taken from the command table and so match the command bar.
constexpr double tile_size = 72;
constexpr double column_gap = 56;
// What remains after both margins and the gap is split evenly, so the right column ends exactly at
// the right margin.
constexpr double column_width = (help::width - 2 * help::margin - column_gap) / 2;
constexpr double column_top = 150;
constexpr double items_top = 228;
// Leaves 87 - 72 = 15 units between one tile and the next.
constexpr double item_pitch = 87;
// Works out to 228 + 8 * 87 + 8 = 932, so the band ends at 986 on a page 1000 high. The 8 rows
// here must match the length of both gesture arrays.
constexpr double undo_band_top = items_top + 8 * item_pitch + 8;
constexpr double undo_band_height = 54;

using Picture = void (*)(cairo_t*, const Fonts&, double cx, double cy);

// The picture is called without a null check, so a row must name one. The texts are plain
// pointers, held here without a copy, which suits the string literals used below.
struct Gesture {
    const char* title;
    const char* body;
    Picture picture;
};

constexpr Rgb route_ink = hex(0x000000);
constexpr double route_alpha = 0.7;

void picture_place(cairo_t* cr, const Fonts& fonts, double cx, double cy)
{
    // The faded token is first drawn whole into a group and then painted once at 0.35. Drawing its
    // parts with that alpha one by one would let overlapping shapes show through each other.
    cairo_push_group(cr);
    draw_player(cr, fonts, cx - 15, cy + 12, 30, {Team::Red});
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.35);
    const std::array<Point, 2> move = {{{cx - 6, cy + 4}, {cx + 2, cy - 3}}};
    draw_route(cr, move, 2.2, PathEnd::Arrow, route_ink, 0.5);
    draw_player(cr, fonts, cx + 11, cy - 10, 30, {Team::Red, Mark::Label, "LW"});
}

void picture_give_puck(cairo_t* cr, const Fonts& fonts, double cx, double cy)
{
    draw_player(cr, fonts, cx, cy, 48, {Team::Red, Mark::Plain, "", Puck::Carried});
}

void tap_ripple(cairo_t* cr, double cx, double cy, double radius)
{
    for (double r : {radius, radius * 1.35}) {
        circle_path(cr, cx, cy, r);
        // The exact comparison works because the first loop value is radius itself. A radius of 17
        // gives a strong ring at 17 and a fainter one at 22.95.
        set_color(cr, palette::team_blue, r == radius ? 0.45 : 0.22);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

void picture_add_puck(cairo_t* cr, const Fonts&, double cx, double cy)
{
    // The rings go first, so that the puck lies on top of them.
    tap_ripple(cr, cx, cy, 17);
    draw_puck(cr, cx, cy, 40);
}

void picture_drag_things(cairo_t* cr, const Fonts&, double cx, double cy)
{
    draw_pylon(cr, cx - 11, cy - 6, 40);
    draw_puck(cr, cx + 17, cy + 16, 30);
}

void header_chip(cairo_t* cr, double cx, double cy)
{
    rounded_rect_path(cr, cx - 30, cy - 22, 60, 44, 10);
    set_color(cr, palette::navy_light);
    cairo_fill(cr);
}

void picture_nudge(cairo_t* cr, const Fonts& fonts, double cx, double cy)
{
    header_chip(cr, cx, cy);
    for (double angle : {-90.0, 0.0}) {
        // Without the save and restore, the second arrow would be placed inside the turned and
        // scaled coordinates of the first.
        cairo_save(cr);
        // Cairo applies the call nearest the drawing first: the 40 by 40 arrow is centred on the
        // origin, shrunk, turned, and then moved to its side of the chip. Turning before centring
        // would swing it round its corner. At 0.62 it is 24.8 wide, so centres 24 apart make the
        // two boxes just touch.
        cairo_translate(cr, cx + (angle == 0 ? 12 : -12), cy);
        cairo_rotate(cr, angle * std::numbers::pi / 180);
        cairo_scale(cr, 0.62, 0.62);
        cairo_translate(cr, -20, -20);
        draw_arrow(cr, fonts);
        cairo_restore(cr);
    }
}

void picture_formations(cairo_t* cr, const Fonts& fonts, double cx, double cy)
{
    header_chip(cr, cx, cy);
    cairo_save(cr);
    // Half of 40 each way centres the double arrow on the chip; it is drawn at full size, so no
    // scaling is needed.
    cairo_translate(cr, cx - 20, cy - 20);
    draw_double_arrow(cr, fonts);
    cairo_restore(cr);
}

void picture_looks(cairo_t* cr, const Fonts& fonts, double cx, double cy)
{
    draw_player(cr, fonts, cx - 15, cy - 11, 34, {Team::Red, Mark::Label, "C"});
    draw_player(cr, fonts, cx + 15, cy - 11, 34, {Team::Blue, Mark::Cross});
    draw_player(cr, fonts, cx, cy + 14, 34, {Team::Red, Mark::Number, "7"});
}

void picture_start(cairo_t* cr, const Fonts& fonts, double cx, double cy)
{
    rounded_rect_path(cr, cx - 33, cy - 17, 66, 34, 9);
    set_color(cr, palette::team_blue);
    cairo_fill(cr);
    set_font(cr, fonts, Font::SansBold, 17);
    set_color(cr, palette::white);
    draw_text_centered(cr, cx, cy, "Start");
}

void picture_record(cairo_t* cr, const Fonts& fonts, double cx, double cy)
{
    const std::array<Point, 4> route = {{{cx - 26, cy + 22}, {cx - 14, cy}, {cx - 2, cy + 6}, {cx + 10, cy - 10}}};
    // The route is drawn before the player, so the token lies over the line where the two meet.
    draw_route(cr, route, 3, PathEnd::Arrow, route_ink, route_alpha);
    draw_player(cr, fonts, cx + 17, cy - 17, 30, {Team::Red, Mark::Label, "C"});
}

void picture_pass(cairo_t* cr, const Fonts& fonts, double cx, double cy)
{
    // The line runs nearly from centre to centre, and the two players drawn afterwards cover its
    // ends, so it seems to start and stop at the tokens.
    draw_flight(cr, {cx - 14, cy + 12}, {cx + 13, cy - 11}, 2.4, route_ink, 0.6);
    draw_player(cr, fonts, cx - 15, cy + 13, 30, {Team::Red, Mark::Plain, "", Puck::Carried});
    tap_ripple(cr, cx + 13, cy - 11, 14);
    draw_player(cr, fonts, cx + 13, cy - 11, 28, {Team::Red, Mark::Label, "RW"});
}

void picture_shoot(cairo_t* cr, const Fonts& fonts, double cx, double cy)
{
    // The line ends at the centre of the puck, which is drawn later and hides the end, just as the
    // player hides the start.
    draw_flight(cr, {cx - 14, cy + 12}, {cx + 18, cy - 14}, 2.4, route_ink, 0.6);
    tap_ripple(cr, cx + 18, cy - 14, 9);
    draw_puck(cr, cx + 18, cy - 14, 22);
    draw_player(cr, fonts, cx - 16, cy + 14, 32, {Team::Red, Mark::Label, "C"});
}

void picture_pick_up(cairo_t* cr, const Fonts& fonts, double cx, double cy)
{
    draw_player(cr, fonts, cx, cy, 48, {Team::Blue, Mark::Plain, "", Puck::PickedUp});
}

void picture_block(cairo_t* cr, const Fonts&, double cx, double cy)
{
    const std::array<Point, 3> route = {{{cx - 22, cy + 18}, {cx - 6, cy + 10}, {cx + 14, cy - 10}}};
    draw_route(cr, route, 3, PathEnd::Tee, route_ink, route_alpha);
}

void picture_lines(cairo_t* cr, const Fonts&, double cx, double cy)
{
    const std::array<Point, 5> route = {{{cx - 26, cy + 14}, {cx - 14, cy - 8}, {cx, cy + 6}, {cx + 12, cy - 10}, {cx + 24, cy - 4}}};
    draw_route(cr, route, 3, PathEnd::Arrow, route_ink, route_alpha);
}

void picture_re_record(cairo_t* cr, const Fonts& fonts, double cx, double cy)
{
    set_color(cr, palette::navy);
    // Looked up by command and not by slot number, so reordering the bar leaves the picture right.
    draw_glyph(cr, fonts, cx, cy, 34, services::rowOf(services::Command::Rewind).glyph);
}

void picture_draw(cairo_t* cr, const Fonts& fonts, double cx, double cy)
{
    cairo_move_to(cr, cx - 26, cy + 18);
    // The two control points pull the curve up and then down, which gives one loose wave like a
    // line drawn by hand. It ends at (6, 12), below the pencil glyph.
    cairo_curve_to(cr, cx - 14, cy + 2, cx - 4, cy + 28, cx + 6, cy + 12);
    set_color(cr, route_ink, route_alpha);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    set_color(cr, palette::navy);
    draw_glyph(cr, fonts, cx + 10, cy - 6, 32, services::rowOf(services::Command::Draw).glyph);
}

// A row's position in the array is its position down the column. The size is written out, so too
// many rows fail to compile, but too few leave empty rows whose null picture draw_gesture would
// call. Change the size together with record and the 8 in undo_band_top.
constexpr std::array<Gesture, 8> set_up = {{
    {"Place your players",
     "Drag each player to his spot. Red attacks, blue defends; Players on the bar sets how many.",
     picture_place},
    {"Give a player the puck", "Tap a player to give him a puck. Tap him again to take it back.",
     picture_give_puck},
    {"Add pucks", "Tap the ice to drop a loose puck, up to ten in all. Tap a puck to remove it.",
     picture_add_puck},
    {"Move pucks and pylons", "Drag pucks and pylons to wherever the drill needs them.",
     picture_drag_things},
    {"Nudge a whole team",
     "The arrows in the top strip move every player of a team: red on the left, blue on the right.",
     picture_nudge},
    {"Step through formations",
     "The double arrows lay out, one after another, the plays saved in your Formations playbook.",
     picture_formations},
    {"Choose a player's look",
     "Hold a player for a moment to pick his token: position, number, X, O and more.",
     picture_looks},
    {"Press Start", "When the layout is right, press Start. It becomes frame 1 and recording begins.",
     picture_start},
}};

// The same length as set_up, so both columns end at the same height above the undo band.
constexpr std::array<Gesture, 8> record = {{
    {"Drag to record", "Drag a player along his route. Every step is recorded as a frame of the play.",
     picture_record},
    {"Pass", "Tap a team mate: the last player you touched with the puck passes it to him.",
     picture_pass},
    {"Shoot", "Tap the ice: the last player you touched shoots his puck there.",
     picture_shoot},
    {"Pick up a loose puck", "Skate a player over a loose puck and he picks it up.",
     picture_pick_up},
    {"Block or move",
     "Hold a player: Block ends his path in a T, Move in an arrow, Reset erases his moves.",
     picture_block},
    {"Path lines",
     "Solid where he skates, wavy where he carries the puck; a pass dashed, a shot double. Off in Settings.",
     picture_lines},
    {"Re-record a player",
     "Rewind or step back, then drag him again: his later moves are replaced, the others replay.",
     picture_re_record},
    {"Draw on the rink",
     "Tap the pencil to sketch freehand, and again to stop. Play or Reset wipes the sketch.",
     picture_draw},
}};

// Everything hangs from column_top: the badge spans 150 to 194 and the rule lies at 208, which
// leaves about 20 units before the first tile at 228. The accent colours the badge and the small
// label, but not the title.
void draw_column_head(cairo_t* cr, const Fonts& fonts, double x, int number, const char* when,
                      const char* title, Rgb accent)
{
    circle_path(cr, x + 22, column_top + 22, 22);
    set_color(cr, accent);
    cairo_fill(cr);
    set_font(cr, fonts, Font::SansBold, 24);
    set_color(cr, palette::white);
    draw_text_centered(cr, x + 22, column_top + 22, std::to_string(number));
    set_font(cr, fonts, Font::SansBold, 15);
    set_color(cr, accent);
    draw_text(cr, x + 60, column_top + 12, when);
    set_font(cr, fonts, Font::SansBold, 28);
    set_color(cr, help::text);
    draw_text(cr, x + 60, column_top + 42, title);
    set_color(cr, hex(0xD5DDE6));
    cairo_rectangle(cr, x, column_top + 58, column_width, 1.5);
    cairo_fill(cr);
}

void draw_gesture(cairo_t* cr, const Fonts& fonts, const Gesture& gesture, double x, double y)
{
    rounded_rect_path(cr, x, y, tile_size, tile_size, 14);
    set_color(cr, help::tile);
    cairo_fill(cr);
    // Passing the centre and not the corner lets a picture ignore the tile's size, though it must
    // keep its offsets within 36 units to stay inside.
    gesture.picture(cr, fonts, x + tile_size / 2, y + tile_size / 2);

    double text_x = x + tile_size + 20;
    set_font(cr, fonts, Font::SansBold, 22);
    set_color(cr, help::text);
    draw_text(cr, text_x, y + 24, gesture.title);
    set_font(cr, fonts, Font::Sans, 19);
    set_color(cr, help::muted);
    // The width runs from text_x to the column's right edge. Lines are 25 apart starting at y +
    // 51, so the second sits at y + 76; a third at y + 101 would run past the pitch of 87 into the
    // next gesture, so a body must fit on two lines.
    draw_wrapped(cr, text_x, y + 51, column_width - tile_size - 20, 25, gesture.body);
}

void draw_column(cairo_t* cr, const Fonts& fonts, double x, std::span<const Gesture> gestures)
{
    for (size_t i = 0; i < gestures.size(); ++i)
        draw_gesture(cr, fonts, gestures[i], x, items_top + i * item_pitch);
}

// Across both columns, below them: how to take a change back and make it again.
void draw_undo_band(cairo_t* cr, const Fonts& fonts)
{
    double left = help::margin, width = help::width - 2 * help::margin;
    rounded_rect_path(cr, left, undo_band_top, width, undo_band_height, 14);
    set_color(cr, help::tile);
    cairo_fill(cr);
    // The glyphs are centred on cy, while text is placed by its baseline and needs the extra 7 to
    // look centred beside them.
    double cy = undo_band_top + undo_band_height / 2;
    set_color(cr, palette::navy);
    draw_glyph(cr, fonts, left + 30, cy, 26, glyph::undo);
    draw_glyph(cr, fonts, left + 64, cy, 26, glyph::redo);
    set_font(cr, fonts, Font::SansBold, 21);
    set_color(cr, help::text);
    const char* title = "Undo and redo";
    draw_text(cr, left + 96, cy + 7, title);
    // The title must be measured while its bold font is still set, so this comes before the switch
    // to the body font. The body then starts 18 units after the title, whatever the title's
    // length.
    double body_x = left + 96 + text_width(cr, title) + 18;
    set_font(cr, fonts, Font::Sans, 19);
    set_color(cr, help::muted);
    // Drawn as a single line without wrapping, so a longer sentence would run out of the band on
    // the right.
    draw_text(cr, body_x, cy + 7,
              "The buttons at the top take the last change back and make it again; so do two- "
              "and three-finger taps, Ctrl+Z and Ctrl+Y.");
}

} // namespace

void draw_help_gestures(cairo_t* cr, const Fonts& fonts)
{
    draw_help_frame(cr, fonts, "On the rink", 1);
    // The right column starts one column and one gap further on, using the same constants that
    // column_width was worked out from.
    double left = help::margin, right = help::margin + column_width + column_gap;
    draw_column_head(cr, fonts, left, 1, "BEFORE START", "Set up the play", palette::team_blue);
    draw_column_head(cr, fonts, right, 2, "AFTER START", "Record the play", palette::team_red);
    draw_column(cr, fonts, left, set_up);
    draw_column(cr, fonts, right, record);
    draw_undo_band(cr, fonts);
}
