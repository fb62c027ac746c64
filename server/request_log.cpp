#include "server/request_log.h"

#include <sched.h>
#include <unistd.h>

#include <cstdio>

namespace server {

namespace {

// The decoded path may hold any byte; escaping keeps each request on one printable line.
std::string printable(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        }
    }
    return out;
}

// The declared length of the request's body.
std::string declaredLength(const HttpRequest& request) {
    const std::string length = request.header("Content-Length");
    return length.empty() ? "0" : printable(length);
}

// The query with the value of every "team" parameter masked: a PIN never goes to the log.
std::string maskedQuery(std::string_view query) {
    std::string out;
    while (!query.empty()) {
        const std::size_t end = query.find('&');
        std::string_view field = query.substr(0, end);
        if (!out.empty()) out += '&';
        out += field.starts_with("team=") ? std::string("team=****") : std::string(field);
        if (end == std::string_view::npos) break;
        query.remove_prefix(end + 1);
    }
    return out;
}

// The writer may be started from an I/O thread kept on one CPU; it takes the program's CPUs,
// those of its main thread, so that it never waits for that busy one.
void runOnTheProgramsCpus() {
    cpu_set_t cpus;
    if (::sched_getaffinity(::getpid(), sizeof cpus, &cpus) == 0) ::sched_setaffinity(0, sizeof cpus, &cpus);
}

}  // namespace

std::string requestLogLine(const HttpRequest& request, const HttpResponse& response) {
    const std::string query = request.query.empty() ? "" : "?" + printable(maskedQuery(request.query));
    return printable(request.method) + " " + printable(request.path) + query + " " + std::to_string(response.status) +
           " in=" + declaredLength(request) + " out=" + std::to_string(response.bodySize()) +
           " client=" + (request.client.empty() ? "-" : printable(request.client));
}

LineWriter::LineWriter(std::FILE* out) : out_(out), thread_([this] { writeUntilStopped(); }) {}

LineWriter::~LineWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void LineWriter::write(const std::string& line) {
    std::unique_lock lock(mutex_);
    room_.wait(lock, [&] { return waiting_.size() < kMaxWaitingBytes; });
    waiting_ += line;
    waiting_ += '\n';
    if (idle_) wake_.notify_one();
}

void LineWriter::writeUntilStopped() {
    runOnTheProgramsCpus();
    std::string taken;
    std::unique_lock lock(mutex_);
    for (;;) {
        idle_ = true;
        wake_.wait(lock, [&] { return stopping_ || !waiting_.empty(); });
        idle_ = false;
        if (waiting_.empty()) return;
        if (!stopping_) {
            // The lines of a moment go in one write, and the thread is woken once for them.
            lock.unlock();
            std::this_thread::sleep_for(kGatherTime);
            lock.lock();
        }
        taken.swap(waiting_);
        lock.unlock();
        room_.notify_all();
        std::fwrite(taken.data(), 1, taken.size(), out_);
        std::fflush(out_);
        taken.clear();
        lock.lock();
    }
}

void writeToStderr(const std::string& line) {
    static LineWriter writer(stderr);
    writer.write(line);
}

}  // namespace server
