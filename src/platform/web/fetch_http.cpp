#include "platform/web/fetch_http.h"

#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/net/base64.h"
#include "storage/write_failure.h"

namespace web {

namespace {

constexpr double kConnectTimeoutMs = 15000;  // until the first bytes of the answer
constexpr double kStallMs = 30000;           // without a byte coming in, afterwards
constexpr double kCheckEveryMs = 1000;

enum class Kind { Get, Post, Download };

services::HttpEvent failed(std::string why) { return {.phase = services::HttpEvent::Phase::Failed, .error = std::move(why)}; }

std::string trimmed(std::string_view text) {
    std::size_t first = text.find_first_not_of(" \t\r\n"), last = text.find_last_not_of(" \t\r\n");
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first, last - first + 1));
}

// "Name: value" lines, names in lower case.
std::vector<std::pair<std::string, std::string>> headersOf(emscripten_fetch_t* fetch) {
    std::size_t size = emscripten_fetch_get_response_headers_length(fetch);
    std::string text(size + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, text.data(), text.size());
    text.resize(size);
    std::vector<std::pair<std::string, std::string>> headers;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line(text.data() + at, end - at);
        if (std::size_t colon = line.find(':'); colon != std::string_view::npos) {
            std::string name = trimmed(line.substr(0, colon));
            for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
            headers.emplace_back(std::move(name), trimmed(line.substr(colon + 1)));
        }
        at = end + 1;
    }
    return headers;
}

bool browserOnline() { return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }); }

// Closes a request. One still in flight is aborted first: emscripten_fetch_close alone frees
// the request while the browser's XMLHttpRequest goes on and would later write into it.
void closeFetch(emscripten_fetch_t* fetch) {
    constexpr unsigned short kDone = 4;
    if (fetch->readyState != kDone)
        EM_ASM({ var xhr = Fetch.xhrs[$0 - 1]; if (xhr) xhr.abort(); }, fetch->id);
    emscripten_fetch_close(fetch);
}

}  // namespace

struct FetchHttp::Request {
    FetchHttp* owner = nullptr;
    Kind kind = Kind::Get;
    std::string url, body, path;
    // A post's header lines, as names and values, and the list of them that the fetch reads
    // while it runs (pointers into headerText, ending in a null).
    std::vector<std::string> headerText;
    std::vector<const char*> headerList;
    std::size_t maxBytes = 0;
    services::HttpListener listener;
    emscripten_fetch_t* fetch = nullptr;
    long check = 0, abort = 0;  // the browser's interval and timeout that refer to it
    double lastActivity = 0;
    bool answering = false;  // the first bytes came
    unsigned long long received = 0;
};

namespace {

using Request = FetchHttp::Request;

Request* requestOf(emscripten_fetch_t* fetch) { return static_cast<Request*>(fetch->userData); }

// The file of a download, written whole once the answer is in.
std::optional<std::string> writeDownload(const Request& r, const char* data, std::size_t size) {
    std::FILE* file = std::fopen(r.path.c_str(), "wb");
    if (!file) return storage::writeFailure("create " + r.path, errno).error;
    bool ok = std::fwrite(data, 1, size, file) == size;
    int error = errno;
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) return storage::writeFailure("write " + r.path, error).error;
    return std::nullopt;
}

}  // namespace

FetchHttp::FetchHttp(engine::Runtime& runtime) : runtime_(runtime) {}

FetchHttp::~FetchHttp() {
    for (auto& r : running_) {
        emscripten_clear_interval(r->check);
        emscripten_clear_timeout(r->abort);
        closeFetch(r->fetch);
    }
}

void FetchHttp::get(const std::string& url, services::HttpListener listener) {
    auto r = std::make_unique<Request>();
    r->kind = Kind::Get;
    r->url = url;
    r->listener = std::move(listener);
    start(std::move(r), "GET");
}

void FetchHttp::post(const std::string& url, std::string body, const services::HttpHeaders& headers,
                     services::HttpListener listener) {
    auto r = std::make_unique<Request>();
    r->kind = Kind::Post;
    r->url = url;
    r->body = std::move(body);
    r->headerText = {"Content-Type", "application/x-www-form-urlencoded"};
    for (const auto& [name, value] : headers) {
        r->headerText.push_back(name);
        r->headerText.push_back(value);
    }
    for (const std::string& text : r->headerText) r->headerList.push_back(text.c_str());
    r->headerList.push_back(nullptr);
    r->listener = std::move(listener);
    start(std::move(r), "POST");
}

void FetchHttp::download(const std::string& url, const std::string& path, std::size_t maxBytes,
                         services::HttpListener listener) {
    auto r = std::make_unique<Request>();
    r->kind = Kind::Download;
    r->url = url;
    r->path = path;
    r->maxBytes = maxBytes;
    r->listener = std::move(listener);
    start(std::move(r), "GET");
}

std::string FetchHttp::base64(std::string_view bytes) const { return platform::encodeBase64(bytes); }

void FetchHttp::start(std::unique_ptr<Request> request, const char* method) {
    Request* r = request.get();
    r->owner = this;
    running_.push_back(std::move(request));
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, method);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.userData = r;
    if (r->kind == Kind::Post) {
        attr.requestData = r->body.data();
        attr.requestDataSize = r->body.size();
        attr.requestHeaders = r->headerList.data();
    }
    attr.onsuccess = [](emscripten_fetch_t* f) {
        Request* r = requestOf(f);
        if (r->kind == Kind::Download && f->numBytes > r->maxBytes)
            return r->owner->finish(r, failed("the answer is larger than " + std::to_string(r->maxBytes) + " bytes"));
        services::HttpEvent event{.phase = services::HttpEvent::Phase::Ended, .status = int(f->status), .headers = headersOf(f)};
        if (r->kind == Kind::Get) event.body.assign(f->data, std::size_t(f->numBytes));
        if (r->kind == Kind::Download)
            if (auto error = writeDownload(*r, f->data, std::size_t(f->numBytes))) return r->owner->finish(r, failed(*error));
        r->owner->finish(r, std::move(event));
    };
    // A status outside 2xx comes here too: that is an answer, not a failure.
    attr.onerror = [](emscripten_fetch_t* f) {
        Request* r = requestOf(f);
        if (f->status == 0)
            return r->owner->finish(r, failed(browserOnline() ? "no connection to " + r->url : "offline"));
        services::HttpEvent event{.phase = services::HttpEvent::Phase::Ended, .status = int(f->status), .headers = headersOf(f)};
        if (r->kind == Kind::Get) event.body.assign(f->data, std::size_t(f->numBytes));
        r->owner->finish(r, std::move(event));
    };
    attr.onprogress = [](emscripten_fetch_t* f) {
        Request* r = requestOf(f);
        unsigned long long now = f->dataOffset + f->numBytes;
        if (now <= r->received) return;
        r->received = now;
        r->answering = true;
        r->lastActivity = emscripten_get_now();
        if (r->kind == Kind::Download && (now > r->maxBytes || f->totalBytes > r->maxBytes)) {
            // Closed from its own callback is not allowed: on the next turn of the browser's loop.
            if (r->abort == 0)
                r->abort = emscripten_set_timeout(
                    [](void* user) {
                        auto* r = static_cast<Request*>(user);
                        r->owner->finish(r, failed("the answer is larger than " + std::to_string(r->maxBytes) + " bytes"));
                    },
                    0, r);
            return;
        }
        if (r->kind == Kind::Download)
            r->owner->runtime_.post([listener = r->listener] { listener({.phase = services::HttpEvent::Phase::Progress}); });
    };
    r->lastActivity = emscripten_get_now();
    // The browser shows no upload progress: a post gets the stall time from the start.
    r->check = emscripten_set_interval(
        [](void* user) {
            auto* r = static_cast<Request*>(user);
            double limit = r->answering || r->kind == Kind::Post ? kStallMs : kConnectTimeoutMs;
            if (emscripten_get_now() - r->lastActivity < limit) return;
            r->owner->finish(r, failed(r->answering ? "the answer stalled" : "no answer from " + r->url));
        },
        kCheckEveryMs, r);
    r->fetch = emscripten_fetch(&attr, r->url.c_str());
}

// The request's last event, posted to the app's loop; the request is closed and forgotten.
void FetchHttp::finish(Request* r, services::HttpEvent event) {
    auto it = std::find_if(running_.begin(), running_.end(), [r](const auto& p) { return p.get() == r; });
    if (it == running_.end()) return;  // already finished (a timeout and an answer at once)
    std::unique_ptr<Request> done = std::move(*it);
    running_.erase(it);
    emscripten_clear_interval(done->check);
    emscripten_clear_timeout(done->abort);
    closeFetch(done->fetch);
    runtime_.post([listener = std::move(done->listener), event = std::move(event)] { listener(event); });
}

}  // namespace web
