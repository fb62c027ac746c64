/*
 * Moves a fixed set of slots round between a free list and a ready list, both guarded by one
 * mutex. push() waits when no slot is free, which holds the drawing back to the encoder's pace,
 * and close() wakes both sides.
 */
#include "export/picture_queue.h"

#include <cstring>

namespace exporting {

PictureQueue::PictureQueue(int slots) {
    for (int i = 0; i < slots; ++i) free_.push_back(std::make_unique<Slot>());
}

bool PictureQueue::push(const Picture& picture) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return closed_ || !free_.empty(); });
    if (closed_) return false;
    std::unique_ptr<Slot> slot = std::move(free_.front());
    free_.pop_front();
    lock.unlock();
    // The slot is in neither list now, so the pixels are copied without holding up the other
    // thread.
    size_t bytes = size_t(picture.stride) * size_t(picture.height);
    slot->pixels.resize(bytes);
    std::memcpy(slot->pixels.data(), picture.pixels, bytes);
    slot->picture = picture;
    slot->picture.pixels = slot->pixels.data();
    lock.lock();
    ready_.push_back(std::move(slot));
    changed_.notify_all();
    return true;
}

std::unique_ptr<PictureQueue::Slot> PictureQueue::take() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return closed_ || !ready_.empty(); });
    // Pictures queued before close() are still handed out; null comes after the last one.
    if (ready_.empty()) return nullptr;
    std::unique_ptr<Slot> slot = std::move(ready_.front());
    ready_.pop_front();
    return slot;
}

void PictureQueue::giveBack(std::unique_ptr<Slot> slot) {
    std::lock_guard lock(mutex_);
    free_.push_back(std::move(slot));
    changed_.notify_all();
}

void PictureQueue::close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    changed_.notify_all();
}

}  // namespace exporting
