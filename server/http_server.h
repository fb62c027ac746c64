// The HTTP/1.1 server under the play server: event-driven connections on Boost.Beast and
// Boost.Asio, a few I/O threads for any number of connections, and a pool of workers for the
// handlers that may block (the store, the disk, previews being made).
//
// Every phase of a request has a deadline of its own that a trickle of bytes does not move:
// the head (from the moment the connection waits for it), the body, the answer. Heads past
// the limits of request_head.h are refused with 431 while they are still coming; a declared
// body past the limit with 413 before any of it is read, a chunked one once it grows past
// it. A chunked body's deadline grows with the bytes that came; its chunk lines and trailers
// are limited to a few KiB, and the read buffer never grows past the head limit and one read.
// Requests on one connection, pipelined or not, are answered one by one in order.
// An idle connection costs its socket, a timer and a few hundred bytes; no thread. When
// descriptors run short, the connections idle longest are closed first.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "server/http_message.h"

namespace server {

struct HttpLimits {
    std::chrono::milliseconds head{20000};  // for the whole head, from when it is awaited
    // For a body and for an answer: this, and more at the least rate below.
    std::chrono::milliseconds transfer{10000};
    std::size_t leastBytesPerSecond = 32 * 1024;
    std::size_t body = 0;  // the largest body taken
    std::size_t workers = 32;
    // Connections open at once from one client address; past it a new one is closed at once.
    std::size_t connectionsPerClient = 256;
    // The address of a proxy in front: its requests name their client in X-Forwarded-For,
    // and its connections are not limited per address. Empty: none.
    std::string trustedProxy;
};

struct HttpHandlers {
    // Tried first, on an I/O thread: an answer from memory, or nothing when the request needs
    // the worker pool. Must not block.
    std::function<std::optional<HttpResponse>(const HttpRequest&)> quick;
    // For answers from memory that must wait for something elsewhere first (a round trip to a
    // database), shared by the requests that came to an I/O thread before it was asked for;
    // none: no request waits. On an I/O thread, none of them blocking: waits tells whether a
    // request is to wait; the requests an I/O thread took in one turn call ask once, after
    // them, with open, to be called once from any thread (true: what they waited for came);
    // each of them then gets passed's answer, or the worker pool's when it gives none or open
    // got false.
    struct Gate {
        std::function<bool(const HttpRequest&)> waits;
        std::function<void(std::function<void(bool)> open)> ask;
        std::function<std::optional<HttpResponse>(const HttpRequest&)> passed;
    };
    Gate gate;
    // On a worker thread; may block.
    std::function<HttpResponse(const HttpRequest&)> full;
    // After each answer, refusals included, from any thread: how long it took from its head.
    std::function<void(const HttpRequest&, const HttpResponse&, std::chrono::steady_clock::duration)> answered;
};

class HttpServer {
public:
    HttpServer(HttpHandlers handlers, HttpLimits limits);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Listens on the address; port 0 picks a free one. The bound port, or -1.
    int bind(const std::string& host, int port);
    // Serves until stop(): returns once every request under way has been answered. False
    // when nothing was bound.
    [[nodiscard]] bool run();
    [[nodiscard]] bool isRunning() const { return running_; }
    // Stops accepting and closes idle connections; requests under way finish, each answer
    // closing its connection. From any thread, also before run().
    void stop();

    std::size_t openConnections() const { return openConnections_; }

private:
    class Connection;
    struct Io;
    struct Waiting;

    // Counts a new connection from the client; false when it has too many open already.
    [[nodiscard]] bool admit(const std::string& client);
    void release(const std::string& client);
    // Closes a few of the connections idle longest, so that a new one can be taken.
    void closeIdleLongest();

    HttpHandlers handlers_;
    HttpLimits limits_;
    std::unique_ptr<Io> io_;
    std::atomic<bool> running_{false};
    std::atomic<bool> stopping_{false};
    std::atomic<std::size_t> openConnections_{0};
};

}  // namespace server
