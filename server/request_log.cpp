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

// Bodies are read and written as streams, so the sizes are the declared lengths.
std::string declaredLength(const httplib::Headers& headers) {
    auto length = headers.find("Content-Length");
    return length == headers.end() ? "0" : printable(length->second);
}

}  // namespace

std::string requestLogLine(const httplib::Request& request, const httplib::Response& response) {
    return printable(request.method) + " " + printable(request.path) + " " + std::to_string(response.status) +
           " in=" + declaredLength(request.headers) + " out=" + declaredLength(response.headers);
}

void writeToStderr(const std::string& line) {
    std::string withBreak = line + "\n";
    std::fwrite(withBreak.data(), 1, withBreak.size(), stderr);
}

}  // namespace server
