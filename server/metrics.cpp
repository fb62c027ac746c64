/*
 * Counts answered requests and their durations by route, and renders these and other server counts
 * as Prometheus text. countRequest() updates two maps under mutex_, and text() reads them under
 * the same lock, so a histogram's buckets, sum and count agree. The error and refusal counters are
 * atomics, read outside any common snapshot. Open connections are not kept here: the caller passes
 * in the current number.
 */
#include "server/metrics.h"

#include <algorithm>
#include <cstdio>

namespace server {

// The maps keep the view and not a copy of its text, so route must point to characters that
// outlive this object, such as a literal.
void Metrics::countRequest(std::string_view route, int status, double seconds) {
    // The first bound not below seconds: 0.003 gives index 3 (0.005), and so does exactly 0.005.
    // Above 5 the index equals the size, and the request shows only in the count and the sum.
    const std::size_t bucket = static_cast<std::size_t>(
        std::lower_bound(kBucketSeconds.begin(), kBucketSeconds.end(), seconds) - kBucketSeconds.begin());
    std::lock_guard lock(mutex_);
    ++requests_[{route, status}];
    Latencies& latencies = latencies_[route];
    if (bucket < kBucketSeconds.size()) ++latencies.atMost[bucket];
    ++latencies.count;
    latencies.sum += seconds;
}

std::string Metrics::text(std::size_t openConnections) const {
    std::string out;
    char line[256];
    // Each formatted line must fit in 255 characters, its newline included, as snprintf cuts off
    // the rest.
    auto add = [&](const char* format, auto... values) {
        std::snprintf(line, sizeof line, format, values...);
        out += line;
    };
    std::lock_guard lock(mutex_);
    out += "# HELP korvalo_http_requests_total Requests answered, by route and status.\n"
           "# TYPE korvalo_http_requests_total counter\n";
    for (const auto& [key, count] : requests_)
        add("korvalo_http_requests_total{route=\"%.*s\",status=\"%d\"} %llu\n", static_cast<int>(key.first.size()),
            key.first.data(), key.second, static_cast<unsigned long long>(count));
    out += "# HELP korvalo_http_request_duration_seconds Time from a request's whole head to its answer sent.\n"
           "# TYPE korvalo_http_request_duration_seconds histogram\n";
    for (const auto& [route, latencies] : latencies_) {
        const int length = static_cast<int>(route.size());
        std::uint64_t cumulative = 0;
        for (std::size_t i = 0; i < kBucketSeconds.size(); ++i) {
            // Prometheus buckets are cumulative, while atMost is not: 2 and then 3 requests are
            // written as 2 and 5.
            cumulative += latencies.atMost[i];
            add("korvalo_http_request_duration_seconds_bucket{route=\"%.*s\",le=\"%g\"} %llu\n", length, route.data(),
                kBucketSeconds[i], static_cast<unsigned long long>(cumulative));
        }
        add("korvalo_http_request_duration_seconds_bucket{route=\"%.*s\",le=\"+Inf\"} %llu\n", length, route.data(),
            static_cast<unsigned long long>(latencies.count));
        add("korvalo_http_request_duration_seconds_sum{route=\"%.*s\"} %.6f\n", length, route.data(), latencies.sum);
        add("korvalo_http_request_duration_seconds_count{route=\"%.*s\"} %llu\n", length, route.data(),
            static_cast<unsigned long long>(latencies.count));
    }
    out += "# HELP korvalo_open_connections Client connections open now.\n# TYPE korvalo_open_connections gauge\n";
    add("korvalo_open_connections %zu\n", openConnections);
    out += "# HELP korvalo_store_errors_total Store operations that failed.\n# TYPE korvalo_store_errors_total counter\n";
    add("korvalo_store_errors_total %llu\n", static_cast<unsigned long long>(storeErrors_.load()));
    out += "# HELP korvalo_refused_team_lookups_total Team lookups refused with 429.\n"
           "# TYPE korvalo_refused_team_lookups_total counter\n";
    add("korvalo_refused_team_lookups_total %llu\n", static_cast<unsigned long long>(refusedLookups_.load()));
    out += "# HELP korvalo_refused_uploads_total Uploads refused with 429.\n# TYPE korvalo_refused_uploads_total counter\n";
    add("korvalo_refused_uploads_total %llu\n", static_cast<unsigned long long>(refusedUploads_.load()));
    return out;
}

}  // namespace server
