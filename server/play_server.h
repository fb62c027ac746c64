// The play-sharing server: uploads, the list of shared plays and the plays themselves, over
// HTTP, kept in a store (a directory of its own or a database that several servers share).
//
// The routes, each with what it answers, are the rows of PlayServer::kRoutes (play_server.cpp);
// the share link of an upload comes back in its Share-Link header.
//
// A play once uploaded belongs to the device that uploaded it: the first upload's answer
// carries an Edit-Token, which a later upload of that name must send (else 403). A route's
// row names the limit its requests count against per client address (429 with Retry-After).
// OPTIONS answers with Allow; other methods are 405 or 501.
//
// Plays, lists, previews and the pages' files carry an ETag (a request with If-None-Match of
// it gets 304) and come gzipped to clients that accept it, as do the pages; a play's file and
// a preview answer a Range of one part with 206 (byte_ranges.h). An upload queues the play's
// previews at once. With a public URL that has a path, every address in the pages starts
// with it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/body_cache.h"
#include "server/http_server.h"
#include "server/metrics.h"
#include "server/play_lengths.h"
#include "server/play_store.h"
#include "server/previews.h"
#include "server/sheet_files.h"
#include "server/rate_limit.h"
#include "server/request_log.h"
#include "server/web_app.h"

namespace server {

// What the browser side needs besides the plays.
struct Site {
    std::filesystem::path assets;    // the app's image assets; empty: none are served
    std::filesystem::path previews;  // the link previews; empty: none are made
    // The server's address as others reach it ("https://plays.example.org/"), for the share
    // links and the pages' previews; empty: the Host a client used, over http, when it is
    // one of allowedHosts, else links relative to the server.
    std::string publicUrl;
    std::vector<std::string> allowedHosts;  // "plays.example.org", "10.0.0.5:8080"
    std::size_t uploadsPerMinute = 60;      // from one client address; past it 429
    // Team lookups from one client address: a few at once, then so many a second; past it 429.
    double teamLookupBurst = 10;
    double teamLookupsPerSecond = 1;
    exporting::VideoTools* videoTools = nullptr;  // draws the previews; none: no previews are made
    PreviewOptions previewOptions;
    // The play sheet (PDF) of a play file, by its name and bytes; none: no sheets are served.
    std::function<std::optional<std::string>(const std::string& fileName, const std::string& bytes)> playSheet{};
    std::filesystem::path app;  // the app for browsers (build-web/app); empty: none at /app/
};

class PlayServer {
public:
    using LogSink = std::function<void(const std::string& line)>;
    // Serves the plays of store, which must outlive the server; every request's log line goes
    // to log, from any thread. The limits' deadlines apply; the body limit and the workers are
    // the server's own.
    explicit PlayServer(PlayStore& store, LogSink log = writeToStderr, Site site = {}, HttpLimits limits = {});
    PlayServer(const PlayServer&) = delete;
    PlayServer& operator=(const PlayServer&) = delete;

    // Binds the address; port 0 picks a free one. The bound port, or -1.
    int bind(const std::string& host, int port);
    // Serves until stop(). False when it could not serve.
    [[nodiscard]] bool run();
    [[nodiscard]] bool isRunning() const { return http_->isRunning(); }
    // Stops accepting; run() returns once the requests under way have been answered.
    void stop() { http_->stop(); }

private:
    struct Route;
    static const Route kRoutes[];
    // The route that answers a request; none for one no route takes.
    static const Route* routeOf(const HttpRequest& request);
    // The metrics' label of a decoded path: its route's, never the raw address.
    static std::string_view labelOf(std::string_view path);

    // Answers from memory, on an I/O thread; nothing when the store or the disk is needed.
    std::optional<HttpResponse> answerQuickly(const HttpRequest& request);
    // A GET of a play or the list, of a store that others change too, from what the store
    // holds while it is known to be still stored: once the store has heard of every change
    // made before the request came (PlayStore::afterChanges), the answer; none when the
    // store must be asked.
    CachedBodyPtr heldBody(const HttpRequest& request);
    std::optional<HttpResponse> answerFromHeld(const HttpRequest& request);
    HttpResponse answer(const HttpRequest& request);
    HttpResponse upload(const HttpRequest& request);
    HttpResponse list(const HttpRequest& request);
    HttpResponse play(const HttpRequest& request);
    HttpResponse listPage(const HttpRequest& request);
    // "0:42", the length of a listed play; empty when it cannot be read.
    std::string lengthOf(const ListedPlay& play);
    HttpResponse shared(const HttpRequest& request);
    HttpResponse preview(const std::string& id, const std::string& bytes, exporting::Format format,
                         const HttpRequest& request);
    HttpResponse notFound() const;
    HttpResponse playSheet(const std::string& id, const std::string& fileName, const std::string& bytes,
                           const HttpRequest& request);
    HttpResponse asset(const HttpRequest& request);
    HttpResponse metrics() const;
    HttpResponse health(const HttpRequest& request);
    // Answers a failed store call: 404, 400, 503 or 500; what failed goes to the log.
    HttpResponse storeFailed(StoreStatus status, const std::string& error);
    // The body of what read gives, with its ETag and gzip form, held in cache under key: for
    // a store that changes only through this server (an upload forgets what it changed). A
    // store that others change too answers with bodies of its own, checked against it.
    model::Result<CachedBodyPtr, StoreStatus> bodyOf(
        BodyCache& cache, const std::string& key, const std::function<model::Result<std::string, StoreStatus>()>& read);
    // "http://HOST/" of the public URL or the request's Host when it is an allowed one; "/"
    // (addresses relative to the server) when neither.
    std::string siteUrl(const HttpRequest& request) const;
    // The per-address limits a route's requests count against: team lookups only where a team
    // is asked for (?team=).
    enum class Limit { None, TeamLookups, Uploads };
    // 405, 501 or 429 for a request refused before anything else is done for it; limit is its
    // route's.
    std::optional<HttpResponse> refusal(const HttpRequest& request, Limit limit);
    // 429 when the request is one more than its limit lets through from its address.
    std::optional<HttpResponse> overLimit(Limit limit, const HttpRequest& request);
    void answered(const HttpRequest& request, const HttpResponse& response, std::chrono::steady_clock::duration took);

    PlayStore& store_;
    std::filesystem::path assetsDir_;
    std::string publicUrl_;
    std::string basePath_;  // the public URL's path, where the pages' addresses start
    std::vector<std::string> allowedHosts_;
    LogSink log_;
    RateLimit teamLookups_;
    RateLimit uploads_;
    std::unique_ptr<Previews> previews_;  // none without video tools or assets
    std::optional<SheetFiles> sheets_;    // none without a previews' folder
    decltype(Site::playSheet) playSheet_;
    WebApp app_;
    BodyCache plays_;  // by play file name
    BodyCache lists_;  // by the team PIN asked for
    BodyCache assets_;  // by file name
    PlayLengths lengths_;
    Metrics metrics_;
    std::unique_ptr<HttpServer> http_;
};

}  // namespace server
