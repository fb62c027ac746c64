#include "engine/timers.h"

#include <algorithm>
#include <limits>

namespace engine {

TimerId Timers::start(double now, double delayMs, int iterations, Callback callback) {
    TimerId id = next_++;
    timers_.push_back({id, delayMs, now + delayMs, std::max(0, iterations), 0, false, std::move(callback)});
    return id;
}

Timers::Timer* Timers::find(TimerId id) {
    for (auto& t : timers_)
        if (t.id == id && !t.cancelled) return &t;
    return nullptr;
}

const Timers::Timer* Timers::find(TimerId id) const {
    for (auto& t : timers_)
        if (t.id == id && !t.cancelled) return &t;
    return nullptr;
}

void Timers::cancel(TimerId id) {
    if (Timer* t = find(id)) t->cancelled = true;
}

bool Timers::isRunning(TimerId id) const {
    return find(id) != nullptr;
}

std::size_t Timers::runningCount() const {
    return std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.cancelled; });
}

double Timers::nextDue() const {
    double due = std::numeric_limits<double>::infinity();
    for (const auto& t : timers_)
        if (!t.cancelled) due = std::min(due, t.due);
    return due;
}

void Timers::fireDue(double now) {
    // Timers are kept in start order; ids of the timers due now are taken first so that a
    // timer started by a firing waits for a later frame.
    std::vector<TimerId> due;
    for (const auto& t : timers_)
        if (!t.cancelled && t.due <= now) due.push_back(t.id);
    for (TimerId id : due) {
        Timer* t = find(id);
        if (!t) continue;
        t->fired++;
        bool last = t->iterations != 0 && t->fired >= t->iterations;
        t->due = std::max(t->due + t->period, now);
        if (last) t->cancelled = true;
        TimerEvent event{id, t->fired};
        Callback cb = last ? std::move(t->callback) : t->callback;  // `t` may move while it runs
        cb(event);
    }
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
}

}  // namespace engine
