// Calls of one key that share a look at the store, each one begun after they arrived: what a
// caller gets is as fresh as a look of its own, but under load one look answers every caller
// that came while the one before it ran. The look after a caller's arrival starts once the one
// under way has ended, by the first caller that waits for it.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace server {

template <class T>
class FreshFlights {
public:
    // What look gives, from a look begun after this call.
    T get(const std::string& key, const std::function<T()>& look) {
        std::unique_lock lock(mutex_);
        Flights& flights = flights_[key];
        if (std::shared_ptr<Flight> next = flights.next) {
            lock.unlock();
            return next->result.get();
        }
        auto mine = std::make_shared<Flight>();
        flights.next = mine;
        std::shared_ptr<Flight> before = flights.running;
        lock.unlock();
        if (before) before->result.wait();
        lock.lock();
        flights.running = mine;
        flights.next.reset();
        lock.unlock();
        try {
            mine->done.set_value(look());
        } catch (...) {
            mine->done.set_exception(std::current_exception());
        }
        lock.lock();
        if (auto at = flights_.find(key); at != flights_.end() && at->second.running == mine && !at->second.next)
            flights_.erase(at);
        lock.unlock();
        return mine->result.get();
    }

private:
    struct Flight {
        std::promise<T> done;
        std::shared_future<T> result = done.get_future().share();
    };
    struct Flights {
        std::shared_ptr<Flight> running, next;  // next: not begun, to be run by who made it
    };

    std::mutex mutex_;
    std::map<std::string, Flights> flights_;
};

}  // namespace server
