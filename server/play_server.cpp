#include "server/play_server.h"

#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>

#include "server/pages.h"
#include "server/play_list.h"
#include "server/play_summary.h"
#include "server/upload.h"
#include "server/web_files.h"
#include "storage/share_id.h"
#include "storage/play_name.h"

namespace server {

namespace {

// A worker stays with its connection while the client is idle (up to the 5 s keep-alive
// timeout) or sends slowly, so there are enough of them that a few hundred such clients do
// not hold up the rest.
constexpr std::size_t kWorkerThreads = 256;

// The body is sent as it is. Given with set_content, the library would compress it for any
// client that accepts Brotli, at Brotli's top quality: half a second for a list of 3,000
// plays, minutes for a large play.
void setBody(httplib::Response& response, std::string body, const char* contentType) {
    if (body.empty()) return response.set_content(body, contentType);  // a provider of 0 bytes never ends
    auto bytes = std::make_shared<const std::string>(std::move(body));
    response.set_content_provider(bytes->size(), contentType,
                                  [bytes](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                      // Asked for nothing past the end; refusing it ends the answer.
                                      if (offset >= bytes->size()) return false;
                                      return sink.write(bytes->data() + offset, std::min(length, bytes->size() - offset));
                                  });
}

void answer(httplib::Response& response, int status, const std::string& line) {
    response.status = status;
    setBody(response, line + "\n", "text/plain");
}

constexpr const char* kHtml = "text/html; charset=utf-8";

// Pages run only the server's own scripts and styles and load nothing from elsewhere; a
// name or description that got into the markup could run nothing.
constexpr const char* kContentSecurityPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; connect-src 'self'; "
    "base-uri 'none'; form-action 'self'; frame-ancestors 'none'";

void addSafetyHeaders(httplib::Response& response) {
    response.set_header("Content-Security-Policy", kContentSecurityPolicy);
    response.set_header("X-Content-Type-Options", "nosniff");
    // A list page's address may hold a team PIN: it is never passed on.
    response.set_header("Referrer-Policy", "no-referrer");
}

void notFound(httplib::Response& response) {
    response.status = 404;
    setBody(response, notFoundPage(), kHtml);
}

// How long a client waits before it asks again for a preview being made.
constexpr const char* kRetryAfterSeconds = "5";

// A team PIN as the list takes it: 4 letters or digits, else none.
std::string teamPinOf(const std::string& text) {
    bool pin = text.size() == 4 && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c));
    });
    return pin ? text : "";
}

// An asset's name: letters, digits, "_", "-" and "@", then ".png" or ".jpg"; no folders.
bool isAssetName(const std::string& name) {
    const bool image = name.ends_with(".png") || name.ends_with(".jpg");
    const std::string stem = image ? name.substr(0, name.size() - 4) : "";
    return !stem.empty() && std::all_of(stem.begin(), stem.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '@';
    });
}

std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(bytes).str();
}

}  // namespace

PlayServer::PlayServer(PlayStore& store, LogSink log, Site site)
    : store_(store), assetsDir_(std::move(site.assets)), publicUrl_(std::move(site.publicUrl)), log_(std::move(log)) {
    if (site.videoTools && !assetsDir_.empty() && !site.previews.empty())
        previews_ = std::make_unique<Previews>(site.previews, *site.videoTools, assetsDir_.string(), site.previewOptions,
                                               log_);
    // SO_REUSEADDR alone: the library's default adds SO_REUSEPORT, which would let a second
    // server take the same port and silently get half of the uploads.
    http_.set_socket_options([this](int socket) {
        int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listeningSocket_ = socket;
    });
    // Headers and body go out in separate writes; without this each answer can wait for the
    // client's delayed acknowledgement.
    http_.set_tcp_nodelay(true);
    http_.new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
    http_.set_payload_max_length(kMaxUploadBodyBytes);
    http_.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        logRequest(request, response);
    });
    // Read as a stream: a body read by the library itself would be refused past 8 KiB when it
    // is declared as a form, as most HTTP clients declare it.
    http_.Post("/hkupload.php", [this](const httplib::Request& request, httplib::Response& response,
                                       const httplib::ContentReader& reader) { upload(request, response, reader); });
    http_.Get("/hkdownload.php", [this](const httplib::Request& request, httplib::Response& response) {
        list(request, response);
    });
    // Any name, line breaks included, reaches play(), which refuses all but play file names.
    http_.Get(R"(/plays/hockey/([\s\S]*))", [this](const httplib::Request& request, httplib::Response& response) {
        play(request, response);
    });
    http_.Get("/healthz", [this](const httplib::Request&, httplib::Response& response) { health(response); });
    http_.Get("/", [this](const httplib::Request& request, httplib::Response& response) { listPage(request, response); });
    http_.Get(R"(/p/([\s\S]*))", [this](const httplib::Request& request, httplib::Response& response) {
        shared(request, response);
    });
    http_.Get(R"(/static/([\s\S]*))", [](const httplib::Request& request, httplib::Response& response) {
        std::optional<WebFile> file = webFile(request.matches[1].str());
        if (!file) return notFound(response);
        response.set_header("Cache-Control", "no-cache");
        setBody(response, std::string(file->bytes), file->contentType);
    });
    // Browsers ask for it on every page; there is none.
    http_.Get("/favicon.ico", [](const httplib::Request&, httplib::Response& response) { response.status = 204; });
    http_.Get(R"(/assets/([\s\S]*))", [this](const httplib::Request& request, httplib::Response& response) {
        asset(request, response);
    });
    http_.set_post_routing_handler([](const httplib::Request&, httplib::Response& response) {
        addSafetyHeaders(response);
    });
}

int PlayServer::bind(const std::string& host, int port) {
    int bound = port == 0 ? http_.bind_to_any_port(host) : (http_.bind_to_port(host, port) ? port : -1);
    // The library listens with a backlog of 5, so clients connecting at the same moment were
    // dropped and waited seconds to retry; listening again raises the backlog.
    if (bound > 0) ::listen(listeningSocket_, SOMAXCONN);
    return bound;
}

bool PlayServer::run() { return http_.listen_after_bind(); }

// The Host a client used stands in for a configured address when it is a plain host name or
// address with an optional port; else the links are relative to the server.
std::string PlayServer::siteUrl(const httplib::Request& request) const {
    if (!publicUrl_.empty()) return publicUrl_;
    const std::string host = request.get_header_value("Host");
    const bool plain = !host.empty() && host.size() <= 255 && std::all_of(host.begin(), host.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
    });
    return plain ? "http://" + host + "/" : "/";
}

void PlayServer::logRequest(const httplib::Request& request, const httplib::Response& response) {
    log_(requestLogLine(request, response));
}

void PlayServer::upload(const httplib::Request& request, httplib::Response& response,
                        const httplib::ContentReader& reader) {
    if (request.is_multipart_form_data()) {
        // Read to its end all the same, so that the connection can carry the next request.
        reader([](const httplib::MultipartFormData&) { return true; }, [](const char*, std::size_t) { return true; });
        return answer(response, 415, "multipart bodies are not accepted");
    }
    std::string body;
    bool received = reader([&body](const char* data, std::size_t length) {
        body.append(data, length);
        return true;
    });
    if (!received) {
        if (response.status == 413) return answer(response, 413, "upload is larger than 12 MiB");
        return answer(response, 400, "upload body could not be read");
    }
    UploadCheck check = checkUpload(body);
    if (!check.accepted()) return answer(response, check.status, check.reason);
    StoreResult<std::string> stored = store_.store(check.name, check.content);
    if (!stored.ok()) return storeFailed(stored.status, stored.error, response);
    // The body stays "OK" for every client; the link is an addition they may read.
    if (!stored.value.empty()) response.set_header("Share-Link", siteUrl(request) + "p/" + stored.value);
    answer(response, 200, "OK");
}

void PlayServer::list(const httplib::Request& request, httplib::Response& response) {
    StoreResult<std::vector<std::string>> names = store_.listed(request.get_param_value("team"));
    if (!names.ok()) return storeFailed(names.status, names.error, response);
    setBody(response, playListText(names.value), "text/plain");
}

void PlayServer::play(const httplib::Request& request, httplib::Response& response) {
    const std::string name = request.matches[1];
    if (!storage::isWellFormedPlayFileName(name)) return answer(response, 400, "not a play file name");
    StoreResult<std::string> bytes = store_.read(name);
    if (!bytes.ok()) return storeFailed(bytes.status, bytes.error, response);
    setBody(response, std::move(bytes.value), "application/json");
}

void PlayServer::listPage(const httplib::Request& request, httplib::Response& response) {
    ListQuery query{request.get_param_value("q"), teamPinOf(request.get_param_value("team"))};
    StoreResult<std::vector<ListedPlay>> plays = store_.listedWithIds(query.team);
    if (!plays.ok()) return storeFailed(plays.status, plays.error, response);
    response.set_header("Cache-Control", "no-store");
    setBody(response, server::listPage(std::move(plays.value), query), kHtml);
}

// /p/ID is the viewer, /p/ID.json the document, /p/ID.png (.gif, .mp4) a preview. The id is
// checked before anything is read.
void PlayServer::shared(const httplib::Request& request, httplib::Response& response) {
    const std::string path = request.matches[1];
    const std::size_t dot = path.find('.');
    const std::string id = path.substr(0, dot), kind = dot == std::string::npos ? "" : path.substr(dot + 1);
    const std::optional<exporting::Format> previewFormat = previewFormatOf(kind);
    if (!storage::isShareId(id) || (kind != "" && kind != "json" && !previewFormat)) return notFound(response);
    StoreResult<std::string> name = store_.nameOf(id);
    StoreResult<std::string> bytes = name.ok() ? store_.read(name.value) : name;
    if (bytes.status == StoreStatus::NotFound) return notFound(response);
    if (!bytes.ok()) return storeFailed(bytes.status, bytes.error, response);
    if (previewFormat) return preview(id, bytes.value, *previewFormat, response);
    response.set_header("Cache-Control", "no-cache");
    if (kind == "json") return setBody(response, std::move(bytes.value), "application/json");
    PlaySummary summary = summaryOf(name.value, bytes.value);
    setBody(response, viewerPage({id, summary.name, summary.description, siteUrl(request), previews_ != nullptr}), kHtml);
}

void PlayServer::preview(const std::string& id, const std::string& bytes, exporting::Format format,
                         httplib::Response& response) {
    if (!previews_) return notFound(response);
    Preview made = previews_->get(id, bytes, format);
    switch (made.state) {
        case Preview::State::Ready: {
            std::optional<std::string> file = readFile(made.file);
            if (!file) return answer(response, 500, "preview could not be read");
            // A re-upload changes it under the same address.
            response.set_header("Cache-Control", "public, max-age=60");
            return setBody(response, std::move(*file), contentTypeOf(format));
        }
        case Preview::State::Busy:
            response.set_header("Retry-After", kRetryAfterSeconds);
            return answer(response, 503, "the preview is being made; ask again shortly");
        case Preview::State::NoPreview: return notFound(response);
        case Preview::State::Failed: return answer(response, 500, "preview could not be made: " + made.error);
    }
}

void PlayServer::asset(const httplib::Request& request, httplib::Response& response) {
    const std::string name = request.matches[1];
    if (assetsDir_.empty() || !isAssetName(name)) return notFound(response);
    std::optional<std::string> bytes = readFile(assetsDir_ / name);
    if (!bytes) return notFound(response);
    response.set_header("Cache-Control", "public, max-age=3600");
    setBody(response, std::move(*bytes), name.ends_with(".png") ? "image/png" : "image/jpeg");
}

void PlayServer::health(httplib::Response& response) {
    StoreResult<bool> answers = store_.check();
    if (!answers.ok()) return storeFailed(StoreStatus::Unavailable, answers.error, response);
    response.set_header("Cache-Control", "no-store");
    answer(response, 200, "OK");
}

void PlayServer::storeFailed(StoreStatus status, const std::string& error, httplib::Response& response) {
    if (!error.empty()) log_("store: " + error);
    switch (status) {
        case StoreStatus::Ok:  // not a failure; never passed
        case StoreStatus::Failed: return answer(response, 500, "the store failed");
        case StoreStatus::NotFound: return answer(response, 404, "no such play");
        case StoreStatus::Refused: return answer(response, 400, "not a play file name");
        case StoreStatus::Unavailable:
            response.set_header("Retry-After", kRetryAfterSeconds);
            return answer(response, 503, "the store does not answer; try again shortly");
    }
}

}  // namespace server
