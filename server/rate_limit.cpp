#include "server/rate_limit.h"

#include <algorithm>

namespace server {

RateLimit::Clock::duration RateLimit::take(const std::string& client, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    if (buckets_.size() >= kManyClients) dropFullBuckets(now);
    auto [it, added] = buckets_.try_emplace(client, Bucket{burst_, now});
    Bucket& bucket = it->second;
    const double refilled = std::chrono::duration<double>(now - bucket.at).count() * perSecond_;
    bucket.turns = std::min(burst_, bucket.turns + refilled);
    bucket.at = now;
    if (bucket.turns >= 1) {
        bucket.turns -= 1;
        return Clock::duration::zero();
    }
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>((1 - bucket.turns) / perSecond_));
}

// Memory stays bounded however many addresses ask: when even the buckets not full again are
// too many, all are forgotten (a client then gets its burst anew, which takes that many
// addresses to earn).
void RateLimit::dropFullBuckets(Clock::time_point now) {
    std::erase_if(buckets_, [&](const auto& entry) {
        const Bucket& bucket = entry.second;
        return bucket.turns + std::chrono::duration<double>(now - bucket.at).count() * perSecond_ >= burst_;
    });
    if (buckets_.size() >= kManyClients) buckets_.clear();
}

}  // namespace server
