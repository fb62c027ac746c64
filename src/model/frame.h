// A Frame: one recorded snapshot of the rink, a flat list of slots numbered from 1
// (210 slots; 160 for frames written during a ball flight). A slot is absent, a number or a
// boolean.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

namespace model {

// Eight bytes, as a play holds 210 of them per frame: a number is kept as its double, and
// the absent slot and the two booleans as NaN patterns that no arithmetic produces (a NaN
// number is kept as the ordinary quiet NaN, so it stays a number).
class Slot {
public:
    enum class Type { Absent, Number, Boolean };

    Slot() = default;
    static Slot number(double v) { return Slot(v != v ? kQuietNaN : std::bit_cast<std::uint64_t>(v)); }
    static Slot boolean(bool b) { return Slot(b ? kTrue : kFalse); }

    Type type() const {
        if (bits_ == kAbsent) return Type::Absent;
        return bits_ == kTrue || bits_ == kFalse ? Type::Boolean : Type::Number;
    }
    [[nodiscard]] bool isAbsent() const { return bits_ == kAbsent; }
    [[nodiscard]] bool isNumber() const { return type() == Type::Number; }
    [[nodiscard]] bool isBoolean() const { return type() == Type::Boolean; }
    // The number, or 0 when the slot holds none.
    double num() const { return isNumber() ? std::bit_cast<double>(bits_) : 0; }
    // The number when it is a whole number from 0 to max, else 0: a number of a thing (a
    // ball, a player) read from a frame that may have come from outside.
    int count(int max) const {
        double v = num();
        return v >= 0 && v <= max && v == static_cast<int>(v) ? static_cast<int>(v) : 0;
    }
    // True only for the boolean true.
    [[nodiscard]] bool isTrue() const { return bits_ == kTrue; }

    // Numbers compare by value (0 equals -0), the other states by kind.
    bool operator==(const Slot& o) const { return isNumber() && o.isNumber() ? num() == o.num() : bits_ == o.bits_; }

private:
    static constexpr std::uint64_t kQuietNaN = 0x7ff8000000000000;
    static constexpr std::uint64_t kAbsent = 0x7ff4000000000000;
    static constexpr std::uint64_t kFalse = 0x7ff4000000000001;
    static constexpr std::uint64_t kTrue = 0x7ff4000000000002;

    explicit Slot(std::uint64_t bits) : bits_(bits) {}
    std::uint64_t bits_ = kAbsent;
};
static_assert(sizeof(Slot) == 8);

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

struct Frame;
// Whether the frame puts player k on the rink: its visible slot is true and its x is not 0.
[[nodiscard]] bool showsPlayer(const Frame& f, int k);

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

[[nodiscard]] inline bool showsPlayer(const Frame& f, int k) {
    return f.get(playerBase(k) + player_slot::visible).isTrue() && f.get(playerBase(k) + player_slot::x).num() != 0;
}

}  // namespace model
