// An Http that hands every request on to another, keeping a record of the requests sent and
// a count of those that have not yet delivered their last event. The driver's `requests`
// dump key and its `net` command read them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "services/http.h"

namespace platform {

struct SentRequest {
    std::string method;
    std::string url;
    std::size_t bytes = 0;  // the body's length
};

class RecordingHttp : public services::Http {
public:
    explicit RecordingHttp(services::Http& http) : http_(http) {}

    void get(const std::string& url, services::HttpListener listener) override;
    void post(const std::string& url, std::string body, const services::HttpHeaders& headers,
              services::HttpListener listener) override;
    void download(const std::string& url, const std::string& path, std::size_t maxBytes,
                  services::HttpListener listener) override;
    std::string base64(std::string_view bytes) const override { return http_.base64(bytes); }

    const std::vector<SentRequest>& requests() const { return requests_; }
    // Requests whose Ended or Failed event has not yet been handled on the loop.
    int inFlight() const { return inFlight_; }

private:
    services::HttpListener counted(services::HttpListener listener);

    services::Http& http_;
    std::vector<SentRequest> requests_;
    int inFlight_ = 0;
};

}  // namespace platform
