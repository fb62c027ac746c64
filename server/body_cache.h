// Answers kept in memory as immutable shared bodies: each play (and each list) is read from
// the store once per version, with its ETag and its gzip form made once, and then sent to
// every client from the same buffers. A change forgets the old version; the bodies of
// answers being sent stay alive until they are sent.
//
// Concurrent requests for a body not yet held share one read. The bodies held are bounded
// by a budget of bytes; past it the least recently used go, and a body larger than the
// whole budget is handed out but never held.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "server/http_message.h"

namespace server {

struct CachedBody {
    SharedBytes bytes;
    SharedBytes gzipped;  // none when gzip would not make it smaller
    std::string etag;     // quoted, as the header carries it
    std::string gzipEtag; // of the gzip form, another one
};

using CachedBodyPtr = std::shared_ptr<const CachedBody>;

CachedBodyPtr cachedBodyOf(std::string bytes);

class BodyCache {
public:
    using Load = std::function<std::optional<std::string>()>;
    explicit BodyCache(std::size_t budgetBytes) : budget_(budgetBytes) {}

    // The body when it is held; never waits.
    CachedBodyPtr find(const std::string& key);
    // The body, loaded when it is not held, or being loaded by another caller whom this one
    // then waits for. None when load finds nothing (which is not kept).
    CachedBodyPtr get(const std::string& key, const Load& load);
    void forget(const std::string& key);
    void forgetAll();

private:
    struct Slot {
        std::shared_future<CachedBodyPtr> body;
        std::uint64_t generation = 0;  // which load filled it
        std::size_t bytes = 0;         // 0 while it is loading
        std::uint64_t lastUse = 0;
    };
    void settle(const std::string& key, std::uint64_t generation, const CachedBodyPtr& body);

    std::size_t budget_;
    std::mutex mutex_;
    std::map<std::string, Slot> slots_;
    std::size_t heldBytes_ = 0;
    std::uint64_t clock_ = 0;
};

// Bodies of a store that other servers change too, each held with the store's version of it:
// the caller asks the store for the version and answers from the body held only while it is
// the same. Bounded by a budget of bytes; past it the least recently used go.
class VersionedBodies {
public:
    struct Held {
        long long version = -1;  // none held: -1
        CachedBodyPtr body;
    };
    explicit VersionedBodies(std::size_t budgetBytes) : budget_(budgetBytes) {}

    Held find(const std::string& key);
    // Holds body as key's at version, unless a newer version of it is held.
    void keep(const std::string& key, long long version, CachedBodyPtr body);

private:
    struct Slot {
        Held held;
        std::size_t bytes = 0;
        std::uint64_t lastUse = 0;
    };

    std::size_t budget_;
    std::mutex mutex_;
    std::map<std::string, Slot> slots_;
    std::size_t heldBytes_ = 0;
    std::uint64_t clock_ = 0;
};

}  // namespace server
