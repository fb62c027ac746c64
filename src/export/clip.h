// What an export draws: a play's frames, the looks of its players and whether its path
// lines show. Taken from a play file's bytes (with the app's own judgement of what is a
// play) or from the play the editor holds.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/frame.h"

namespace app {
struct Context;
}

namespace exporting {

struct Clip {
    std::vector<model::Frame> frames;
    std::array<int, model::kPlayers> looks{};  // sheet frame of each player without a ball
    bool showLines = true;
};

// The play in a play file's bytes; nothing when the app would not load it.
std::optional<Clip> clipFromPlayFile(std::string_view bytes);
// The play in the file at `path`; nothing when it cannot be read or is not a play.
std::optional<Clip> clipFromPath(const std::string& path);
// The play the editor holds now, lines as the settings show them.
Clip clipFromEditor(const app::Context& ctx);

}  // namespace exporting
