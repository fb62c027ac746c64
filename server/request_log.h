// One line per request: method, path and query (a team PIN masked), status, bytes received
// and sent, the client's address. Play content is never logged.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include "server/http_message.h"

namespace server {

std::string requestLogLine(const HttpRequest& request, const HttpResponse& response);

// Writes lines to a stream from a thread of its own, in the order they were given, each
// whole with its line break: a caller never waits for the stream (unless far more is
// waiting than the stream takes), and under load many lines go in one write. Every line
// given is written by the time the writer is destroyed.
class LineWriter {
public:
    explicit LineWriter(std::FILE* out);
    ~LineWriter();
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    void write(const std::string& line);

private:
    void writeUntilStopped();

    static constexpr std::size_t kMaxWaitingBytes = 1u << 20;
    static constexpr std::chrono::microseconds kGatherTime{500};

    std::FILE* out_;
    std::mutex mutex_;
    std::condition_variable wake_;  // lines are waiting, or the writer stops
    std::condition_variable room_;  // the waiting lines were taken
    std::string waiting_;
    bool idle_ = false;  // the thread waits for lines
    bool stopping_ = false;
    std::thread thread_;
};

// Writes a log line, with its line break, to stderr in one piece, through one LineWriter
// for the whole program.
void writeToStderr(const std::string& line);

}  // namespace server
