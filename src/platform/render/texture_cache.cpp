/*
 * Keeps a list in order of use and an index of iterators into it. Moving a node or dropping others
 * leaves those iterators valid, so the two only have to change together.
 */
#include "platform/render/texture_cache.h"

namespace platform {

SDL_Texture* TextureCache::find(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, it->second);
    return it->second->second.get();
}

SDL_Texture* TextureCache::put(const std::string& key, TexturePtr texture) {
    if (auto it = index_.find(key); it != index_.end()) {
        entries_.erase(it->second);
        index_.erase(it);
    }
    while (!entries_.empty() && entries_.size() >= capacity_) {
        // The index goes first, because its key is read from the entry that pop_back destroys.
        index_.erase(entries_.back().first);
        entries_.pop_back();
    }
    entries_.emplace_front(key, std::move(texture));
    index_[key] = entries_.begin();
    return entries_.front().second.get();
}

}  // namespace platform
