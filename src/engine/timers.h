// One-shot and repeating timers on the frame clock. A timer fires at most once per display
// frame; timers due in the same frame fire in the order they were started.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

using TimerId = std::uint64_t;  // 0 is never a timer

struct TimerEvent {
    TimerId id = 0;
    int count = 0;  // how many times this timer has fired, this firing included
};

class Timers {
public:
    using Callback = std::function<void(const TimerEvent&)>;

    // iterations: 1 once, N times, 0 forever. The first firing is due at now + delay.
    TimerId start(double now, double delayMs, int iterations, Callback callback);
    void cancel(TimerId id);
    [[nodiscard]] bool isRunning(TimerId id) const;
    // Fires every timer due at `now`, each at most once. Safe against start/cancel from inside.
    void fireDue(double now);
    std::size_t runningCount() const;
    // The earliest due time of the running timers; infinity when none runs.
    double nextDue() const;

private:
    struct Timer {
        TimerId id;
        double period;
        double due;
        int iterations;
        int fired = 0;
        bool cancelled = false;
        Callback callback;
    };
    Timer* find(TimerId id);
    const Timer* find(TimerId id) const;
    std::vector<Timer> timers_;
    TimerId next_ = 1;
};

}  // namespace engine
