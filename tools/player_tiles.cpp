// player_tiles.png: the sprite sheet of players, the pylon and the puck. 80 frames of
// 36 x 36 in 4 rows of 20, numbered from 1 at the top left, row by row. Frames without
// a meaning stay transparent.
#include "drawings.h"
#include "tokens.h"

#include <array>
#include <optional>

namespace {

constexpr int frame_size = 36;
constexpr int columns = 20;
constexpr int frame_count = 80;
constexpr int team_offset = 20;  // blue frame = red frame + 20
constexpr int pylon_frame = 79;
static_assert(player_tiles_size.width == columns * frame_size &&
              player_tiles_size.height == frame_count / columns * frame_size);
constexpr int puck_frame = 80;

// The looks of one team, by frame number 1..18 (red; blue is 20 higher). 3..8 are the start
// formation's C, LW, RW, LD, RD and G; 9..18 are the further looks of the Player Options window.
std::optional<Look> team_look(int frame, Team team)
{
    static constexpr std::array<const char*, 6> positions = {"C", "LW", "RW", "LD", "RD", "G"};
    static constexpr std::array<const char*, 6> numbers = {"1", "2", "3", "4", "5", "6"};
    if (frame == 1)
        return Look{team, Mark::Plain, "", Puck::Carried};
    if (frame == 2)
        return Look{team};
    if (frame >= 3 && frame <= 8)
        return Look{team, Mark::Label, positions[frame - 3]};
    if (frame == 9)
        return Look{team, Mark::Cross};
    if (frame == 10)
        return Look{team, Mark::Ring};
    if (frame == 11)
        return Look{team, Mark::Triangle};
    if (frame >= 12 && frame <= 17)
        return Look{team, Mark::Number, numbers[frame - 12]};
    if (frame == 18)
        return Look{team, Mark::Star};
    return std::nullopt;
}

// The looks right after a pick-up: 62 / 64 (gold halo) and 65 / 66 (puck on the token).
std::optional<Look> pickup_look(int frame)
{
    switch (frame) {
    case 62: return Look{Team::Red, Mark::Plain, "", Puck::PickedUp};
    case 64: return Look{Team::Blue, Mark::Plain, "", Puck::PickedUp};
    case 65: return Look{Team::Red, Mark::Plain, "", Puck::Centered};
    case 66: return Look{Team::Blue, Mark::Plain, "", Puck::Centered};
    default: return std::nullopt;
    }
}

} // namespace

std::optional<Look> player_look(int frame)
{
    if (frame <= team_offset)
        return team_look(frame, Team::Red);
    if (frame <= 2 * team_offset)
        return team_look(frame - team_offset, Team::Blue);
    return pickup_look(frame);
}

void draw_player_tiles(cairo_t* cr, const Fonts& fonts)
{
    for (int frame = 1; frame <= frame_count; ++frame) {
        double cx = ((frame - 1) % columns) * frame_size + frame_size / 2.0;
        double cy = ((frame - 1) / columns) * frame_size + frame_size / 2.0;
        if (frame == pylon_frame)
            draw_pylon(cr, cx, cy, frame_size);
        else if (frame == puck_frame)
            draw_puck(cr, cx, cy, frame_size);
        else if (std::optional<Look> look = player_look(frame))
            draw_player(cr, fonts, cx, cy, frame_size, *look);
    }
}
