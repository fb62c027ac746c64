// HTTP over libcurl: each request runs on a thread of its own and posts its events to the
// app's loop (engine::Runtime::post), where they are handled one after another.
#pragma once

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/runtime.h"
#include "services/http.h"

namespace platform {

class CurlHttp : public services::Http {
public:
    explicit CurlHttp(engine::Runtime& runtime);
    // Aborts the requests still running and waits for their threads; aborted requests post
    // no more events.
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    void get(const std::string& url, services::HttpListener listener) override;
    void post(const std::string& url, std::string body, const services::HttpHeaders& headers,
              services::HttpListener listener) override;
    void download(const std::string& url, const std::string& path, std::size_t maxBytes,
                  services::HttpListener listener) override;
    std::string base64(std::string_view bytes) const override;

    struct Request {
        enum class Kind { Get, Post, Download };
        Kind kind = Kind::Get;
        std::string url{};
        std::string body{};  // Post
        services::HttpHeaders headers{};  // Post
        std::string path{};  // Download
        std::size_t maxBytes = 0;  // Download: the largest answer taken
        services::HttpListener listener{};
    };

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    void start(Request request);
    void joinFinishedWorkers();

    engine::Runtime& runtime_;
    std::atomic<bool> stopping_{false};
    std::vector<Worker> workers_;  // touched on the loop's thread only
};

}  // namespace platform
