// HTTP in the browser, through emscripten_fetch (the browser's own requests: same origin,
// gzip decoded by the browser). Events are posted to the app's loop as the curl side does,
// with its limits: a connection that brings nothing in 15 s fails, so does an answer that
// stalls for 30 s, and a download past its byte limit.
#pragma once

#include <memory>
#include <vector>

#include "engine/runtime.h"
#include "services/http.h"

namespace web {

class FetchHttp : public services::Http {
public:
    explicit FetchHttp(engine::Runtime& runtime);
    // Aborts the requests still running; they post no more events.
    ~FetchHttp() override;
    FetchHttp(const FetchHttp&) = delete;
    FetchHttp& operator=(const FetchHttp&) = delete;

    void get(const std::string& url, services::HttpListener listener) override;
    void post(const std::string& url, std::string body, const services::HttpHeaders& headers,
              services::HttpListener listener) override;
    void download(const std::string& url, const std::string& path, std::size_t maxBytes,
                  services::HttpListener listener) override;
    std::string base64(std::string_view bytes) const override;

    struct Request;

private:
    void start(std::unique_ptr<Request> request, const char* method);
    void finish(Request* request, services::HttpEvent event);

    engine::Runtime& runtime_;
    std::vector<std::unique_ptr<Request>> running_;
};

}  // namespace web
