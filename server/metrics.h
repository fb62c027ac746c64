// What the server has done, for GET /metrics in the Prometheus text format: requests by route
// and status, their latencies as a histogram by route, open connections, store errors,
// requests refused for coming too often.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

namespace server {

class Metrics {
public:
    void countRequest(std::string_view route, int status, double seconds);
    void countStoreError() { ++storeErrors_; }
    // Requests refused for coming too often from one client address.
    void countRefusedLookup() { ++refusedLookups_; }
    void countRefusedUpload() { ++refusedUploads_; }
    std::string text(std::size_t openConnections) const;

private:
    static constexpr std::array<double, 12> kBucketSeconds{0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                           0.05,   0.1,   0.25,   0.5,   1,    5};
    struct Latencies {
        std::array<std::uint64_t, kBucketSeconds.size()> atMost{};  // not cumulative: counted in the first bucket that holds
        std::uint64_t count = 0;
        double sum = 0;
    };

    mutable std::mutex mutex_;
    std::map<std::pair<std::string_view, int>, std::uint64_t> requests_;
    std::map<std::string_view, Latencies> latencies_;
    std::atomic<std::uint64_t> storeErrors_{0};
    std::atomic<std::uint64_t> refusedLookups_{0};
    std::atomic<std::uint64_t> refusedUploads_{0};
};

}  // namespace server
