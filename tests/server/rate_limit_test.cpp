// The limit per client: a burst, then turns at the rate, each client on its own.
#include "server/rate_limit.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using Clock = server::RateLimit::Clock;

TEST(RateLimit, ABurstThenTurnsAtTheRateAndEachClientOnItsOwn) {
    server::RateLimit limit(3, 2);  // 3 at once, then 2 a second
    const Clock::time_point start{};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(limit.take("a", start), Clock::duration::zero()) << i;
    EXPECT_EQ(limit.take("a", start), 500ms) << "the wait for the next turn";
    EXPECT_EQ(limit.take("b", start), Clock::duration::zero()) << "another client has its own burst";
    EXPECT_EQ(limit.take("a", start + 500ms), Clock::duration::zero());
    EXPECT_GT(limit.take("a", start + 600ms), Clock::duration::zero());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(limit.take("a", start + 10s), Clock::duration::zero()) << "refilled to the burst, no more";
    EXPECT_GT(limit.take("a", start + 10s), Clock::duration::zero());
}

}  // namespace
