// What an export draws: a play's frames, the looks of its players and whether its path
// lines show. Taken from a play file's bytes (with the app's own judgement of what is a
// play) or from a play held in memory, such as the editor's.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/frame.h"
#include "model/rink.h"

namespace model {
struct Play;
}

namespace exporting {

struct Clip {
    std::vector<model::Frame> frames;  // places on the 4:3 rink of the export's content area
    std::array<int, model::kPlayers> looks{};  // sheet frame of each player without a ball
    bool showLines = true;
};

// The play in a play file's bytes; nothing when the app would not load it.
std::optional<Clip> clipFromPlayFile(std::string_view bytes);
// The play in the file at `path`; nothing when it cannot be read or is not a play.
std::optional<Clip> clipFromPath(const std::string& path);
// The play as it is now on a content area `placesOn`, its path lines shown or not.
Clip clipFromPlay(const model::Play& play, bool showLines, model::ContentSize placesOn);

}  // namespace exporting
