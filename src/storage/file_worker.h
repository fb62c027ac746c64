// File writes on a thread of their own, so that the thread that asks does not wait for the
// disk. One runs at a time; a write asked while another waits takes its place (the newest
// wins, as each one writes the whole file). The worker ends once what was asked is done.
// Where there are no threads (a browser tab) each write runs at once instead.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "storage/write_failure.h"

namespace storage {

class FileWorker {
public:
    using Job = std::function<model::Result<>()>;

    explicit FileWorker(bool ownThread);
    // Finishes the write under way and the one waiting.
    ~FileWorker();
    FileWorker(const FileWorker&) = delete;
    FileWorker& operator=(const FileWorker&) = delete;

    void post(Job job);
    // Returns once every write asked has been done.
    void settle();
    // The failure of a write done since the last call, if any.
    std::optional<model::Result<>> takeFailure();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Job> waiting_;
    bool busy_ = false, ending_ = false;
    std::optional<model::Result<>> failure_;
    std::thread thread_;
};

}  // namespace storage
