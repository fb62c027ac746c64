// The HTTP library's server with each connection read through a stream of our own: the head
// of every request is read and judged (request_head.h) before the library parses it, so a
// head past the limits is refused while it is still coming, a head of doubtful framing is
// refused before its body is read, and the library never sees a Range header.
#pragma once

#include <httplib.h>

#include <functional>
#include <string>

#include "server/request_head.h"

namespace server {

class GuardedHttpServer : public httplib::Server {
public:
    using Logger = std::function<void(const httplib::Request&, const httplib::Response&)>;
    // Refused heads never reach the library's logger; they are logged here.
    explicit GuardedHttpServer(Logger logRefusal) : logRefusal_(std::move(logRefusal)) {}

private:
    bool process_and_close_socket(socket_t socket) override;
    void refuse(httplib::Stream& stream, const HeadRefusal& refusal, const std::string& requestLine);

    Logger logRefusal_;
};

}  // namespace server
