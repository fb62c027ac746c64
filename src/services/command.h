// The sixteen commands of the command bar BAR1, numbered by their slot from the left, and a
// table of one value per command.
#pragma once

#include <array>

namespace services {

enum class Command {
    Reset = 1,
    Load,
    Save,
    Players,
    Rewind,
    StepBack,  // held: steps at the press, then once per display frame after a pause
    Play,
    Stop,
    StepForward,      // held
    DeleteLastFrame,  // held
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

// The held commands act when their slot is pressed and repeat while a finger stays on them,
// not on release.
constexpr bool isHeld(Command c) {
    return c == Command::StepBack || c == Command::StepForward || c == Command::DeleteLastFrame;
}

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
