// One line per request: method, path, status, bytes received and sent. Play content is
// never logged.
#pragma once

#include <string>

#include "server/http_message.h"

namespace server {

std::string requestLogLine(const HttpRequest& request, const HttpResponse& response);
// Writes a log line, with its line break, to stderr in one piece.
void writeToStderr(const std::string& line);

}  // namespace server
