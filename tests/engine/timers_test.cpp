/*
 * Steps the runtime by hand and checks when timers, frame listeners, posted calls and scene fades
 * act. Callbacks note a frame number, a time or a count, or cancel something, and the assertions
 * compare those notes with the frames that were run. Time moves only through the fixture's
 * frames(), so the results do not depend on the machine's speed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "engine/runtime.h"

using namespace engine;

namespace {

struct NoFonts : FontMetrics {
    TextSize measure(const std::string&, double, const std::string&) const override { return {}; }
};

// A runtime on the virtual clock: frame k runs at k * 1000 / 60 ms.
struct Clocked : ::testing::Test {
    // Declared before rt, which is constructed from it; members are built in this order.
    NoFonts fonts;
    Runtime rt{fonts};
    long k = 0;
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted before the frame runs, so callbacks that read k see the number of the frame
            // they fire in, starting at 1.
            ++k;
            rt.frame(k * kFrameMs);
        }
    }
};

}  // namespace

TEST_F(Clocked, TimerFiresAtMostOncePerFrame) {
    std::vector<long> firedAt;
    // A frame spans about 16.7 periods of 1 ms, yet the missed ones are not made up: five frames
    // give five firings.
    rt.every(1, 0, [&](const TimerEvent&) { firedAt.push_back(k); });
    frames(5);
    EXPECT_EQ(firedAt, (std::vector<long>{1, 2, 3, 4, 5}));
}

TEST_F(Clocked, TimersDueInTheSameFrameFireInStartOrder) {
    std::vector<int> order;
    rt.after(30, [&] { order.push_back(1); });
    rt.after(20, [&] { order.push_back(2); });  // due earlier, started later
    rt.after(25, [&] { order.push_back(3); });
    // Frame 1 is at 16.7 ms, before the earliest due time of 20.
    frames(1);
    EXPECT_TRUE(order.empty());
    frames(1);  // 33.3 ms: all three due
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(Clocked, IterationCounts) {
    struct Case {
        int iterations;
        int frames;
        int expected;
    } cases[] = {{1, 20, 1}, {3, 20, 3}, {0, 20, 20}};
    for (auto c : cases) {
        int fired = 0;
        TimerId id = rt.every(1, c.iterations, [&](const TimerEvent&) { ++fired; });
        frames(c.frames);
        EXPECT_EQ(fired, c.expected) << "iterations " << c.iterations;
        EXPECT_EQ(rt.timers().isRunning(id), c.iterations == 0);
        // The endless timer holds a reference to this pass's fired, so it must be gone before the
        // next pass.
        rt.timers().cancel(id);
    }
}

TEST_F(Clocked, CancelFromInsideItsOwnFiring) {
    int fired = 0;
    TimerId id = 0;
    id = rt.every(1, 0, [&](const TimerEvent& e) {
        ++fired;
        // The id is captured by reference because every() returns it only after the lambda is
        // made; cancel also sets it to 0, as checked below.
        if (e.count == 3) rt.cancel(id);
    });
    frames(10);
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(id, 0u);
}

TEST_F(Clocked, CancelAnotherTimerDueInTheSameFrame) {
    bool secondFired = false;
    TimerId second = 0;
    // Both timers are due on frame 1, and this one fires first because it started first, so it can
    // still stop the other.
    rt.after(10, [&] { rt.cancel(second); });
    second = rt.after(10, [&] { secondFired = true; });
    frames(3);
    EXPECT_FALSE(secondFired);
}

TEST_F(Clocked, TimerStartedInsideAFiringWaitsForALaterFrame) {
    std::vector<long> at;
    rt.after(1, [&] {
        at.push_back(k);
        // Even a delay of 0 is not served in the frame that is firing: started on frame 1, it runs
        // on frame 2.
        rt.after(0, [&] { at.push_back(k); });
    });
    frames(3);
    EXPECT_EQ(at, (std::vector<long>{1, 2}));
}

TEST_F(Clocked, FiftyMsRepeatingTimerAveragesFiftyMs) {
    std::vector<double> times;
    rt.every(50, 0, [&](const TimerEvent&) { times.push_back(rt.now()); });
    // Three frames make 50 ms, so 600 frames give 200 firings; slipping one frame each time would
    // give only 150.
    frames(60 * 10);
    ASSERT_GT(times.size(), 2u);
    double mean = (times.back() - times.front()) / double(times.size() - 1);
    EXPECT_NEAR(mean, 50.0, 0.5);
    EXPECT_EQ(times.size(), 200u);
}

TEST_F(Clocked, FrameRunsTimersBeforeFrameListenersAndInputFirst) {
    std::vector<std::string> order;
    // Registered in the reverse of the expected order, so the result cannot come from the order of
    // registration.
    rt.addFrameListener([&] { order.push_back("frame"); });
    rt.after(0, [&] { order.push_back("timer"); });
    rt.post([&] { order.push_back("posted"); });
    rt.queueInput([&] { order.push_back("input"); });
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"input", "posted", "timer", "frame"}));
}

TEST_F(Clocked, FrameListenerRemovedDuringAFrameDoesNotRun) {
    int second = 0;
    FrameListenerId id2 = 0;
    rt.addFrameListener([&] { rt.removeFrameListener(id2); });
    id2 = rt.addFrameListener([&] { ++second; });
    frames(2);
    EXPECT_EQ(second, 0);
}

TEST_F(Clocked, SceneGoCreatesOnceAndFades) {
    int created = 0, shown = 0;
    rt.scenes().define("a", {[&](Group&) { ++created; }, [&](Group&) { ++shown; }});
    rt.scenes().define("b", {nullptr, nullptr});
    rt.scenes().go("a", 500);
    EXPECT_EQ(rt.scenes().current(), "a");
    Group* a = rt.scenes().group("a");
    frames(15);  // 250 ms
    EXPECT_NEAR(a->alpha, 0.5, 0.05);
    frames(20);
    EXPECT_DOUBLE_EQ(a->alpha, 1.0);
    rt.scenes().go("b", 1);
    frames(1);
    EXPECT_FALSE(a->visible);
    // No frame follows this call, so the second count of shown must come from inside go itself.
    rt.scenes().go("a", 1);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(shown, 2);
}
