#include "server/change_feed.h"

#include <libpq-fe.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <memory>

namespace server {

namespace {

// A round trip that takes longer counts as a lost connection: a database that hangs must not
// hold the requests waiting on it.
constexpr int kRoundTripMillis = 1000;
// How long the feed waits before connecting again after a failure.
constexpr int kReconnectMillis = 500;

}  // namespace

struct ChangeFeed::Connection {
    std::unique_ptr<PGconn, decltype(&PQfinish)> handle{nullptr, &PQfinish};
};

ChangeFeed::ChangeFeed(std::string url, std::string channel, Events events)
    : url_(std::move(url)), channel_(std::move(channel)), events_(std::move(events)),
      wakeFd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)), thread_([this] { run(); }) {}

ChangeFeed::~ChangeFeed() {
    stopping_ = true;
    wake();
    thread_.join();
    if (wakeFd_ >= 0) ::close(wakeFd_);
}

void ChangeFeed::afterRoundTrip(std::function<void(bool)> then) {
    {
        std::lock_guard lock(mutex_);
        if (listening_) {
            // Callers already waiting have woken the feed, or it takes them after its round
            // trip under way.
            if (waiting_.empty()) wake();
            waiting_.push_back(std::move(then));
            return;
        }
    }
    then(false);
}

void ChangeFeed::wake() {
    const std::uint64_t one = 1;
    if (wakeFd_ >= 0 && ::write(wakeFd_, &one, sizeof one) < 0) {
        // full: it is awake already
    }
}

void ChangeFeed::fail(std::vector<std::function<void(bool)>>& callers) {
    for (auto& then : callers) then(false);
    callers.clear();
}

// Connects and listens, serves until the connection is lost, and connects again after a pause.
void ChangeFeed::run() {
    while (!stopping_) {
        Connection connection;
        connection.handle.reset(PQconnectdb(url_.c_str()));
        PGconn* raw = connection.handle.get();
        if (raw && PQstatus(raw) == CONNECTION_OK) {
            std::unique_ptr<char, decltype(&PQfreemem)> name(PQescapeIdentifier(raw, channel_.c_str(), channel_.size()),
                                                             &PQfreemem);
            std::unique_ptr<PGresult, decltype(&PQclear)> listened(
                name ? PQexec(raw, ("LISTEN " + std::string(name.get())).c_str()) : nullptr, &PQclear);
            // Round trips are bare Syncs of the extended protocol, which libpq sends only in
            // pipeline mode: no statement to parse and no transaction to begin and end.
            if (listened && PQresultStatus(listened.get()) == PGRES_COMMAND_OK && PQenterPipelineMode(raw)) {
                {
                    std::lock_guard lock(mutex_);
                    listening_ = true;
                }
                serve(connection);
            }
        }
        std::vector<std::function<void(bool)>> left;
        bool was = false;
        {
            std::lock_guard lock(mutex_);
            was = listening_.exchange(false);
            left.swap(waiting_);
        }
        if (was) events_.lost();
        fail(left);
        if (stopping_) break;
        pollfd woken{wakeFd_, POLLIN, 0};
        ::poll(&woken, 1, kReconnectMillis);
        std::uint64_t count;
        [[maybe_unused]] auto drained = ::read(wakeFd_, &count, sizeof count);
    }
}

// Reports notifications as they come and runs one round trip at a time for the callers
// waiting when it begins. Returns when the connection is lost or the feed stops.
void ChangeFeed::serve(Connection& connection) {
    PGconn* raw = connection.handle.get();
    std::vector<std::function<void(bool)>> inFlight;
    bool sent = false;
    std::chrono::steady_clock::time_point sentAt;
    auto report = [&] {
        while (PGnotify* notice = PQnotifies(raw)) {
            events_.changed(notice->extra);
            PQfreemem(notice);
        }
    };
    while (!stopping_) {
        if (!sent) {
            {
                std::lock_guard lock(mutex_);
                inFlight.swap(waiting_);
            }
            if (!inFlight.empty()) {
                // The server answers a Sync with ReadyForQuery, after the notifications of
                // every transaction committed before it read the Sync.
                if (!PQpipelineSync(raw)) break;
                sent = true;
                sentAt = std::chrono::steady_clock::now();
            }
        }
        int timeout = -1;
        if (sent) {
            const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sentAt).count();
            if (waited >= kRoundTripMillis) break;
            timeout = int(kRoundTripMillis - waited);
        }
        pollfd ready[2] = {{PQsocket(raw), POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        if (::poll(ready, 2, timeout) < 0) continue;
        if (ready[1].revents) {
            std::uint64_t count;
            [[maybe_unused]] auto drained = ::read(wakeFd_, &count, sizeof count);
        }
        if (ready[0].revents && !PQconsumeInput(raw)) break;
        report();
        bool broken = false;
        while (sent && !broken && !PQisBusy(raw)) {
            std::unique_ptr<PGresult, decltype(&PQclear)> result(PQgetResult(raw), &PQclear);
            if (result && PQresultStatus(result.get()) == PGRES_PIPELINE_SYNC) {
                // Its notifications were parsed before the end of its answer.
                report();
                for (auto& then : inFlight) then(true);
                inFlight.clear();
                sent = false;
            } else {
                broken = true;
            }
        }
        if (broken || PQstatus(raw) != CONNECTION_OK) break;
    }
    // The callers of a round trip that did not come back are failed with the waiting ones.
    std::lock_guard lock(mutex_);
    waiting_.insert(waiting_.begin(), std::make_move_iterator(inFlight.begin()), std::make_move_iterator(inFlight.end()));
}

}  // namespace server
