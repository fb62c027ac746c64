#include "server/guarded_http_server.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>
#include <string>

#include "server/request_head.h"

namespace server {

namespace {

using Clock = std::chrono::steady_clock;

int millisecondsOf(time_t seconds, time_t microseconds) { return static_cast<int>(seconds * 1000 + microseconds / 1000); }

bool waitFor(int fd, short events, int timeoutMs) {
    pollfd entry{fd, events, 0};
    int ready;
    do ready = ::poll(&entry, 1, timeoutMs);
    while (ready < 0 && errno == EINTR);
    return ready > 0;
}

void addressOf(int (*name)(int, sockaddr*, socklen_t*), int fd, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (name(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return;
    char host[NI_MAXHOST], service[NI_MAXSERV];
    if (::getnameinfo(reinterpret_cast<sockaddr*>(&address), length, host, sizeof host, service, sizeof service,
                      NI_NUMERICHOST | NI_NUMERICSERV) != 0)
        return;
    ip = host;
    port = std::atoi(service);
}

// One connection's bytes. The head of each request is read whole and judged before the
// library reads it, from this stream's buffer; the body follows from the buffer and then the
// socket, as the library asks for it.
class ConnectionStream : public httplib::Stream {
public:
    ConnectionStream(int fd, int readTimeoutMs, int writeTimeoutMs)
        : fd_(fd), readTimeoutMs_(readTimeoutMs), writeTimeoutMs_(writeTimeoutMs) {}

    // True once the next request's first byte is here; false after idleMs, when the client
    // has gone, or when stopping() says so.
    template <class Stopping>
    bool waitForRequest(int idleMs, Stopping stopping) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(idleMs);
        while (unread() == 0) {
            if (stopping() || Clock::now() >= deadline) return false;
            if (waitFor(fd_, POLLIN, 100)) return fill();
        }
        return true;
    }

    // Reads the next request's head. Nothing when the connection ended first; else the
    // refusal, status 0 when the head is accepted and waits in the buffer, without Range.
    std::optional<HeadRefusal> readHead() {
        std::size_t lineBreaks = 0, scanned = 0;
        for (;;) {
            std::string_view bytes = std::string_view(buffer_).substr(offset_);
            lineBreaks += std::count(bytes.begin() + scanned, bytes.end(), '\n');
            const std::size_t length = headLength(bytes, scanned);
            scanned = bytes.size();
            if (length) {
                std::string_view head = bytes.substr(0, length);
                if (HeadRefusal refusal = judgeHead(head); refusal.refused()) return refusal;
                buffer_ = withoutRange(head) + std::string(bytes.substr(length));
                offset_ = 0;
                return HeadRefusal{};
            }
            if (HeadRefusal refusal = judgeHeadSize(bytes.size(), lineBreaks); refusal.refused()) return refusal;
            if (!fill()) return std::nullopt;
        }
    }
    std::string requestLine() const {
        std::string_view bytes = std::string_view(buffer_).substr(offset_);
        return std::string(bytes.substr(0, bytes.find_first_of("\r\n")));
    }

    bool is_readable() const override { return unread() > 0 || waitFor(fd_, POLLIN, readTimeoutMs_); }
    bool is_writable() const override { return waitFor(fd_, POLLOUT, writeTimeoutMs_); }
    ssize_t read(char* ptr, size_t size) override {
        if (unread() == 0 && !fill()) return -1;
        std::size_t n = std::min(size, unread());
        buffer_.copy(ptr, n, offset_);
        offset_ += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        ssize_t n;
        do n = ::send(fd_, ptr, size, MSG_NOSIGNAL);
        while (n < 0 && errno == EINTR);
        return n;
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override { addressOf(::getpeername, fd_, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { addressOf(::getsockname, fd_, ip, port); }
    socket_t socket() const override { return fd_; }

private:
    std::size_t unread() const { return buffer_.size() - offset_; }
    // Appends what the socket has within the read timeout; false at its end or on an error.
    bool fill() {
        if (!waitFor(fd_, POLLIN, readTimeoutMs_)) return false;
        if (offset_ == buffer_.size()) {
            buffer_.clear();
            offset_ = 0;
        }
        char chunk[16 * 1024];
        ssize_t n;
        do n = ::recv(fd_, chunk, sizeof chunk, 0);
        while (n < 0 && errno == EINTR);
        if (n <= 0) return false;
        buffer_.append(chunk, static_cast<std::size_t>(n));
        return true;
    }

    int fd_;
    int readTimeoutMs_, writeTimeoutMs_;
    std::string buffer_;
    std::size_t offset_ = 0;  // where the unread bytes of buffer_ start
};

// The refusal as a whole answer; the connection closes after it.
std::string answerOf(const HeadRefusal& refusal, const std::string& body) {
    const char* reason = refusal.status == 431 ? "Request Header Fields Too Large" : "Bad Request";
    return "HTTP/1.1 " + std::to_string(refusal.status) + " " + reason +
           "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// The method and the path of a request line "METHOD TARGET VERSION", for the log.
httplib::Request requestOf(std::string_view line) {
    httplib::Request request;
    std::size_t methodEnd = std::min(line.find(' '), line.size());
    request.method = line.substr(0, methodEnd);
    std::string_view rest = line.substr(std::min(methodEnd + 1, line.size()));
    request.path = rest.substr(0, rest.find(' '));
    return request;
}

// Half-closes and reads what the client still sends for a moment, so that the answer is not
// lost to a reset for bytes left unread.
void closeAfterAnswer(int fd) {
    ::shutdown(fd, SHUT_WR);
    const auto deadline = Clock::now() + std::chrono::seconds(1);
    char chunk[16 * 1024];
    while (Clock::now() < deadline && waitFor(fd, POLLIN, 100) && ::recv(fd, chunk, sizeof chunk, 0) > 0) {
    }
}

}  // namespace

void GuardedHttpServer::refuse(httplib::Stream& stream, const HeadRefusal& refusal, const std::string& requestLine) {
    const std::string body = refusal.reason + "\n";
    const std::string answer = answerOf(refusal, body);
    stream.write(answer.data(), answer.size());
    httplib::Response response;
    response.status = refusal.status;
    response.set_header("Content-Length", std::to_string(body.size()));
    logRefusal_(requestOf(requestLine), response);
}

bool GuardedHttpServer::process_and_close_socket(socket_t socket) {
    ConnectionStream stream(socket, millisecondsOf(read_timeout_sec_, read_timeout_usec_),
                            millisecondsOf(write_timeout_sec_, write_timeout_usec_));
    auto stopping = [this] { return svr_sock_ == INVALID_SOCKET; };
    for (std::size_t left = keep_alive_max_count_; left > 0; --left) {
        if (!stream.waitForRequest(static_cast<int>(keep_alive_timeout_sec_ * 1000), stopping)) break;
        std::optional<HeadRefusal> refusal = stream.readHead();
        if (!refusal) break;
        if (refusal->refused()) {
            refuse(stream, *refusal, stream.requestLine());
            closeAfterAnswer(socket);
            break;
        }
        bool clientCloses = false;
        if (!process_request(stream, left == 1, clientCloses, nullptr) || clientCloses) break;
    }
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
    return true;
}

}  // namespace server
