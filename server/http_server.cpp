#include "server/http_server.h"

#include <sched.h>

#include <algorithm>
#include <array>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "server/request_head.h"
#include "server/url.h"

namespace server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
// Sockets and timers bound to one io_context, without the type-erased executor's cost.
using Executor = asio::io_context::executor_type;
using Socket = asio::basic_stream_socket<tcp, Executor>;
using Timer = asio::basic_waitable_timer<Clock, asio::wait_traits<Clock>, Executor>;

namespace {

using RequestParser = http::request_parser<http::dynamic_body>;

// The CPUs the server may run on, one I/O thread for each; empty when that is not known.
std::vector<int> allowedCpus() {
    std::vector<int> list;
    cpu_set_t cpus;
    if (::sched_getaffinity(0, sizeof cpus, &cpus) != 0) return list;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &cpus)) list.push_back(cpu);
    return list;
}

std::size_t ioThreadCount(const std::vector<int>& cpus) {
    return cpus.empty() ? std::max(1u, std::thread::hardware_concurrency()) : cpus.size();
}

// Keeps the calling I/O thread on one CPU of its own. Left to float, two busy I/O threads
// were often put on one CPU and took turns there for milliseconds while the other CPU idled.
void pinToCpu(int cpu) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    ::sched_setaffinity(0, sizeof one, &one);
}

// The method and the target of a request line "METHOD TARGET VERSION", for the log of a
// request refused before it could be read.
HttpRequest requestLineOf(std::string_view head) {
    std::string_view line = head.substr(0, head.find_first_of("\r\n"));
    HttpRequest request;
    const std::size_t methodEnd = std::min(line.find(' '), line.size());
    request.method = line.substr(0, methodEnd);
    std::string_view rest = line.substr(std::min(methodEnd + 1, line.size()));
    request.path = rest.substr(0, rest.find(' '));
    return request;
}

// The path and query of a target; an absolute-form one ("http://host/path?q") is served
// like its path.
std::string_view originForm(std::string_view target) {
    const std::size_t scheme = target.find("://");
    if (target.starts_with('/') || scheme == std::string_view::npos) return target;
    const std::string_view rest = target.substr(scheme + 3);
    const std::size_t path = rest.find('/');
    return path == std::string_view::npos ? "/" : rest.substr(path);
}

// The last address of an X-Forwarded-For list: the one the proxy itself saw.
std::string lastForwardedAddress(std::string_view list) {
    std::string_view last = list.substr(list.rfind(',') + 1);
    while (!last.empty() && last.front() == ' ') last.remove_prefix(1);
    while (!last.empty() && last.back() == ' ') last.remove_suffix(1);
    return std::string(last);
}

// The request as the handlers see it; nothing when its path is not valid percent-encoding.
std::optional<HttpRequest> requestOf(http::request<http::dynamic_body>& message) {
    const std::string_view target = originForm(message.target());
    const std::size_t question = target.find('?');
    std::optional<std::string> path = percentDecode(target.substr(0, question));
    if (!path) return std::nullopt;
    HttpRequest request;
    request.method = message.method_string();
    request.path = std::move(*path);
    if (question != std::string_view::npos) request.query = target.substr(question + 1);
    for (const auto& field : message) request.headers.emplace_back(field.name_string(), field.value());
    request.body = beast::buffers_to_string(message.body().data());
    return request;
}

bool hasNoBody(int status) { return status / 100 == 1 || status == 204 || status == 304; }

// The status line and header lines of an answer, Content-Length and Connection among them,
// into out (whose space is kept from answer to answer).
void writeHead(std::string& out, unsigned version, const HttpResponse& response, bool keepAlive) {
    out = version == 10 ? "HTTP/1.0 " : "HTTP/1.1 ";
    out += std::to_string(response.status);
    out += ' ';
    out += http::obsolete_reason(static_cast<http::status>(response.status));
    out += "\r\n";
    for (const auto& [name, value] : response.headers) {
        out += name;
        out += ": ";
        out += value;
        out += "\r\n";
    }
    if (!hasNoBody(response.status)) {
        out += "Content-Length: ";
        out += std::to_string(response.bodySize());
        out += "\r\n";
    }
    // HTTP/1.1 stays open unless told, HTTP/1.0 closes unless told.
    if (version == 10 && keepAlive) out += "Connection: keep-alive\r\n";
    if (version != 10 && !keepAlive) out += "Connection: close\r\n";
    out += "\r\n";
}

// One io_context for each I/O thread, each connection on one of them: all of a connection's
// handlers run on its thread, with no strand and no other thread woken for them.
std::vector<std::unique_ptr<asio::io_context>> ioContexts(const std::vector<int>& cpus) {
    std::vector<std::unique_ptr<asio::io_context>> contexts;
    for (std::size_t i = 0; i < ioThreadCount(cpus); ++i) contexts.push_back(std::make_unique<asio::io_context>(1));
    return contexts;
}

// The address of a connection's peer, an IPv4 one as such also on a socket of both families;
// empty when it is no longer connected.
std::string peerAddress(const Socket& socket) {
    beast::error_code ec;
    const asio::ip::address peer = socket.remote_endpoint(ec).address();
    if (ec) return {};
    if (peer.is_v6() && peer.to_v6().is_v4_mapped()) return asio::ip::make_address_v4(asio::ip::v4_mapped, peer.to_v6()).to_string();
    return peer.to_string();
}

}  // namespace

// The connections of one context whose requests wait at the gate. Those that come while the
// context's queued handlers run share one ask, made after them; a connection that comes later
// waits for another. Used on the context's thread alone.
struct HttpServer::Waiting {
    using Batch = std::vector<std::shared_ptr<Connection>>;
    Waiting(asio::io_context& context, const HttpHandlers::Gate& gate) : context(context), gate(gate) {}
    void enter(std::shared_ptr<Connection> connection) {
        if (!gathering) {
            gathering = std::make_shared<Batch>();
            asio::post(context, [this] { ask(); });
        }
        gathering->push_back(std::move(connection));
    }
    void ask();

    asio::io_context& context;
    const HttpHandlers::Gate& gate;
    std::shared_ptr<Batch> gathering;  // none: no ask to come
};

struct HttpServer::Io {
    Io(std::size_t workerThreads, const HttpHandlers::Gate& gate) : workers(workerThreads) {
        for (const auto& context : contexts) {
            keepRunning.push_back(asio::make_work_guard(*context));
            waiting.push_back(std::make_unique<Waiting>(*context, gate));
        }
    }
    std::vector<int> cpus = allowedCpus();  // the one of each context's thread, when known
    std::vector<std::unique_ptr<asio::io_context>> contexts{ioContexts(cpus)};
    // Each context runs, with or without connections, until the server stops.
    std::vector<asio::executor_work_guard<Executor>> keepRunning;
    // Accepting, and closing on stop, on the first context.
    asio::ip::basic_resolver<tcp, Executor> resolver{contexts.front()->get_executor()};
    asio::basic_socket_acceptor<tcp, Executor> acceptor{contexts.front()->get_executor()};
    Timer acceptRetry{contexts.front()->get_executor()};
    std::size_t nextContext = 0;  // the one the next connection goes to
    std::vector<std::unique_ptr<Waiting>> waiting;  // one for each context
    asio::thread_pool workers;
    std::mutex mutex;
    std::unordered_set<Connection*> connections;
    std::unordered_map<std::string, std::size_t> connectionsByClient;
};

class HttpServer::Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(HttpServer& server, Socket socket, std::string peer, Waiting& waiting)
        : server_(server), socket_(std::move(socket)), deadline_(socket_.get_executor()), peer_(std::move(peer)),
          waiting_(waiting) {
        beast::error_code ec;
        socket_.set_option(tcp::no_delay(true), ec);
        socket_.non_blocking(true, ec);  // reads take what has come
        ++server_.openConnections_;
        std::lock_guard lock(server_.io_->mutex);
        server_.io_->connections.insert(this);
    }
    ~Connection() {
        --server_.openConnections_;
        server_.release(peer_);
        std::lock_guard lock(server_.io_->mutex);
        server_.io_->connections.erase(this);
    }

    void start() {
        asio::post(socket_.get_executor(), [self = shared_from_this()] { self->awaitRequest(); });
    }
    // On stopping: a connection between requests closes now, one with a request under way
    // after its answer.
    void stopWhenIdle() {
        asio::post(socket_.get_executor(), [self = shared_from_this()] {
            if (!self->busy_) self->close();
        });
    }
    // On the connection's thread, once the gate its request waited at opened.
    void passedGate(bool came) {
        HttpRequest request = std::move(waitingRequest_);
        waitingRequest_ = {};
        if (came)
            if (std::optional<HttpResponse> response = server_.handlers_.gate.passed(request))
                return send(std::move(request), std::move(*response));
        answerOnPool(std::move(request));
    }
    // When it began to wait for a request; 0 while a request is under way.
    Clock::rep idleSince() const { return idleSince_; }

private:
    void awaitRequest() {
        busy_ = false;
        idleSince_ = Clock::now().time_since_epoch().count();
        headScanned_ = headLineBreaks_ = 0;
        if (buffer_.size() == 0 && buffer_.capacity() > kKeptBufferBytes) buffer_.shrink_to_fit();
        if (server_.stopping_) return close();
        setDeadline(server_.limits_.head);
        scanHead();
    }

    // Looks for the end of the head in what has come, judging it while it grows.
    void scanHead() {
        const std::string_view bytes(static_cast<const char*>(buffer_.data().data()), buffer_.size());
        headLineBreaks_ += std::count(bytes.begin() + static_cast<std::ptrdiff_t>(headScanned_), bytes.end(), '\n');
        const std::size_t length = headLength(bytes, headScanned_);
        headScanned_ = bytes.size();
        if (length) return takeHead(bytes.substr(0, length));
        if (HeadRefusal refusal = judgeHeadSize(bytes.size(), headLineBreaks_); refusal.refused())
            return refuse(refusal.status, refusal.reason, requestLineOf(bytes));
        readMoreHead();
    }

    // Waits without a buffer, so that an idle connection holds none; reads again at once
    // when the last read filled its space, since more may have come.
    void readMoreHead() {
        if (mayHaveMore_) return readHead();
        socket_.async_wait(Socket::wait_read, [self = shared_from_this()](beast::error_code ec) {
            if (ec) return self->headFailed();
            self->readHead();
        });
    }
    void readHead() {
        beast::error_code ec;
        const auto space = buffer_.prepare(kReadBytes);
        const std::size_t n = socket_.read_some(space, ec);
        mayHaveMore_ = !ec && n == space.size();
        if (ec == asio::error::would_block) return readMoreHead();
        if (ec) return headFailed();
        buffer_.commit(n);
        scanHead();
    }

    void headFailed() {
        if (timedOut_ && buffer_.size() > 0) {
            const std::string_view bytes(static_cast<const char*>(buffer_.data().data()), buffer_.size());
            return refuse(408, "the request head did not come in time", requestLineOf(bytes));
        }
        close();
    }

    void takeHead(std::string_view head) {
        if (HeadRefusal refusal = judgeHead(head); refusal.refused())
            return refuse(refusal.status, refusal.reason, requestLineOf(head));
        busy_ = true;
        idleSince_ = 0;
        started_ = Clock::now();
        const std::string kept(head);
        buffer_.consume(head.size());
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(kept.size()));
        parser_->body_limit(server_.limits_.body);
        beast::error_code ec;
        parser_->put(asio::buffer(kept), ec);
        if (ec == http::error::body_limit) return refuse(413, tooLarge(), requestLineOf(kept));
        if (ec || !parser_->is_header_done()) return refuse(400, "malformed request head", requestLineOf(kept));
        if (parser_->is_done()) return handle();
        // A declared length has its time from the start; chunks earn theirs as they come.
        bodyStarted_ = Clock::now();
        bodyArrived_ = 0;
        setDeadline(transferTime(parser_->content_length().value_or(0)));
        if (!beast::iequals(parser_->get()[http::field::expect], "100-continue")) return readBody();
        static const std::string kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
        asio::async_write(socket_, asio::buffer(kContinue), [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) return self->close();
            self->readBody();
        });
    }

    // While a body is read, what waits in the buffer unparsed is a chunk line or the
    // trailers (or the next request): they may not grow past a few KiB.
    void readBody() {
        buffer_.max_size(std::max(kBodyLineBytes, buffer_.size()));
        readBodySome();
    }
    void readBodySome() {
        http::async_read_some(socket_, buffer_, *parser_, [self = shared_from_this()](beast::error_code ec, std::size_t n) {
            if (ec) return self->bodyFailed(ec);
            if (self->parser_->chunked()) {
                self->bodyArrived_ += n;
                self->setDeadline(self->bodyStarted_ + self->transferTime(self->bodyArrived_) - Clock::now());
            }
            if (!self->parser_->is_done()) return self->readBodySome();
            self->buffer_.max_size(kBufferBytes);
            self->handle();
        });
    }
    void bodyFailed(beast::error_code ec) {
        HttpRequest request = requestLineOf(std::string(parser_->get().method_string()) + " " +
                                            std::string(parser_->get().target()));
        buffer_.max_size(kBufferBytes);
        if (ec == http::error::body_limit) return refuse(413, tooLarge(), std::move(request));
        if (timedOut_) return refuse(408, "the request body did not come in time", std::move(request));
        if (ec == http::error::buffer_overflow) return refuse(400, "a chunk line or the trailers are too long", std::move(request));
        refuse(400, "request body could not be read", std::move(request));
    }

    void handle() {
        http::request<http::dynamic_body> message = parser_->release();
        parser_.reset();
        keepAlive_ = message.keep_alive();
        version_ = message.version();
        std::optional<HttpRequest> request = requestOf(message);
        if (request) request->client = clientOf(*request);
        if (!request) {
            HttpRequest logged = requestLineOf(std::string(message.method_string()) + " " + std::string(message.target()));
            return send(std::move(logged), textResponse(400, "the address is not valid percent-encoding"));
        }
        head_ = request->method == "HEAD";
        if (std::optional<HttpResponse> quick = server_.handlers_.quick(*request))
            return send(std::move(*request), std::move(*quick));
        const HttpHandlers::Gate& gate = server_.handlers_.gate;
        if (gate.waits && gate.waits(*request)) {
            waitingRequest_ = std::move(*request);
            return waiting_.enter(shared_from_this());
        }
        answerOnPool(std::move(*request));
    }

    void answerOnPool(HttpRequest request) {
        asio::post(server_.io_->workers, [self = shared_from_this(), request = std::move(request),
                                          work = asio::make_work_guard(socket_.get_executor())]() mutable {
            HttpResponse response = self->answerOnWorker(request);
            asio::post(work.get_executor(),
                       [self, request = std::move(request), response = std::move(response), work = std::move(work)]() mutable {
                           self->send(std::move(request), std::move(response));
                       });
        });
    }

    // The peer, or for a trusted proxy the client it names.
    std::string clientOf(const HttpRequest& request) const {
        const std::string forwarded = request.header("X-Forwarded-For");
        if (peer_.empty() || peer_ != server_.limits_.trustedProxy || forwarded.empty()) return peer_;
        return lastForwardedAddress(forwarded);
    }

    HttpResponse answerOnWorker(const HttpRequest& request) {
        try {
            return server_.handlers_.full(request);
        } catch (const std::exception& error) {
            return textResponse(500, std::string("the request failed: ") + error.what());
        }
    }

    // A refusal closes the connection: what follows the refused part cannot be trusted to
    // start a request.
    void refuse(int status, const std::string& reason, HttpRequest request) {
        if (request.client.empty()) request.client = peer_;
        busy_ = true;
        idleSince_ = 0;
        keepAlive_ = false;
        lingering_ = true;
        version_ = 11;
        if (started_ == Clock::time_point{}) started_ = Clock::now();
        send(std::move(request), textResponse(status, reason));
    }

    void send(HttpRequest request, HttpResponse response) {
        const bool keepAlive = keepAlive_ && !server_.stopping_;
        writeHead(responseHead_, version_, response, keepAlive);
        setDeadline(transferTime(response.bodySize()));
        request_ = std::move(request);
        answer_ = std::move(response);
        const bool withBody = answer_.body && !head_ && !hasNoBody(answer_.status);
        const std::array<asio::const_buffer, 2> bytes{asio::buffer(responseHead_),
                                                      withBody ? asio::buffer(*answer_.body) : asio::const_buffer()};
        asio::async_write(socket_, bytes, [self = shared_from_this(), keepAlive](beast::error_code ec, std::size_t) {
            self->answered();
            if (ec) return self->close();
            if (self->lingering_) return self->lingerThenClose();
            if (!keepAlive) return self->close();
            self->awaitRequest();
        });
    }

    void answered() {
        server_.handlers_.answered(request_, answer_, Clock::now() - started_);
        request_ = {};
        answer_ = {};
        started_ = {};
        head_ = false;
    }

    // Reads what the client still sends for a moment, so that the answer is not lost to a
    // reset for bytes left unread.
    void lingerThenClose() {
        beast::error_code ec;
        socket_.shutdown(tcp::socket::shutdown_send, ec);
        setDeadline(std::chrono::seconds(1));
        buffer_.clear();
        discard();
    }
    void discard() {
        socket_.async_read_some(buffer_.prepare(16 * 1024), [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) return self->close();
            self->discard();
        });
    }

    void close() {
        beast::error_code ec;
        socket_.shutdown(tcp::socket::shutdown_both, ec);
        socket_.close(ec);
        deadline_.cancel();
    }

    // A deadline for what the connection does next; when it passes, that is cancelled. The
    // timer is re-armed only when the deadline comes sooner than it would ring: a later one
    // is found when it rings, so most requests cost no timer operation at all.
    void setDeadline(Clock::duration length) {
        if (length < Clock::duration::zero()) length = Clock::duration::zero();
        timedOut_ = false;
        deadlineAt_ = Clock::now() + length;
        if (!timerArmed_ || deadlineAt_ < deadline_.expiry()) armTimer();
    }
    void armTimer() {
        timerArmed_ = true;
        deadline_.expires_at(deadlineAt_);
        deadline_.async_wait([weak = weak_from_this()](beast::error_code ec) {
            std::shared_ptr<Connection> self = weak.lock();
            if (ec || !self) return;
            self->timerArmed_ = false;
            if (Clock::now() < self->deadlineAt_) return self->armTimer();
            self->timedOut_ = true;
            self->socket_.cancel(ec);
        });
    }
    Clock::duration transferTime(std::uint64_t bytes) const {
        const HttpLimits& limits = server_.limits_;
        return limits.transfer + std::chrono::milliseconds(bytes * 1000 / limits.leastBytesPerSecond);
    }
    std::string tooLarge() const {
        return "the body is larger than " + std::to_string(server_.limits_.body / (1024 * 1024)) + " MiB";
    }

    static constexpr std::size_t kKeptBufferBytes = 4096;
    static constexpr std::size_t kReadBytes = 4096;
    static constexpr std::size_t kBufferBytes = kMaxHeadBytes + kReadBytes;
    static constexpr std::size_t kBodyLineBytes = 8192;

    HttpServer& server_;
    Socket socket_;
    Timer deadline_;
    std::string peer_;
    Waiting& waiting_;  // its context's
    HttpRequest waitingRequest_;  // the one at the gate
    beast::flat_buffer buffer_{kBufferBytes};
    std::size_t headScanned_ = 0, headLineBreaks_ = 0;
    std::optional<RequestParser> parser_;
    std::string responseHead_;
    HttpRequest request_;
    HttpResponse answer_;
    Clock::time_point started_{};
    Clock::time_point deadlineAt_{};
    Clock::time_point bodyStarted_{};
    std::size_t bodyArrived_ = 0;  // of a chunked body, parsed so far
    std::atomic<Clock::rep> idleSince_{0};
    bool timerArmed_ = false;
    bool mayHaveMore_ = false;  // the last read of a head filled its space
    unsigned version_ = 11;
    bool busy_ = false;      // a request under way: from its whole head to its answer sent
    bool keepAlive_ = true;  // the request lets the connection stay open
    bool head_ = false;      // a HEAD request: the answer goes without its body
    bool lingering_ = false;
    bool timedOut_ = false;
};

void HttpServer::Waiting::ask() {
    // The context runs until the gate opens; its answer comes back on the context's thread.
    gate.ask([batch = std::move(gathering), work = asio::make_work_guard(context)](bool came) mutable {
        asio::post(work.get_executor(), [batch = std::move(batch), came, work = std::move(work)] {
            for (const std::shared_ptr<Connection>& connection : *batch) connection->passedGate(came);
        });
    });
    gathering.reset();
}

HttpServer::HttpServer(HttpHandlers handlers, HttpLimits limits)
    : handlers_(std::move(handlers)), limits_(limits), io_(std::make_unique<Io>(limits.workers, handlers_.gate)) {}

HttpServer::~HttpServer() {
    stop();
    io_->workers.join();
}

int HttpServer::bind(const std::string& host, int port) {
    try {
        const tcp::endpoint endpoint = *io_->resolver.resolve(host, std::to_string(port), tcp::resolver::passive).begin();
        io_->acceptor.open(endpoint.protocol());
        // Address reuse alone, no port sharing: a second server on the same port fails to
        // start instead of silently getting half of the uploads.
        io_->acceptor.set_option(tcp::acceptor::reuse_address(true));
        io_->acceptor.bind(endpoint);
        io_->acceptor.listen(asio::socket_base::max_listen_connections);
        return io_->acceptor.local_endpoint().port();
    } catch (const std::exception&) {
        beast::error_code ec;
        io_->acceptor.close(ec);
        return -1;
    }
}

bool HttpServer::run() {
    if (!io_->acceptor.is_open()) return false;
    running_ = true;
    std::function<void()> accept = [&] {
        const std::size_t index = io_->nextContext++ % io_->contexts.size();
        io_->acceptor.async_accept(io_->contexts[index]->get_executor(), [&, index](beast::error_code ec, Socket socket) {
            if (!io_->acceptor.is_open()) return;
            if (ec) {
                // Out of descriptors, most likely: make room, and try again in a moment rather than spin.
                const bool noDescriptors = ec == asio::error::no_descriptors || ec == asio::error::no_buffer_space;
                if (noDescriptors) closeIdleLongest();
                io_->acceptRetry.expires_after(std::chrono::milliseconds(noDescriptors ? 5 : 50));
                return io_->acceptRetry.async_wait([&](beast::error_code) { accept(); });
            }
            std::string peer = peerAddress(socket);
            if (admit(peer))
                std::make_shared<Connection>(*this, std::move(socket), std::move(peer), *io_->waiting[index])->start();
            accept();
        });
    };
    asio::post(io_->acceptor.get_executor(), [&] {
        if (stopping_) return io_->acceptor.close();
        accept();
    });
    // Each context on a thread of its own, the caller's left unpinned: threads started later
    // from it keep every CPU.
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < io_->contexts.size(); ++i)
        threads.emplace_back([this, i] {
            if (i < io_->cpus.size()) pinToCpu(io_->cpus[i]);
            io_->contexts[i]->run();
        });
    for (std::thread& thread : threads) thread.join();
    running_ = false;
    return true;
}

bool HttpServer::admit(const std::string& client) {
    std::lock_guard lock(io_->mutex);
    std::size_t& open = io_->connectionsByClient[client];
    if (open >= limits_.connectionsPerClient && client != limits_.trustedProxy) {
        if (open == 0) io_->connectionsByClient.erase(client);
        return false;
    }
    ++open;
    return true;
}

void HttpServer::release(const std::string& client) {
    std::lock_guard lock(io_->mutex);
    auto it = io_->connectionsByClient.find(client);
    if (it != io_->connectionsByClient.end() && --it->second == 0) io_->connectionsByClient.erase(it);
}

void HttpServer::closeIdleLongest() {
    constexpr std::size_t kClosedAtOnce = 16;
    std::vector<std::pair<Clock::rep, std::shared_ptr<Connection>>> idle;
    {
        std::lock_guard lock(io_->mutex);
        for (Connection* connection : io_->connections)
            if (Clock::rep since = connection->idleSince())
                if (std::shared_ptr<Connection> alive = connection->weak_from_this().lock())
                    idle.emplace_back(since, std::move(alive));
    }
    const std::size_t count = std::min(kClosedAtOnce, idle.size());
    std::partial_sort(idle.begin(), idle.begin() + static_cast<std::ptrdiff_t>(count), idle.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < count; ++i) idle[i].second->stopWhenIdle();
}

void HttpServer::stop() {
    if (stopping_.exchange(true)) return;
    // Once no connection can come any more, each context runs only while it has some.
    asio::post(io_->acceptor.get_executor(), [this] {
        beast::error_code ec;
        io_->acceptor.close(ec);
        io_->acceptRetry.cancel();
        io_->keepRunning.clear();
    });
    std::vector<std::shared_ptr<Connection>> open;
    {
        std::lock_guard lock(io_->mutex);
        for (Connection* connection : io_->connections)
            if (std::shared_ptr<Connection> alive = connection->weak_from_this().lock()) open.push_back(std::move(alive));
    }
    // Outside the lock: the last reference may go here, and a connection leaves the set as it goes.
    for (const std::shared_ptr<Connection>& connection : open) connection->stopWhenIdle();
}

}  // namespace server
