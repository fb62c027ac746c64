// A ball's flight from one point to another in steps of 5 px, and the flight in progress:
// what a pass or shot takes out of the later frames, what each step records, and who has the
// ball where it lands. A pass is caught when it ends within 6 px of the receiver; a shot lies
// where it stops.
#pragma once

#include <optional>


namespace model {

struct Play;

struct FlightPlan {
    double vectorsize = 0;        // distance from start to target
    double unitX = 0, unitY = 0;  // movement per step: 5 px towards the target
    int steps = 0;                // whole steps of 5 px; 0 when closer than one step
};

FlightPlan planFlight(double x1, double y1, double x2, double y2);

// How a step of a flight ended.
enum class FlightStep {
    Flying,   // more steps to come
    NoBall,   // the flight's ball is no ball of the play: nothing moved
    Dropped,  // a pass that a frame shown since the last step took off the rink: it ends,
              // recording nothing
    Caught,   // the last step: the receiver carries the ball from the current frame on
    Lies,     // the last step: a shot, or a missed pass, lies where it stopped from the
              // current frame on
};

// The ball flight in progress: ball `ball` moves by the plan's unit on each step until it
// has taken the plan's steps.
struct BallFlight {
    int ball = 0;
    bool isPass = false;  // else a shot
    FlightPlan plan;
    int stepsTaken = 0;
    // Closer than one step (or onto the same spot): one step of the whole distance, to be
    // taken at once, so it can neither run on nor divide by a zero distance.
    bool atOnce = false;

    // One step. The current frame moves on by one and records the ball there, held by
    // `carrier` (0 = nobody), turning 3 degrees: appended past the end of the play, else
    // written into that frame, nobody carrying it. The last step lands the ball for the
    // rest of the play: a pass with player `receiver` when it is within his catch box.
    // Shows the current frame, except for a dropped pass.
    FlightStep step(Play& play, int carrier, int receiver);
};

// A pass by player a, who carries a ball, from (x1, y1) towards receiver r at (x2, y2): the
// ball shows at its start and leaves the passer now and in the frames after the current one.
// None when a or r is no player of the play or a carries no ball of it.
std::optional<BallFlight> beginPass(Play& play, int a, int r, double x1, double y1, double x2, double y2);
// A shot of ball c by player s from (x1, y1) at (x2, y2): the ball shows at its start above
// the others, and in a play of more than one frame it leaves the frames after the current
// one, and player s with it. None when c is no ball of the play.
std::optional<BallFlight> beginShot(Play& play, int s, int c, double x1, double y1, double x2, double y2);

}  // namespace model
