/*
 * Holds the loop's clock and hands out queued work. Callers leave callbacks through queueInput,
 * post, after and addFrameListener, and frame() runs them on the loop's thread. The posted queue
 * alone has a mutex, so the other lists belong to that one thread.
 */
#include "engine/runtime.h"

#include <algorithm>

namespace engine {

TimerId Runtime::after(double ms, std::function<void()> fn) {
    return timers_.start(now_, ms, 1, [fn = std::move(fn)](const TimerEvent&) { fn(); });
}

TimerId Runtime::every(double ms, int iterations, Timers::Callback fn) {
    return timers_.start(now_, ms, iterations, std::move(fn));
}

void Runtime::cancel(TimerId& id) {
    if (id) timers_.cancel(id);
    id = 0;
}

FrameListenerId Runtime::addFrameListener(std::function<void()> fn) {
    frameListeners_.emplace_back(nextFrameListener_, std::move(fn));
    return nextFrameListener_++;
}

void Runtime::removeFrameListener(FrameListenerId id) {
    std::erase_if(frameListeners_, [id](const auto& p) { return p.first == id; });
}

void Runtime::queueInput(std::function<void()> fn) { input_.push_back(std::move(fn)); }

void Runtime::post(std::function<void()> fn) {
    {
        std::lock_guard lock(postedMutex_);
        posted_.push_back(std::move(fn));
    }
    if (wake_) wake_();
}

bool Runtime::hasPosted() const {
    std::lock_guard lock(postedMutex_);
    return !posted_.empty();
}

// Swaps the queue out under the lock and runs the events without it, so an event may post again
// without deadlock; what it posts waits for the next call.
void Runtime::runPosted() {
    std::deque<std::function<void()>> posted;
    {
        std::lock_guard lock(postedMutex_);
        posted.swap(posted_);
    }
    for (auto& fn : posted) fn();
}

void Runtime::frame(double now) {
    now_ = now;
    ++frames_;
    // Runs until the queue is empty, so input queued by a handler is still handled in this frame.
    while (!input_.empty()) {
        auto fn = std::move(input_.front());
        input_.pop_front();
        fn();
    }
    runPosted();
    timers_.fireDue(now);
    // Listeners may add or remove listeners, so a copy is walked; one removed earlier in this pass
    // is skipped.
    auto listeners = frameListeners_;
    for (auto& [id, fn] : listeners)
        if (std::any_of(frameListeners_.begin(), frameListeners_.end(), [id = id](const auto& p) { return p.first == id; }))
            fn();
    transitions_.advance(now);
    stage_.syncScene();
}

}  // namespace engine

namespace engine {

double Runtime::nextBusyTime(double now) const {
    if (!input_.empty() || hasPosted() || !transitions_.empty() || stage_.anyTouching()) return now;
    return timers_.nextDue();
}

}  // namespace engine
