/*
 * Keeps the finished changes in one deque split at done_, with made changes before it and
 * taken-back ones after. Undo and redo move the split only once the swap has succeeded.
 */
#include "model/history.h"

namespace model {

bool History::close() {
    std::unique_ptr<Change> change = std::move(open_);
    if (!change || !change->finish()) return false;
    // With 5 changes and done_ at 3, the two taken back are destroyed here and the new change
    // becomes the fourth.
    changes_.resize(done_);
    changes_.push_back(std::move(change));
    if (changes_.size() > limit_) changes_.pop_front();
    done_ = changes_.size();
    return true;
}

void History::abandonOpen() {
    if (std::unique_ptr<Change> change = std::move(open_)) change->abandon();
}

bool History::undo() {
    if (!canUndo()) return false;
    if (!changes_[done_ - 1]->swap()) {
        clear();
        return false;
    }
    --done_;
    return true;
}

bool History::redo() {
    if (!canRedo()) return false;
    if (!changes_[done_]->swap()) {
        clear();
        return false;
    }
    ++done_;
    return true;
}

std::size_t History::bytes() const {
    std::size_t n = 0;
    for (const auto& c : changes_) n += c->bytes();
    return n;
}

void History::clear() {
    changes_.clear();
    done_ = 0;
}

}  // namespace model
