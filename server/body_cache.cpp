#include "server/body_cache.h"

#include "server/digest.h"
#include "server/gzip.h"

namespace server {

namespace {

std::size_t sizeOf(const CachedBody& body, const std::string& key) {
    return (body.bytes ? body.bytes->size() : 0) + (body.gzipped ? body.gzipped->size() : 0) + key.size();
}

// Drops the least recently used slots that hold a body, but keep, until held is within budget.
template <class Slots>
void evictBeyondBudget(Slots& slots, std::size_t& held, std::size_t budget, const std::string& keep) {
    while (held > budget) {
        auto oldest = slots.end();
        for (auto slot = slots.begin(); slot != slots.end(); ++slot)
            if (slot->second.bytes && slot->first != keep && (oldest == slots.end() || slot->second.lastUse < oldest->second.lastUse))
                oldest = slot;
        if (oldest == slots.end()) return;
        held -= oldest->second.bytes;
        slots.erase(oldest);
    }
}

}  // namespace

CachedBodyPtr cachedBodyOf(std::string bytes) {
    auto body = std::make_shared<CachedBody>();
    const std::string digest = digestOf(bytes);
    body->etag = "\"" + digest + "\"";
    body->gzipEtag = "\"" + digest + "-gzip\"";
    if (std::optional<std::string> packed = gzipped(bytes); packed && packed->size() < bytes.size())
        body->gzipped = sharedBytes(std::move(*packed));
    body->bytes = sharedBytes(std::move(bytes));
    return body;
}

CachedBodyPtr BodyCache::find(const std::string& key) {
    std::lock_guard lock(mutex_);
    auto slot = slots_.find(key);
    if (slot == slots_.end() || slot->second.bytes == 0) return nullptr;
    slot->second.lastUse = ++clock_;
    return slot->second.body.get();
}

CachedBodyPtr BodyCache::get(const std::string& key, const Load& load) {
    std::promise<CachedBodyPtr> loaded;
    std::shared_future<CachedBodyPtr> pending;
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(mutex_);
        auto [slot, added] = slots_.try_emplace(key);
        slot->second.lastUse = ++clock_;
        if (added) {
            generation = slot->second.generation = clock_;
            slot->second.body = loaded.get_future().share();
        } else {
            pending = slot->second.body;
        }
    }
    if (pending.valid()) return pending.get();
    CachedBodyPtr body;
    try {
        std::optional<std::string> bytes = load();
        if (bytes) body = cachedBodyOf(std::move(*bytes));
    } catch (...) {
        settle(key, generation, nullptr);
        loaded.set_value(nullptr);
        throw;
    }
    settle(key, generation, body);
    loaded.set_value(body);
    return body;
}

// A load's end: its body is kept, unless it found none or its slot was forgotten meanwhile.
void BodyCache::settle(const std::string& key, std::uint64_t generation, const CachedBodyPtr& body) {
    std::lock_guard lock(mutex_);
    auto slot = slots_.find(key);
    if (slot == slots_.end() || slot->second.generation != generation) return;
    if (!body) {
        slots_.erase(slot);
        return;
    }
    const std::size_t bytes = sizeOf(*body, key);
    if (bytes > budget_) {
        slots_.erase(slot);
        return;
    }
    slot->second.bytes = bytes;
    heldBytes_ += slot->second.bytes;
    evictBeyondBudget(slots_, heldBytes_, budget_, key);
}

void BodyCache::forget(const std::string& key) {
    std::lock_guard lock(mutex_);
    auto slot = slots_.find(key);
    if (slot == slots_.end()) return;
    heldBytes_ -= slot->second.bytes;
    slots_.erase(slot);
}

void BodyCache::forgetAll() {
    std::lock_guard lock(mutex_);
    slots_.clear();
    heldBytes_ = 0;
}

VersionedBodies::Held VersionedBodies::find(const std::string& key) {
    std::lock_guard lock(mutex_);
    auto slot = slots_.find(key);
    if (slot == slots_.end()) return {};
    slot->second.lastUse = ++clock_;
    return slot->second.held;
}

void VersionedBodies::keep(const std::string& key, long long version, CachedBodyPtr body) {
    std::lock_guard lock(mutex_);
    Slot& slot = slots_[key];
    if (slot.held.version > version) return;
    heldBytes_ -= slot.bytes;
    slot.bytes = sizeOf(*body, key);
    slot.held = {version, std::move(body)};
    slot.lastUse = ++clock_;
    heldBytes_ += slot.bytes;
    evictBeyondBudget(slots_, heldBytes_, budget_, key);
}

}  // namespace server
