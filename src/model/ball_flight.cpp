#include "model/ball_flight.h"

#include <cmath>

namespace model {

namespace {

constexpr double kStep = 5;

}  // namespace

FlightPlan planFlight(double x1, double y1, double x2, double y2) {
    FlightPlan plan;
    double dx = x2 - x1, dy = y2 - y1;
    plan.vectorsize = std::hypot(dx, dy);
    if (plan.vectorsize > 0) {
        plan.unitX = dx / plan.vectorsize * kStep;
        plan.unitY = dy / plan.vectorsize * kStep;
    }
    plan.steps = int(std::floor(plan.vectorsize / kStep));
    return plan;
}

}  // namespace model
