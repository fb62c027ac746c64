// A limit on how often each client may do a thing: a bucket per client address that holds up
// to `burst` turns and refills at `perSecond`. The addresses kept are bounded: buckets full
// again are dropped when there are many.
#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

class RateLimit {
public:
    using Clock = std::chrono::steady_clock;
    RateLimit(double burst, double perSecond) : burst_(burst), perSecond_(perSecond) {}

    // Takes a turn for the client: zero when it may go now, else how long until it may.
    Clock::duration take(const std::string& client, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double turns = 0;
        Clock::time_point at{};
    };
    void dropFullBuckets(Clock::time_point now);

    static constexpr std::size_t kManyClients = 100000;

    double burst_, perSecond_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace server
