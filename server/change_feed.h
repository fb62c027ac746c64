// What other servers change in a shared PostgreSQL database, as it happens: a connection of
// its own that LISTENs on a channel, on a thread of its own, reporting each notification's
// payload and each loss of the connection (after which it connects again by itself).
//
// A round trip on that connection orders it after everything before: PostgreSQL delivers the
// notifications of every transaction committed before it read a Sync ahead of its answer to
// it. So once a round trip begun after a caller's call has come back, every change
// committed before the call has been reported. Callers waiting at once share one round trip.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace server {

class ChangeFeed {
public:
    struct Events {
        std::function<void(const std::string& payload)> changed;
        std::function<void()> lost;  // the connection broke: changes may have gone unreported
    };
    // Connects on its thread at once and again whenever the connection is lost; url is a
    // "postgresql://" address.
    ChangeFeed(std::string url, std::string channel, Events events);
    ~ChangeFeed();
    ChangeFeed(const ChangeFeed&) = delete;
    ChangeFeed& operator=(const ChangeFeed&) = delete;

    // Whether the feed listens now, so that every change from here on will be reported.
    [[nodiscard]] bool listening() const { return listening_; }
    // Calls then(true) on the feed's thread after a round trip begun after this call, every
    // change committed before the call reported before it; then(false), maybe at once on the
    // caller's thread, when the feed does not listen or loses its connection first.
    void afterRoundTrip(std::function<void(bool)> then);

private:
    struct Connection;
    void run();
    void serve(Connection& connection);
    void fail(std::vector<std::function<void(bool)>>& callers);
    void wake();

    std::string url_, channel_;
    Events events_;
    int wakeFd_ = -1;  // an eventfd: callers came, or the feed stops
    std::atomic<bool> stopping_{false};
    std::atomic<bool> listening_{false};
    std::mutex mutex_;
    std::vector<std::function<void(bool)>> waiting_;
    std::thread thread_;
};

}  // namespace server
