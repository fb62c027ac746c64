// What the app asks of the network: HTTP requests that run in the background and report on
// the app's loop, and Base64 encoding. The window and the driver supply it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace services {

// One event of a request, delivered on the app's loop. A request sends any number of
// Progress events, then exactly one Ended or Failed.
struct HttpEvent {
    enum class Phase { Progress, Ended, Failed };
    Phase phase = Phase::Progress;
    int status = 0;     // Ended: the HTTP status of the answer
    std::string body{};   // Ended: the answer's body (get only)
    std::string error{};  // Failed: why (no connection, no answer, the file could not be written)
    std::vector<std::pair<std::string, std::string>> headers{};  // Ended: the answer's headers, names in lower case

    // Ended with a 2xx status.
    [[nodiscard]] bool succeeded() const { return phase == Phase::Ended && status >= 200 && status < 300; }
    // The value of the answer's header of that name (in lower case); empty when it has none.
    std::string header(std::string_view name) const {
        for (const auto& [key, value] : headers)
            if (key == name) return value;
        return {};
    }
};

using HttpListener = std::function<void(const HttpEvent&)>;
// Header lines sent with a request beside those the client adds: name and value.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// The event of a request that could not be sent, where the app runs without a network.
inline HttpEvent noNetwork() { return {.phase = HttpEvent::Phase::Failed, .error = "no network"}; }

class Http {
public:
    virtual ~Http() = default;

    // GET with a text answer; no progress events.
    virtual void get(const std::string& url, HttpListener listener) = 0;
    // POST of `body` as it is, with the headers, with upload progress events.
    virtual void post(const std::string& url, std::string body, const HttpHeaders& headers, HttpListener listener) = 0;
    // GET whose answer is written into the file at `path` (created or emptied first), with
    // download progress events. An answer of more than maxBytes fails the request.
    virtual void download(const std::string& url, const std::string& path, std::size_t maxBytes,
                          HttpListener listener) = 0;

    // Standard Base64 with "=" padding and no line breaks.
    virtual std::string base64(std::string_view bytes) const = 0;
};

}  // namespace services
