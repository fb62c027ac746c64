// A Frame: one recorded snapshot of the rink, a flat list of slots numbered from 1
// (210 slots; 160 for frames written during a ball flight). A slot is absent, a number or a
// boolean.
#pragma once

#include <vector>

namespace model {

class Slot {
public:
    enum class Type { Absent, Number, Boolean };

    Slot() = default;
    static Slot number(double v) { return Slot(Type::Number, v); }
    static Slot boolean(bool b) { return Slot(Type::Boolean, b ? 1 : 0); }

    Type type() const { return type_; }
    bool isAbsent() const { return type_ == Type::Absent; }
    bool isNumber() const { return type_ == Type::Number; }
    bool isBoolean() const { return type_ == Type::Boolean; }
    // The number, or 0 when the slot holds none.
    double num() const { return type_ == Type::Number ? value_ : 0; }
    // The number when it is a whole number from 0 to max, else 0: a number of a thing (a
    // ball, a player) read from a frame that may have come from outside.
    int count(int max) const {
        double v = num();
        return v >= 0 && v <= max && v == static_cast<int>(v) ? static_cast<int>(v) : 0;
    }
    // True only for the boolean true.
    bool isTrue() const { return type_ == Type::Boolean && value_ != 0; }

    bool operator==(const Slot&) const = default;

private:
    Slot(Type t, double v) : type_(t), value_(v) {}
    Type type_ = Type::Absent;
    double value_ = 0;
};

constexpr int kFrameSlots = 210;
constexpr int kFlightFrameSlots = 160;
constexpr int kPlayers = 22;
constexpr int kBalls = 10;
constexpr int kPylons = 10;

// First slot of each thing's block minus one: slot = base + n, n = 1..5.
constexpr int playerBase(int k) { return 5 * (k - 1); }
constexpr int ballBase(int b) { return 110 + 5 * (b - 1); }
constexpr int pylonBase(int j) { return 160 + 5 * (j - 1); }

// Offsets of the slots within each kind of block.
namespace player_slot {
constexpr int code = 1, x = 2, y = 3, ball = 4, visible = 5;
}
namespace ball_slot {
constexpr int owner = 1, x = 2, y = 3, onRink = 4, spare = 5;
}
namespace pylon_slot {
constexpr int x = 1, y = 2, visible = 3;
}

struct Frame {
    std::vector<Slot> slots;

    Frame() = default;
    explicit Frame(int size) : slots(size) {}
    int size() const { return int(slots.size()); }
    // Slot n, numbered from 1. Reading a slot beyond the frame gives an absent slot.
    Slot get(int n) const { return n >= 1 && n <= size() ? slots[n - 1] : Slot(); }
    void set(int n, Slot v) {
        if (n >= 1 && n <= size()) slots[n - 1] = v;
    }
    bool operator==(const Frame&) const = default;
};

}  // namespace model
