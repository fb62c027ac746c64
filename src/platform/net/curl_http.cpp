#include "platform/net/curl_http.h"

#include <curl/curl.h>

#include <cerrno>
#include <cctype>
#include <cstdio>
#include <optional>

#include "platform/net/base64.h"
#include "storage/write_failure.h"

namespace platform {

namespace {

// A connection that cannot be made in this time fails; so does an answer that stalls (less
// than one byte a second for this long).
constexpr long kConnectTimeoutMs = 15000;
constexpr long kStallSeconds = 30;

using Kind = CurlHttp::Request::Kind;

// One request while it runs on its worker thread.
struct Transfer {
    engine::Runtime& runtime;
    const std::atomic<bool>& stopping;
    std::shared_ptr<const services::HttpListener> listener;
    Kind kind;
    curl_off_t maxBytes = 0;    // Download: the largest answer taken
    curl_off_t reported = 0;    // bytes at the last progress event
    std::string answer{};       // Get
    std::FILE* file = nullptr;  // Download
    std::vector<std::pair<std::string, std::string>> headers{};  // of the last answer
    curl_off_t written = 0;     // Download: bytes written into the file
    int writeError = 0;         // Download: errno of a failed write into the file

    void post(services::HttpEvent event) {
        runtime.post([listener = listener, event = std::move(event)] { (*listener)(event); });
    }
};

std::size_t appendToAnswer(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<Transfer*>(user)->answer.append(data, size * count);
    return size * count;
}

// An answer that runs past the limit stops the transfer (a short count fails it): the server
// may not say the length, or say less than it sends.
std::size_t writeToFile(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    t.written += curl_off_t(size * count);
    if (t.written > t.maxBytes) return 0;
    std::size_t done = std::fwrite(data, size, count, t.file);
    if (done < count) t.writeError = errno;
    return done * size;
}

std::string trimmed(std::string_view text) {
    std::size_t first = text.find_first_not_of(" \t\r\n"), last = text.find_last_not_of(" \t\r\n");
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first, last - first + 1));
}

// Header lines arrive one by one; a status line starts a new answer (after a redirect or a
// "100 Continue"), so only the last answer's headers are kept.
std::size_t keepHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& headers = static_cast<Transfer*>(user)->headers;
    std::string_view line(data, size * count);
    std::size_t colon = line.find(':');
    if (line.starts_with("HTTP/")) {
        headers.clear();
    } else if (colon != std::string_view::npos) {
        std::string name = trimmed(line.substr(0, colon));
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        headers.emplace_back(std::move(name), trimmed(line.substr(colon + 1)));
    }
    return size * count;
}

// One progress event each time more bytes went up (a post) or came down (a download).
int onProgress(void* user, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded) {
    auto& t = *static_cast<Transfer*>(user);
    if (t.stopping) return 1;  // aborts the transfer
    curl_off_t now = t.kind == Kind::Post ? uploaded : t.kind == Kind::Download ? downloaded : 0;
    if (now > t.reported) {
        t.reported = now;
        t.post({.phase = services::HttpEvent::Phase::Progress});
    }
    return 0;
}

services::HttpEvent failed(std::string why) { return {.phase = services::HttpEvent::Phase::Failed, .error = std::move(why)}; }

void configure(CURL* curl, const CurlHttp::Request& request, Transfer& t, char* error) {
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Every coding libcurl can decode (gzip among them): plays and lists come compressed.
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, request.kind == Kind::Download ? writeToFile : appendToAnswer);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, keepHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
    // A length announced above the limit fails at once, before a byte is written.
    if (request.kind == Kind::Download) curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, t.maxBytes);
    if (request.kind == Kind::Post) {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    }
}

// Runs the request to its end; the final event, or nothing when it was aborted.
std::optional<services::HttpEvent> perform(const CurlHttp::Request& request, Transfer& t) {
    if (request.kind == Kind::Download) {
        t.file = std::fopen(request.path.c_str(), "wb");
        if (!t.file) return failed(storage::writeFailure("create " + request.path, errno).error);
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        if (t.file) std::fclose(t.file);
        return failed("no HTTP client");
    }
    char error[CURL_ERROR_SIZE] = "";
    configure(curl, request, t, error);
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : request.headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    CURLcode result = curl_easy_perform(curl);
    curl_slist_free_all(headers);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    if (t.file && std::fclose(t.file) != 0 && !t.writeError) t.writeError = errno;

    if (t.stopping) return std::nullopt;
    if (t.writeError) return failed(storage::writeFailure("write " + request.path, t.writeError).error);
    if (result != CURLE_OK) return failed(*error ? error : curl_easy_strerror(result));
    return services::HttpEvent{
        .phase = services::HttpEvent::Phase::Ended, .status = int(status), .body = std::move(t.answer), .headers = std::move(t.headers)};
}

}  // namespace

CurlHttp::CurlHttp(engine::Runtime& runtime) : runtime_(runtime) { curl_global_init(CURL_GLOBAL_DEFAULT); }

CurlHttp::~CurlHttp() {
    stopping_ = true;
    for (Worker& w : workers_) w.thread.join();
    curl_global_cleanup();
}

void CurlHttp::get(const std::string& url, services::HttpListener listener) {
    start({.kind = Request::Kind::Get, .url = url, .listener = std::move(listener)});
}

void CurlHttp::post(const std::string& url, std::string body, const services::HttpHeaders& headers,
                    services::HttpListener listener) {
    start({.kind = Request::Kind::Post, .url = url, .body = std::move(body), .headers = headers, .listener = std::move(listener)});
}

void CurlHttp::download(const std::string& url, const std::string& path, std::size_t maxBytes,
                        services::HttpListener listener) {
    start({.kind = Request::Kind::Download,
           .url = url,
           .path = path,
           .maxBytes = maxBytes,
           .listener = std::move(listener)});
}

std::string CurlHttp::base64(std::string_view bytes) const { return encodeBase64(bytes); }

void CurlHttp::start(Request request) {
    joinFinishedWorkers();
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([this, request = std::move(request), done] {
        Transfer t{.runtime = runtime_,
                   .stopping = stopping_,
                   .listener = std::make_shared<const services::HttpListener>(request.listener),
                   .kind = request.kind,
                   .maxBytes = curl_off_t(request.maxBytes)};
        if (std::optional<services::HttpEvent> last = perform(request, t)) t.post(std::move(*last));
        *done = true;
    });
    workers_.push_back({std::move(thread), std::move(done)});
}

void CurlHttp::joinFinishedWorkers() {
    std::erase_if(workers_, [](Worker& w) {
        if (!*w.done) return false;
        w.thread.join();
        return true;
    });
}

}  // namespace platform
