// One line per request: method, path, status, bytes received and sent. Play content is
// never logged.
#pragma once

#include <httplib.h>

#include <string>

namespace server {

std::string requestLogLine(const httplib::Request& request, const httplib::Response& response);
// Writes a log line, with its line break, to stderr in one piece.
void writeToStderr(const std::string& line);

}  // namespace server
