// The sixteen commands of the command bar BAR1, numbered by their slot from the left: one row
// each of what the bar shows and does with it, and a table of one value per command.
#pragma once

#include <array>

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
constexpr bool isCommandSlot(int n) { return n >= 1 && n <= kCommands; }
constexpr Command commandAt(int slot) { return static_cast<Command>(slot); }

// A command's row: its icon (the theme's icon number), the modes its slot is enabled in,
// whether it is held (it acts when its slot is pressed and repeats while a finger stays on
// it, not on release) and whether the playback timer is cancelled before it runs.
struct CommandRow {
    Command command;
    int icon;
    bool placeMode, recordMode;
    bool held;
    bool stopsPlayback;
};

// In slot order.
inline constexpr CommandRow kCommandRows[kCommands] = {
    {Command::Reset, 65, false, true, false, true},
    {Command::Load, 66, true, true, false, true},
    {Command::Save, 67, false, true, false, true},
    {Command::Players, 68, true, false, false, true},
    {Command::Rewind, 69, false, true, false, true},
    {Command::StepBack, 70, false, true, true, false},
    {Command::Play, 71, false, true, false, true},
    {Command::Stop, 72, false, true, false, true},
    {Command::StepForward, 73, false, true, true, false},
    {Command::DeleteLastFrame, 74, false, true, true, false},
    {Command::Settings, 75, true, true, false, true},
    {Command::Help, 76, true, true, false, true},
    {Command::Download, 77, true, true, false, true},
    {Command::TakePhoto, 79, true, true, false, false},
    {Command::PlayDescription, 80, true, true, false, false},
    {Command::Draw, 83, true, true, false, false},
};

constexpr const CommandRow& rowOf(Command c) { return kCommandRows[slotOf(c) - 1]; }
constexpr bool isHeld(Command c) { return rowOf(c).held; }

// The rows stand in slot order.
constexpr bool rowsInSlotOrder() {
    for (int n = 1; n <= kCommands; ++n)
        if (slotOf(kCommandRows[n - 1].command) != n) return false;
    return true;
}
static_assert(rowsInSlotOrder());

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
