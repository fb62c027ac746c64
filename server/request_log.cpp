#include "server/request_log.h"

#include <cstdio>

namespace server {

namespace {

// The decoded path may hold any byte; escaping keeps each request on one printable line.
std::string printable(const std::string& text) {
    std::string out;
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

}  // namespace

std::string requestLogLine(const HttpRequest& request, const HttpResponse& response) {
    return printable(request.method) + " " + printable(request.path) + " " + std::to_string(response.status) +
           " in=" + declaredLength(request) + " out=" + std::to_string(response.bodySize());
}

void writeToStderr(const std::string& line) {
    std::string withBreak = line + "\n";
    std::fwrite(withBreak.data(), 1, withBreak.size(), stderr);
}

}  // namespace server
