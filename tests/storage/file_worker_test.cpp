// The worker that writes files off the app's thread: one write at a time, a write waiting
// replaced by a newer one, everything asked done before it ends, failures handed back.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <vector>

#include "storage/file_worker.h"

using storage::FileWorker;

namespace {

// A first write held until released, so that the next ones queue behind it.
struct HeldWrite {
    std::promise<void> started, release;
    std::shared_future<void> released = release.get_future().share();
    FileWorker::Job job() {
        return [this] {
            started.set_value();
            released.wait();
            return model::Result<>{};
        };
    }
};

}  // namespace

TEST(FileWorker, AWriteWaitingIsReplacedByTheNewestOne) {
    std::vector<int> done;  // read only after settle
    FileWorker worker(true);
    HeldWrite held;
    worker.post(held.job());
    held.started.get_future().wait();
    for (int n = 1; n <= 3; ++n) worker.post([&done, n] {
        done.push_back(n);
        return model::Result<>{};
    });
    held.release.set_value();
    worker.settle();
    EXPECT_EQ(done, std::vector<int>{3});
}

TEST(FileWorker, EndingFinishesTheWriteUnderWayAndTheOneWaiting) {
    std::atomic<int> last = 0;
    HeldWrite held;
    {
        FileWorker worker(true);
        worker.post(held.job());
        held.started.get_future().wait();
        worker.post([&last] {
            last = 7;
            return model::Result<>{};
        });
        held.release.set_value();
    }
    EXPECT_EQ(last, 7);
}

TEST(FileWorker, AFailureIsHandedBackOnce) {
    for (bool ownThread : {true, false}) {
        SCOPED_TRACE(ownThread ? "on its thread" : "at once");
        FileWorker worker(ownThread);
        worker.post([] { return model::Result<>{"write recovery.json: No space left on device"}; });
        worker.settle();
        auto failed = worker.takeFailure();
        ASSERT_TRUE(failed);
        EXPECT_EQ(failed->error, "write recovery.json: No space left on device");
        EXPECT_FALSE(worker.takeFailure());
        worker.post([] { return model::Result<>{}; });
        worker.settle();
        EXPECT_FALSE(worker.takeFailure());
    }
}

TEST(FileWorker, WithoutAThreadEachWriteRunsAtOnce) {
    FileWorker worker(false);
    int runs = 0;
    worker.post([&runs] {
        ++runs;
        return model::Result<>{};
    });
    EXPECT_EQ(runs, 1);
}
