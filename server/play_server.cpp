#include "server/play_server.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <map>
#include <memory>
#include <set>

#include "server/byte_ranges.h"
#include "server/gzip.h"
#include "server/pages.h"
#include "server/play_list.h"
#include "server/play_summary.h"
#include "server/upload.h"
#include "server/web_files.h"
#include "storage/files.h"
#include "storage/play_name.h"
#include "storage/share_id.h"

namespace server {

namespace {

// Workers beyond those that may wait for previews being made, for the store's requests.
constexpr std::size_t kStoreWorkers = 32;
// Plays held in memory, their gzip forms included; the lists held besides.
constexpr std::size_t kPlayCacheBytes = 64u << 20;
constexpr std::size_t kListCacheBytes = 16u << 20;
constexpr std::size_t kAssetCacheBytes = 16u << 20;

constexpr const char* kHtml = "text/html; charset=utf-8";

// Pages run only the server's own scripts and styles and load nothing from elsewhere; a
// name or description that got into the markup could run nothing.
constexpr const char* kContentSecurityPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; media-src 'self'; connect-src 'self'; "
    "base-uri 'none'; form-action 'self'; frame-ancestors 'none'";

// Every answer is taken as the type it says, never sniffed for markup. The policies are for
// pages, where they take effect: plays and lists are not HTML, and answered by the thousand.
void addSafetyHeaders(HttpResponse& response) {
    response.setHeader("X-Content-Type-Options", "nosniff");
    if (!response.header("Content-Type").starts_with("text/html")) return;
    // A page with a policy of its own (the app's) keeps it.
    if (response.header("Content-Security-Policy").empty()) response.setHeader("Content-Security-Policy", kContentSecurityPolicy);
    // A list page's address may hold a team PIN: it is never passed on.
    response.setHeader("Referrer-Policy", "no-referrer");
}

HttpResponse withCacheControl(HttpResponse response, const char* cacheControl) {
    response.setHeader("Cache-Control", cacheControl);
    return response;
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

// The largest preview or asset sent; a file larger, or no regular file, is not read.
constexpr std::size_t kMaxServedFileBytes = std::size_t(256) << 20;

std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::string bytes;
    if (storage::readRegularFile(path.string(), kMaxServedFileBytes, bytes)) return std::nullopt;
    return bytes;
}

// "host" of "host:port" ("[::1]" of "[::1]:8080") with a port of digits; the text itself
// when it has no port.
std::string_view withoutPort(std::string_view host) {
    const std::size_t colon = host.rfind(':');
    if (colon == std::string_view::npos || (host.find(']') != std::string_view::npos && host.rfind(']') > colon)) return host;
    const std::string_view port = host.substr(colon + 1);
    const bool digits = !port.empty() && port.size() <= 5 &&
                        std::all_of(port.begin(), port.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    return digits ? host.substr(0, colon) : host;
}

constexpr const char* kAllowedMethods = "GET, HEAD, POST, OPTIONS";

// A lookup of a team's plays, as a walk through the PINs would make them.
bool asksForTeam(const HttpRequest& request) {
    const std::string team = request.param("team");
    return !team.empty() && team != storage::kNoTeamPin;
}

// 429 with the whole seconds to wait.
HttpResponse tooOften(const char* what, std::chrono::steady_clock::duration wait) {
    HttpResponse response = textResponse(429, std::string("too many ") + what + " from this address; try again shortly");
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(wait).count();
    response.setHeader("Retry-After", std::to_string(std::max<long long>(1, seconds)));
    return response;
}

bool isGet(const HttpRequest& request) { return request.method == "GET" || request.method == "HEAD"; }

// Whether an If-None-Match value names the ETag: one of its entries, weak or not, or "*".
bool matchesEtag(std::string_view ifNoneMatch, std::string_view etag) {
    while (!ifNoneMatch.empty()) {
        const std::size_t end = ifNoneMatch.find(',');
        std::string_view entry = ifNoneMatch.substr(0, end);
        while (!entry.empty() && entry.front() == ' ') entry.remove_prefix(1);
        while (!entry.empty() && entry.back() == ' ') entry.remove_suffix(1);
        if (entry.starts_with("W/")) entry.remove_prefix(2);
        if (entry == etag || entry == "*") return true;
        if (end == std::string_view::npos) break;
        ifNoneMatch.remove_prefix(end + 1);
    }
    return false;
}

// A play or a list. A phone may keep it and ask again with its ETag whether it changed
// (a play is replaced under the same name by a new upload): unchanged, it gets 304.
HttpResponse cachedAnswer(const CachedBody& body, const HttpRequest& request, const char* contentType,
                          const char* cacheControl = "no-cache") {
    HttpResponse response;
    // The gzip form is other bytes, so it has an ETag of its own. A part of a body is a part
    // of its plain bytes.
    const bool gzip = body.gzipped && acceptsGzip(request.header("Accept-Encoding")) && request.header("Range").empty();
    const std::string etag = gzip ? body.gzipEtag : body.etag;
    response.setHeader("ETag", etag);
    response.setHeader("Cache-Control", cacheControl);
    response.setHeader("Vary", "Accept-Encoding");
    if (matchesEtag(request.header("If-None-Match"), etag)) {
        response.status = 304;
        return response;
    }
    response.setHeader("Content-Type", contentType);
    if (gzip) response.setHeader("Content-Encoding", "gzip");
    response.body = gzip ? body.gzipped : body.bytes;
    return response;
}

// A play's file or a preview: as cachedAnswer, or a part of it when a Range asks for one.
HttpResponse mediaAnswer(const CachedBody& body, const HttpRequest& request, const char* contentType) {
    return rangedAnswer(request, cachedAnswer(body, request, contentType), body.etag);
}

// A page made for this request, gzipped for a client that takes it.
HttpResponse pageAnswer(const HttpRequest& request, int status, std::string html, const char* cacheControl) {
    HttpResponse response = withCacheControl(responseOf(status, std::move(html), kHtml), cacheControl);
    response.setHeader("Vary", "Accept-Encoding");
    if (!acceptsGzip(request.header("Accept-Encoding"))) return response;
    if (std::optional<std::string> packed = gzipped(*response.body); packed && packed->size() < response.bodySize()) {
        response.body = sharedBytes(std::move(*packed));
        response.setHeader("Content-Encoding", "gzip");
    }
    return response;
}

// The pages' own files, each with its ETag and gzip form, made once.
CachedBodyPtr webBodyOf(std::string_view name) {
    static const std::map<std::string_view, CachedBodyPtr> bodies = [] {
        std::map<std::string_view, CachedBodyPtr> made;
        for (const auto& [fileName, bytes] : embeddedWebFiles()) made.emplace(fileName, cachedBodyOf(std::string(bytes)));
        return made;
    }();
    auto found = bodies.find(name);
    return found == bodies.end() ? nullptr : found->second;
}

// A page number from the query: 1 when it is missing or not a number from 1 to 100,000.
int pageNumberOf(const std::string& text) {
    if (text.empty() || text.size() > 6 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 1;
    return std::clamp(std::stoi(text), 1, 100000);
}

// The lists of all teams but one are the same list: a team of no PIN's length lists no plays of its own.
std::string listKeyOf(const std::string& team) { return team.size() == storage::kNoTeamPin.size() ? team : ""; }

constexpr std::string_view kPlayPrefix = "/plays/hockey/";

// A part is cut from the plain bytes, so a Range asks for those whatever the client accepts.
bool playAsksGzip(const HttpRequest& request) {
    return acceptsGzip(request.header("Accept-Encoding")) && request.header("Range").empty();
}

// The metrics' label of a path no route names, so that the labels stay few.
constexpr std::string_view kOtherRoute = "other";

// The path of an address ("https://host/club/" gives "/club/"), where the pages' addresses
// start behind a proxy; "/" without one.
std::string basePathOf(const std::string& url) {
    const std::size_t scheme = url.find("://");
    const std::size_t path = scheme == std::string::npos ? std::string::npos : url.find('/', scheme + 3);
    if (path == std::string::npos) return "/";
    std::string base = url.substr(path);
    return base.ends_with('/') ? base : base + "/";
}

}  // namespace

PlayServer::PlayServer(PlayStore& store, LogSink log, Site site, HttpLimits limits)
    : store_(store),
      assetsDir_(std::move(site.assets)),
      publicUrl_(std::move(site.publicUrl)),
      basePath_(basePathOf(publicUrl_)),
      allowedHosts_(std::move(site.allowedHosts)),
      log_(std::move(log)),
      teamLookups_(site.teamLookupBurst, site.teamLookupsPerSecond),
      uploads_(static_cast<double>(site.uploadsPerMinute), static_cast<double>(site.uploadsPerMinute) / 60),
      playSheet_(std::move(site.playSheet)),
      app_(site.app),
      plays_(kPlayCacheBytes),
      lists_(kListCacheBytes),
      assets_(kAssetCacheBytes) {
    if (!site.previews.empty()) sheets_.emplace(site.previews);
    if (site.videoTools && !assetsDir_.empty() && !site.previews.empty())
        previews_ = std::make_unique<Previews>(site.previews, *site.videoTools, assetsDir_.string(), site.previewOptions,
                                               log_);
    limits.body = kMaxUploadBodyBytes;
    // Requests waiting for previews never take every worker.
    limits.workers = site.previewOptions.waiters + kStoreWorkers;
    http_ = std::make_unique<HttpServer>(
        HttpHandlers{[this](const HttpRequest& request) { return answerQuickly(request); },
                     // A GET of what the store holds waits until the store knows every change
                     // made before it came.
                     HttpHandlers::Gate{[this](const HttpRequest& request) { return heldBody(request) != nullptr; },
                                        [this](std::function<void(bool)> open) { store_.afterChanges(std::move(open)); },
                                        [this](const HttpRequest& request) { return answerFromHeld(request); }},
                     [this](const HttpRequest& request) {
                         HttpResponse response = answer(request);
                         addSafetyHeaders(response);
                         return response;
                     },
                     [this](const HttpRequest& request, const HttpResponse& response, std::chrono::steady_clock::duration took) {
                         answered(request, response, took);
                     }},
        limits);
}

int PlayServer::bind(const std::string& host, int port) { return http_->bind(host, port); }

bool PlayServer::run() { return http_->run(); }

std::optional<HttpResponse> PlayServer::refusal(const HttpRequest& request, Limit limit) {
    static const std::set<std::string, std::less<>> kNotAllowed{"PUT", "DELETE", "PATCH", "TRACE", "CONNECT"};
    const std::string& method = request.method;
    if (method == "OPTIONS" || kNotAllowed.contains(method)) {
        HttpResponse response = method == "OPTIONS" ? HttpResponse{204, {}, nullptr} : textResponse(405, "method not allowed");
        response.setHeader("Allow", kAllowedMethods);
        return response;
    }
    if (!isGet(request) && method != "POST") return textResponse(501, "method not implemented");
    return overLimit(limit, request);
}

std::optional<HttpResponse> PlayServer::overLimit(Limit limit, const HttpRequest& request) {
    const bool lookup = limit == Limit::TeamLookups;
    if (limit == Limit::None || (lookup && !asksForTeam(request))) return std::nullopt;
    const auto wait = (lookup ? teamLookups_ : uploads_).take(request.client);
    if (!wait.count()) return std::nullopt;
    if (lookup) metrics_.countRefusedLookup();
    else metrics_.countRefusedUpload();
    return tooOften(lookup ? "team lookups" : "uploads", wait);
}

// Every route: "GET" serves HEAD too. A request is first offered to its quick handler on the
// I/O thread; one it leaves unanswered (or a route without one) goes to its store handler on a
// worker. The metrics count a path under the label of the first row whose path it matches,
// whatever its method.
struct PlayServer::Route {
    using Quick = std::optional<HttpResponse> (*)(PlayServer&, const HttpRequest&);
    using Stored = HttpResponse (PlayServer::*)(const HttpRequest&);

    const char* method;
    std::string_view path;
    bool prefix;  // the path starts with it; else it is the path
    std::string_view label;
    Quick quick;
    Stored stored;
    Limit limit = Limit::None;  // what its requests count against, per client address

    bool matchesPath(std::string_view requested) const { return prefix ? requested.starts_with(path) : requested == path; }
    bool matches(const HttpRequest& request) const {
        const bool methodMatches = method == std::string_view("GET") ? isGet(request) : request.method == method;
        return methodMatches && matchesPath(request.path);
    }
};

const PlayServer::Route PlayServer::kRoutes[] = {
    // Body "image_file=" BASE64 "&image_filename=" NAME.
    {"POST", "/hkupload.php", false, "/hkupload.php", nullptr, &PlayServer::upload, Limit::Uploads},
    // Every listed play file name followed by "~" (?team=PIN adds that team's plays to those
    // without a team).
    {"GET", "/hkdownload.php", false, "/hkdownload.php",
     [](PlayServer& s, const HttpRequest& request) -> std::optional<HttpResponse> {
         // What this server holds of a store that others change too may be out of date.
         if (!s.store_.changesOnlyHere()) return std::nullopt;
         if (CachedBodyPtr body = s.lists_.find(listKeyOf(request.param("team"))))
             return cachedAnswer(*body, request, "text/plain");
         return std::nullopt;
     },
     &PlayServer::list, Limit::TeamLookups},
    // NAME: the play's bytes (NAME percent-encoded).
    {"GET", kPlayPrefix, true, "/plays/hockey/NAME",
     [](PlayServer& s, const HttpRequest& request) -> std::optional<HttpResponse> {
         const std::string name = request.path.substr(kPlayPrefix.size());
         if (!storage::isWellFormedPlayFileName(name)) return textResponse(400, "not a play file name");
         if (CachedBodyPtr body = s.store_.changesOnlyHere() ? s.plays_.find(name) : nullptr)
             return mediaAnswer(*body, request, "application/json");
         return std::nullopt;
     },
     &PlayServer::play},
    // 200 when the store answers, else 503.
    {"GET", "/healthz", false, "/healthz", nullptr, &PlayServer::health},
    // For browsers: the shared plays by playbook (?q=WORDS searches, ?team=PIN adds that
    // team's plays).
    {"GET", "/", false, "/", nullptr, &PlayServer::listPage, Limit::TeamLookups},
    // ID: the viewer of one play; ID.json its document; ID and the extension of a preview
    // format (exporting::kFormats) that preview (503 with Retry-After while it is being made);
    // ID.pdf its play sheet.
    {"GET", "/p/", true, "/p/ID", nullptr, &PlayServer::shared},
    // FILE: the pages' scripts and style sheet.
    {"GET", "/static/", true, "/static/FILE",
     [](PlayServer& s, const HttpRequest& request) -> std::optional<HttpResponse> {
         const std::string name = request.path.substr(8);
         std::optional<WebFile> file = webFile(name);
         return file ? cachedAnswer(*webBodyOf(name), request, file->contentType) : s.notFound();
     },
     nullptr},
    // FILE: the app's images (rink, player tiles).
    {"GET", "/assets/", true, "/assets/FILE", nullptr, &PlayServer::asset},
    // The app itself, for browsers (server/web_app.h); its files are counted with the other
    // addresses.
    {"GET", "/app", false, kOtherRoute,
     [](PlayServer& s, const HttpRequest&) -> std::optional<HttpResponse> {
         return HttpResponse{301, {{"Location", s.basePath_ + "app/"}}, nullptr};
     },
     nullptr},
    {"GET", "/app/", true, kOtherRoute,
     [](PlayServer& s, const HttpRequest& request) -> std::optional<HttpResponse> {
         const WebAppFile* file = s.app_.find(request.path);
         if (!file) return s.notFound();
         HttpResponse response = cachedAnswer(*file->body, request, file->contentType, file->cacheControl);
         response.setHeader("Content-Security-Policy", kWebAppContentSecurityPolicy);
         return response;
     },
     nullptr},
    {"GET", "/favicon.ico", false, "/favicon.ico",
     // Browsers ask for it on every page; there is none.
     [](PlayServer&, const HttpRequest&) -> std::optional<HttpResponse> { return HttpResponse{204, {}, nullptr}; },
     nullptr},
    // For an operator: counters in the Prometheus text format.
    {"GET", "/metrics", false, "/metrics",
     [](PlayServer& s, const HttpRequest&) -> std::optional<HttpResponse> { return s.metrics(); }, nullptr},
};

const PlayServer::Route* PlayServer::routeOf(const HttpRequest& request) {
    for (const Route& route : kRoutes)
        if (route.matches(request)) return &route;
    return nullptr;
}

std::string_view PlayServer::labelOf(std::string_view path) {
    for (const Route& route : kRoutes)
        if (route.matchesPath(path)) return route.label;
    return kOtherRoute;
}

std::optional<HttpResponse> PlayServer::answerQuickly(const HttpRequest& request) {
    const Route* route = routeOf(request);
    if (std::optional<HttpResponse> refused = refusal(request, route ? route->limit : Limit::None)) {
        addSafetyHeaders(*refused);
        return refused;
    }
    if (!route || !route->quick) return std::nullopt;
    std::optional<HttpResponse> response = route->quick(*this, request);
    if (response) addSafetyHeaders(*response);
    return response;
}

// A play or the list of a store that others change too, held while the store can tell without
// a look that it is still stored; none when the store must be asked.
CachedBodyPtr PlayServer::heldBody(const HttpRequest& request) {
    if (!isGet(request) || store_.changesOnlyHere()) return nullptr;
    if (request.path == "/hkdownload.php") return store_.heldList(listKeyOf(request.param("team")));
    if (!request.path.starts_with(kPlayPrefix)) return nullptr;
    return store_.heldPlay(request.path.substr(kPlayPrefix.size()), playAsksGzip(request));
}

std::optional<HttpResponse> PlayServer::answerFromHeld(const HttpRequest& request) {
    CachedBodyPtr body = heldBody(request);
    if (!body) return std::nullopt;
    HttpResponse response = request.path == "/hkdownload.php" ? cachedAnswer(*body, request, "text/plain")
                                                              : mediaAnswer(*body, request, "application/json");
    addSafetyHeaders(response);
    return response;
}

HttpResponse PlayServer::answer(const HttpRequest& request) {
    const Route* route = routeOf(request);
    if (!route || !route->stored) return notFound();  // answered quickly, or no route
    return (this->*route->stored)(request);
}

HttpResponse PlayServer::notFound() const { return responseOf(404, notFoundPage(basePath_), kHtml); }

// The Host a client used stands in for a configured address only when the operator named it:
// any other would let a client put an address of its choice into links that others follow.
std::string PlayServer::siteUrl(const HttpRequest& request) const {
    if (!publicUrl_.empty()) return publicUrl_;
    const std::string host = request.header("Host");
    // A name given without a port allows it on any port.
    const bool allowed = !host.empty() && std::any_of(allowedHosts_.begin(), allowedHosts_.end(), [&](const std::string& name) {
        return equalNoCase(name, host) || equalNoCase(name, withoutPort(host));
    });
    return allowed ? "http://" + host + "/" : "/";
}

void PlayServer::answered(const HttpRequest& request, const HttpResponse& response, std::chrono::steady_clock::duration took) {
    metrics_.countRequest(labelOf(request.path), response.status, std::chrono::duration<double>(took).count());
    log_(requestLogLine(request, response));
}

HttpResponse PlayServer::upload(const HttpRequest& request) {
    if (request.header("Content-Type").starts_with("multipart/form-data"))
        return textResponse(415, "multipart bodies are not accepted");
    model::Result<Upload, UploadRefusal> check = checkUpload(request.body);
    if (!check.ok()) return textResponse(statusOf(check.kind), check.error);
    const Upload& upload = check.value;
    model::Result<StoredPlay, StoreStatus> stored = store_.store(upload.name, upload.content, request.header("Edit-Token"));
    if (!stored.ok()) return storeFailed(stored.kind, stored.error);
    if (!stored.error.empty()) log_("store: " + stored.error);  // stored, but without an id or an owner
    plays_.forget(upload.name);
    lists_.forgetAll();
    // The body stays "OK" for every client; the link and the token are additions they may read.
    HttpResponse response = textResponse(200, "OK");
    if (!stored.value.shareId.empty()) response.setHeader("Share-Link", siteUrl(request) + "p/" + stored.value.shareId);
    if (!stored.value.editToken.empty()) response.setHeader("Edit-Token", stored.value.editToken);
    response.setHeader("Cache-Control", "no-store");
    // Made now, so that a link's preview is there when the link is shared.
    if (previews_ && !stored.value.shareId.empty()) previews_->prepare(stored.value.shareId, upload.content, request.client);
    return response;
}

HttpResponse PlayServer::list(const HttpRequest& request) {
    const std::string key = listKeyOf(request.param("team"));
    auto read = [&]() -> model::Result<std::string, StoreStatus> {
        model::Result<std::vector<std::string>, StoreStatus> names = store_.listed(key);
        if (!names.ok()) return {names.kind, names.error};
        return playListText(names.value);
    };
    model::Result<CachedBodyPtr, StoreStatus> body =
        store_.changesOnlyHere() ? bodyOf(lists_, key, read) : store_.servedList(key);
    if (!body.ok()) return storeFailed(body.kind, body.error);
    return cachedAnswer(*body.value, request, "text/plain");
}

HttpResponse PlayServer::play(const HttpRequest& request) {
    const std::string name = request.path.substr(kPlayPrefix.size());
    if (!storage::isWellFormedPlayFileName(name)) return textResponse(400, "not a play file name");
    model::Result<CachedBodyPtr, StoreStatus> body = store_.changesOnlyHere()
                                                         ? bodyOf(plays_, name, [&] { return store_.read(name); })
                                                         : store_.servedPlay(name, playAsksGzip(request));
    if (!body.ok()) return storeFailed(body.kind, body.error);
    return mediaAnswer(*body.value, request, "application/json");
}

model::Result<CachedBodyPtr, StoreStatus> PlayServer::bodyOf(
    BodyCache& cache, const std::string& key, const std::function<model::Result<std::string, StoreStatus>()>& read) {
    model::Result<std::string, StoreStatus> failed(StoreStatus::NotFound);
    CachedBodyPtr body = cache.get(key, [&]() -> std::optional<std::string> {
        model::Result<std::string, StoreStatus> got = read();
        if (got.ok()) return std::move(got.value);
        failed = std::move(got);
        return std::nullopt;
    });
    if (!body) return {failed.kind, failed.error};
    return body;
}

HttpResponse PlayServer::listPage(const HttpRequest& request) {
    ListQuery query{request.param("q"), teamPinOf(request.param("team"))};
    model::Result<std::vector<ListedPlay>, StoreStatus> plays = store_.listedWithIds(query.team);
    if (!plays.ok()) return storeFailed(plays.kind, plays.error);
    if (!plays.error.empty()) log_("store: " + plays.error);
    ListSite site{basePath_, pageNumberOf(request.param("page")), previews_ != nullptr,
                  [this](const ListedPlay& play) { return lengthOf(play); }};
    return pageAnswer(request, 200, server::listPage(std::move(plays.value), query, site), "no-store");
}

std::string PlayServer::lengthOf(const ListedPlay& play) {
    return lengths_.lengthOf(play, [&]() -> model::Result<std::string, StoreStatus> {
        model::Result<CachedBodyPtr, StoreStatus> body =
            bodyOf(plays_, play.fileName, [&] { return store_.read(play.fileName); });
        if (!body.ok()) return {body.kind, body.error};
        return std::string(*body.value->bytes);
    });
}

// /p/ID is the viewer, /p/ID.json the document, /p/ID with a preview format's extension a
// preview, /p/ID.pdf the play sheet. The id is checked before anything is read.
HttpResponse PlayServer::shared(const HttpRequest& request) {
    const std::string path = request.path.substr(3);
    const std::size_t dot = path.find('.');
    const std::string id = path.substr(0, dot), kind = dot == std::string::npos ? "" : path.substr(dot + 1);
    const std::optional<exporting::Format> previewFormat = previewFormatOf(kind);
    const bool sheet = kind == "pdf" && playSheet_;
    if (!storage::isShareId(id) || (kind != "" && kind != "json" && !previewFormat && !sheet)) return notFound();
    model::Result<std::string, StoreStatus> name = store_.nameOf(id);
    model::Result<CachedBodyPtr, StoreStatus> body =
        name.ok() ? bodyOf(plays_, name.value, [&] { return store_.read(name.value); })
                  : model::Result<CachedBodyPtr, StoreStatus>(name.kind, name.error);
    if (body.kind == StoreStatus::NotFound) return notFound();
    if (!body.ok()) return storeFailed(body.kind, body.error);
    const std::string& bytes = *body.value->bytes;
    if (previewFormat) return preview(id, bytes, *previewFormat, request);
    if (sheet) return playSheet(id, name.value, bytes, request);
    if (kind == "json") return mediaAnswer(*body.value, request, "application/json");
    PlaySummary summary = summaryOf(name.value, bytes);
    return pageAnswer(request, 200,
                      viewerPage({id, summary.name, summary.description, siteUrl(request), previews_ != nullptr,
                                  bool(playSheet_), summary.frames, basePath_}),
                      "no-cache");
}

HttpResponse PlayServer::preview(const std::string& id, const std::string& bytes, exporting::Format format,
                                 const HttpRequest& request) {
    if (!previews_) return notFound();
    Preview made = previews_->get(id, bytes, format, request.client);
    switch (made.state) {
        case Preview::State::Ready: {
            std::optional<std::string> file = readFile(made.file);
            if (!file) return textResponse(500, "preview could not be read");
            // A re-upload changes it under the same address: the file's name, which holds the
            // digest of the play's bytes, is its version.
            CachedBody body{sharedBytes(std::move(*file)), nullptr, "\"" + made.file.stem().string() + "\"", {}};
            return mediaAnswer(body, request, contentTypeOf(format));
        }
        case Preview::State::Busy: {
            HttpResponse busy = textResponse(503, "the preview is being made; ask again shortly");
            busy.setHeader("Retry-After", kRetryAfterSeconds);
            return busy;
        }
        case Preview::State::NoPreview: return notFound();
        case Preview::State::Failed: return textResponse(500, "preview could not be made: " + made.error);
    }
    return notFound();
}

// Drawn anew for each request, in a few milliseconds.
// Kept in the previews' folder when there is one, else drawn for each request.
HttpResponse PlayServer::playSheet(const std::string& id, const std::string& fileName, const std::string& bytes,
                                   const HttpRequest& request) {
    auto draw = [&] {
        std::optional<std::string> pdf = playSheet_(fileName, bytes);
        log_("play sheet " + id + ".pdf " + (pdf ? "drawn" : "failed"));
        return pdf;
    };
    const HttpResponse failed = textResponse(500, "the play sheet could not be made");
    if (!sheets_) {
        std::optional<std::string> pdf = draw();
        return pdf ? withCacheControl(responseOf(200, std::move(*pdf), "application/pdf"), "no-cache") : failed;
    }
    std::optional<SheetFile> sheet = sheets_->get(id, bytes, draw);
    if (!sheet) return failed;
    const CachedBody body{sharedBytes(std::move(sheet->bytes)), nullptr, "\"" + sheet->version + "\"", {}};
    return mediaAnswer(body, request, "application/pdf");
}

HttpResponse PlayServer::asset(const HttpRequest& request) {
    const std::string name = request.path.substr(8);
    if (assetsDir_.empty() || !isAssetName(name)) return notFound();
    CachedBodyPtr body = assets_.get(name, [&] { return readFile(assetsDir_ / name); });
    if (!body) return notFound();
    return cachedAnswer(*body, request, name.ends_with(".png") ? "image/png" : "image/jpeg");
}

HttpResponse PlayServer::metrics() const {
    return withCacheControl(responseOf(200, metrics_.text(http_->openConnections()), "text/plain; version=0.0.4"), "no-store");
}

HttpResponse PlayServer::health(const HttpRequest&) {
    model::Result<bool, StoreStatus> answers = store_.check();
    if (!answers.ok()) return storeFailed(StoreStatus::Unavailable, answers.error);
    return withCacheControl(textResponse(200, "OK"), "no-store");
}

HttpResponse PlayServer::storeFailed(StoreStatus status, const std::string& error) {
    if (!error.empty()) log_("store: " + error);
    if (status == StoreStatus::Failed || status == StoreStatus::Unavailable) metrics_.countStoreError();
    switch (status) {
        case StoreStatus::Ok:  // not a failure; never passed
        case StoreStatus::Failed: return textResponse(500, "the store failed");
        case StoreStatus::NotFound: return textResponse(404, "no such play");
        case StoreStatus::Refused: return textResponse(400, "not a play file name");
        case StoreStatus::Forbidden:
            return textResponse(403, "a play of this name was shared from another device; its Edit-Token is needed to replace it");
        case StoreStatus::Unavailable: {
            HttpResponse response = textResponse(503, "the store does not answer; try again shortly");
            response.setHeader("Retry-After", kRetryAfterSeconds);
            return response;
        }
    }
    return textResponse(500, "the store failed");
}

}  // namespace server
