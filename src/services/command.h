// The sixteen commands of the command bar BAR1, numbered by their slot from the left: one row
// each of what the bar shows and does with it, and a table of one value per command.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "gui/icons.h"

namespace services {

enum class Command {
    Reset = 1,
    Load,
    Save,
    Players,
    Rewind,
    StepBack,
    Play,
    Stop,
    StepForward,
    DeleteLastFrame,
    Settings,
    Help,
    Download,
    TakePhoto,
    PlayDescription,
    Draw,
};

constexpr int kCommands = 16;

constexpr int slotOf(Command c) { return static_cast<int>(c); }
// The command of slot n; nothing outside 1..16.
[[nodiscard]] constexpr bool isCommandSlot(int n) { return n >= 1 && n <= kCommands; }
constexpr Command commandAt(int slot) { return static_cast<Command>(slot); }

// A key that presses a command's slot: its name as the stage reports it, with Ctrl held or
// not, and whether it does so only while the play is playing, only while it is not, or either.
enum class WhilePlaying { Either, Yes, No };
struct Key {
    const char* name = nullptr;  // none: the command has no key
    bool ctrl = false;
    WhilePlaying playing = WhilePlaying::Either;
};

// A command's row: its name and line on the help page; its icon (a theme icon number)
// and that icon's Font Awesome code point, and for Draw the pair shown while drawing is on;
// the modes its slot is enabled in; whether it is held (it acts when its slot is pressed and
// repeats while a finger stays on it, not on release); whether the playback timer is
// cancelled before it runs; its key.
struct CommandRow {
    Command command;
    const char* name;
    const char* help;
    int icon;
    char32_t glyph;
    bool placeMode, recordMode;
    bool held;
    bool stopsPlayback;
    Key key{};
    int iconOn = 0;
    char32_t glyphOn = 0;
};

// In slot order.
inline constexpr CommandRow kCommandRows[kCommands] = {
    {Command::Reset, "Reset",
     "Back to set-up: keeps the start layout, clears the recording, the lines and the notes.",
     gui::icons::kRefresh, 0xF021, false, true, false, true},
    {Command::Load, "Load", "Open a saved play from your playbooks. Move, share or delete plays there too.",
     gui::icons::kFolderOpen, 0xF07C, true, true, false, true, {"o", true}},
    {Command::Save, "Save", "Name the play and pick its playbook. Then you can share it with other coaches.",
     gui::icons::kFloppyDisk, 0xF0C7, false, true, false, true, {"s", true}},
    {Command::Players, "Players",
     "How many red and blue players and pylons are on the ice. Closing it sets the rink up afresh.",
     gui::icons::kUsers, 0xF0C0, true, false, false, true},
    {Command::Rewind, "Rewind", "Back to the first frame, ready to play or to re-record.",
     gui::icons::kFastBackward, 0xF049, false, true, false, true, {"home"}},
    {Command::StepBack, "Step back", "Hold it to walk back through the play, frame by frame.",
     gui::icons::kStepBackward, 0xF048, false, true, true, false, {"left"}},
    {Command::Play, "Play", "Plays the recording and draws every player's path.",
     gui::icons::kPlay, 0xF04B, false, true, false, true, {"space", false, WhilePlaying::No}},
    {Command::Stop, "Stop", "Pauses the playback. Play goes on from the frame shown.",
     gui::icons::kStop, 0xF04D, false, true, false, true, {"space", false, WhilePlaying::Yes}},
    {Command::StepForward, "Step forward", "Hold it to walk forward through the play, frame by frame.",
     gui::icons::kStepForward, 0xF051, false, true, true, false, {"right"}},
    {Command::DeleteLastFrame, "Delete last frame", "Hold it to trim frames off the end of the play.",
     gui::icons::kScissors, 0xF0C4, false, true, true, false},
    {Command::Settings, "Settings", "Your team PIN, the playback speed, path lines and the start message.",
     gui::icons::kCog, 0xF013, true, true, false, true},
    {Command::Help, "Help", "Opens these pages. Tap a page to turn to the other one.",
     gui::icons::kQuestionCircle, 0xF059, true, true, false, true, {"f1"}},
    {Command::Download, "Download",
     "Browse the plays other coaches shared, or only your team's, and open one.",
     gui::icons::kCloudDownload, 0xF0ED, true, true, false, true},
    {Command::TakePhoto, "Take Photo", "Saves a picture of the rink and your play to the photo gallery.",
     gui::icons::kCamera, 0xF030, true, true, false, false},
    {Command::PlayDescription, "Play Description", "Write notes about the play. They are saved with it.",
     gui::icons::kInfoCircle, 0xF05A, true, true, false, false},
    {Command::Draw, "Draw",
     "Sketch freehand on the rink. While it is on, the icon is a brush; tap again to stop.",
     gui::icons::kPencil, 0xF040, true, true, false, false, {}, gui::icons::kPaintBrush, 0xF1FC},
};

constexpr const CommandRow& rowOf(Command c) { return kCommandRows[slotOf(c) - 1]; }
[[nodiscard]] constexpr bool isHeld(Command c) { return rowOf(c).held; }

// The rows stand in slot order.
[[nodiscard]] constexpr bool rowsInSlotOrder() {
    for (int n = 1; n <= kCommands; ++n)
        if (slotOf(kCommandRows[n - 1].command) != n) return false;
    return true;
}
static_assert(rowsInSlotOrder());

// The icon a command's slot shows, with its state on or off (only Draw has an on icon).
constexpr int iconOf(Command c, bool on) {
    const CommandRow& row = rowOf(c);
    return on && row.iconOn ? row.iconOn : row.icon;
}

[[nodiscard]] constexpr bool keyPresses(const Key& key, std::string_view name, bool ctrl, bool playing) {
    if (!key.name || name != key.name || ctrl != key.ctrl) return false;
    return key.playing == WhilePlaying::Either || (key.playing == WhilePlaying::Yes) == playing;
}

// The command a key down presses; none for a key that is no command's.
constexpr std::optional<Command> commandForKey(std::string_view name, bool ctrl, bool playing) {
    for (const CommandRow& row : kCommandRows)
        if (keyPresses(row.key, name, ctrl, playing)) return row.command;
    return std::nullopt;
}

// No key presses two commands at once.
[[nodiscard]] constexpr bool keysDistinct() {
    for (const CommandRow& row : kCommandRows) {
        if (!row.key.name) continue;
        for (bool playing : {false, true}) {
            if (!keyPresses(row.key, row.key.name, row.key.ctrl, playing)) continue;
            int pressed = 0;
            for (const CommandRow& other : kCommandRows) pressed += keyPresses(other.key, row.key.name, row.key.ctrl, playing);
            if (pressed != 1) return false;
        }
    }
    return true;
}
static_assert(keysDistinct());

// One T per command, indexed by the command.
template <class T>
class CommandTable {
public:
    T& operator[](Command c) { return values_[slotOf(c) - 1]; }
    const T& operator[](Command c) const { return values_[slotOf(c) - 1]; }

private:
    std::array<T, kCommands> values_{};
};

}  // namespace services
