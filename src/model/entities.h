// The things on the rink: players, balls and pylons, as plain values. What shows them on a
// screen is the view's (view/play_sprites.h), made from these.
#pragma once

namespace model {

// Every thing on the rink records when it last came to the front: one drawn later than the
// others lies above them, and takes a touch first where they overlap.
struct Stacked {
    long raised = 0;
    bool operator==(const Stacked&) const = default;
};

struct Player : Stacked {
    int index = 0;        // 1..22: 1-11 red, 12-22 blue
    double x = 0, y = 0;  // centre, content units
    int image = 2;        // sheet frame of the look without a ball
    int look = 2;         // sheet frame shown now (looks.h)
    int carriedBall = 0;  // number of the ball carried, 0 = none
    bool visible = false;
    [[nodiscard]] bool isRed() const { return index <= 11; }
    bool operator==(const Player&) const = default;
};

struct Ball : Stacked {
    int index = 0;
    double x = 0, y = 0;
    int owner = 0;          // the player who carries it, 0 = nobody
    double rotation = 0;    // degrees: a carried or flying ball turns a little each frame
    bool visible = false;   // on the rink
    bool operator==(const Ball&) const = default;
};

struct Pylon : Stacked {
    int index = 0;
    double x = 0, y = 0;
    bool visible = false;
    bool operator==(const Pylon&) const = default;
};

}  // namespace model
