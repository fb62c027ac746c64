// Callers at once share a look at the store, and none gets what a look begun before it came saw.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "server/fresh_flights.h"

namespace {

TEST(FreshFlights, CallersWhileALookRunsShareTheNextOneNeverTheOneUnderWay) {
    server::FreshFlights<int> flights;
    std::atomic<int> looks{0};
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> firstStarted{false};
    auto first = std::async(std::launch::async, [&] {
        return flights.get("play", [&] {
            const int n = ++looks;
            firstStarted = true;
            released.wait();
            return n;
        });
    });
    while (!firstStarted) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    constexpr int kLater = 8;
    std::vector<std::future<int>> later;
    for (int i = 0; i < kLater; ++i)
        later.push_back(std::async(std::launch::async, [&] { return flights.get("play", [&] { return ++looks; }); }));
    // Another key never waits for this one's look.
    EXPECT_EQ(flights.get("list", [] { return 7; }), 7);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    release.set_value();
    EXPECT_EQ(first.get(), 1);
    for (auto& result : later) EXPECT_GE(result.get(), 2) << "a caller got a look begun before it came";
    EXPECT_LT(looks.load(), 1 + kLater) << "no look was shared";
}

}  // namespace
