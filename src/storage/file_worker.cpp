/*
 * Runs write jobs on a background thread, or inside post when there is none. post fills a single
 * slot, which run empties; one mutex guards the slot, the flags and the failure, and one condition
 * variable wakes both the worker and settle.
 */
#include "storage/file_worker.h"

#include <utility>

namespace storage {

FileWorker::FileWorker(bool ownThread) {
    if (ownThread) thread_ = std::thread([this] { run(); });
}

FileWorker::~FileWorker() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void FileWorker::post(Job job) {
    if (!thread_.joinable()) {
        model::Result<> result = job();
        if (!result.ok()) failure_ = result;
        return;
    }
    {
        std::lock_guard lock(mutex_);
        waiting_ = std::move(job);
    }
    changed_.notify_all();
}

void FileWorker::settle() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !waiting_ && !busy_; });
}

std::optional<model::Result<>> FileWorker::takeFailure() {
    std::lock_guard lock(mutex_);
    return std::exchange(failure_, std::nullopt);
}

void FileWorker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return waiting_ || ending_; });
        // Tests the slot, not ending_, so a job still waiting at destruction is run before the
        // thread ends.
        if (!waiting_) return;
        Job job = std::move(*waiting_);
        waiting_.reset();
        // Set under the same lock that empties the slot; otherwise settle could see both clear
        // before the job has run.
        busy_ = true;
        // Unlocked during the job, so post does not wait for the disk.
        lock.unlock();
        model::Result<> result = job();
        lock.lock();
        busy_ = false;
        if (!result.ok()) failure_ = result;
        changed_.notify_all();
    }
}

}  // namespace storage
