// A ball's flight from one point to another in steps of 5 px, and the flight in progress.
#pragma once

#include "engine/timers.h"

namespace model {

struct FlightPlan {
    double vectorsize = 0;        // distance from start to target
    double unitX = 0, unitY = 0;  // movement per step: 5 px towards the target
    int steps = 0;                // whole steps of 5 px; 0 when closer than one step
};

FlightPlan planFlight(double x1, double y1, double x2, double y2);

// The ball flight in progress: ball `ball` moves by the plan's unit on each firing of `timer`
// until it has taken the plan's steps.
struct BallFlight {
    int ball = 0;
    bool isPass = false;  // else a shot
    FlightPlan plan;
    int stepsTaken = 0;
    engine::TimerId timer = 0;
};

}  // namespace model
