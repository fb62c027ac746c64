// The app's loop: one thread, one display frame at a time. Each frame runs, in order:
// queued input, posted (network) events, due timers, frame listeners, transitions, the
// stage's scene sync. The platform then draws. The platform supplies the clock: real in the window, virtual in the
// driver (frame k at k * 1000 / 60 ms).
#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/clipboard.h"
#include "engine/fonts.h"
#include "engine/scenes.h"
#include "engine/stage.h"
#include "engine/timers.h"
#include "engine/transitions.h"

namespace engine {

constexpr double kFrameMs = 1000.0 / 60.0;

using FrameListenerId = int;

class Runtime {
public:
    explicit Runtime(const FontMetrics& metrics) : metrics_(metrics), scenes_(*this) {}

    Stage& stage() { return stage_; }
    Timers& timers() { return timers_; }
    Transitions& transitions() { return transitions_; }
    Scenes& scenes() { return scenes_; }
    const FontMetrics& metrics() const { return metrics_; }

    // The time of the current (or last) display frame.
    double now() const { return now_; }
    long frameCount() const { return frames_; }

    // Timers on this loop's clock.
    TimerId after(double ms, std::function<void()> fn);
    TimerId every(double ms, int iterations, Timers::Callback fn);
    void cancel(TimerId& id);  // cancels and sets id to 0

    FrameListenerId addFrameListener(std::function<void()> fn);
    void removeFrameListener(FrameListenerId id);

    // Input queued by the platform, handled at the start of the next frame.
    void queueInput(std::function<void()> fn);
    // Thread-safe: events from worker threads, handled in the next frame, one after another.
    void post(std::function<void()> fn);
    [[nodiscard]] bool hasPosted() const;
    // Handles the posted events now, outside any frame and without moving the clock (the
    // driver's wait for the network).
    void runPosted();

    // Runs one display frame at time `now`.
    void frame(double now);

    // When the next display frame has something to do: `now` while input or posted events
    // wait, a transition runs or a touch is held (the frame listeners count held touches);
    // else the first timer's due time; infinity at rest. A loop on the real clock may skip
    // the frames before it; the driver runs every frame.
    double nextBusyTime(double now) const;
    // Called, on the posting thread, after each post: wakes a loop that waits for events.
    void setWake(std::function<void()> wake) { wake_ = std::move(wake); }

    // The system clipboard; by default one kept in memory.
    Clipboard& clipboard() { return *clipboard_; }
    void setClipboard(Clipboard* clipboard) { clipboard_ = clipboard ? clipboard : &ownClipboard_; }

private:
    const FontMetrics& metrics_;
    Stage stage_;
    Timers timers_;
    Transitions transitions_;
    Scenes scenes_;
    double now_ = 0;
    long frames_ = 0;
    std::vector<std::pair<FrameListenerId, std::function<void()>>> frameListeners_;
    FrameListenerId nextFrameListener_ = 1;
    std::deque<std::function<void()>> input_;
    mutable std::mutex postedMutex_;
    std::deque<std::function<void()>> posted_;
    std::function<void()> wake_;
    MemoryClipboard ownClipboard_;
    Clipboard* clipboard_ = &ownClipboard_;
};

}  // namespace engine
