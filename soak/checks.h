// What must hold after every input of the soak. Each check returns the fault it found, or
// an empty text.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <tuple>

namespace app {
struct Context;
}

namespace soak {

// The frames: tick within 1..N when there are frames (or 2 on a play of one frame: record
// mode works from frame 1 with tick 2), every frame of 210 or 160 slots.
std::string checkFrames(const app::Context& ctx);
// No ball both carried and on the rink; no ball carried by two players.
std::string checkBalls(const app::Context& ctx);

// The modal flags are all false 300 ms after the last window closed, unless an input came
// in between (a press may raise them again) or a finger is still down.
class ModalWatch {
public:
    // Before an input (not a wait) is carried out at virtual time `now`.
    void beforeInput(double now);
    // After each line; `fingerDown`: the script holds a finger down.
    std::string after(const app::Context& ctx, double now, bool fingerDown);

private:
    std::string windowsBefore_;  // the names of the windows showing after the last line
    std::string lastClosed_;
    std::optional<double> closedAt_;
};

// No frame is appended while a window is open: a window showing before and after an input
// saw the play keep its length or get shorter. Dialogs do not count: a ball in flight may
// land while the exit question or a message shows.
class WindowFrames {
public:
    std::string after(const app::Context& ctx);

private:
    std::string windowsBefore_;
    size_t framesBefore_ = 0;
};

// Every play saved (a new or changed play file that the app names as the current one)
// loads back with the frames the app holds.
class SavedPlays {
public:
    std::string after(const app::Context& ctx);
    int compared() const { return compared_; }

private:
    int compared_ = 0;
    using Stamp = std::tuple<unsigned long, long long, unsigned long>;  // inode, mtime ns, size
    std::map<std::string, Stamp> seen_;
};

}  // namespace soak
