// The play-sharing server: uploads, the list of shared plays and the plays themselves, over
// HTTP, kept in a store (a directory of its own or a database that several servers share).
//
//   POST /hkupload.php          body "image_file=" BASE64 "&image_filename=" NAME
//   GET  /hkdownload.php        every listed play file name followed by "~" (?team=PIN adds
//                               that team's plays to those without a team)
//   GET  /plays/hockey/NAME     the play's bytes (NAME percent-encoded)
//   GET  /healthz               200 when the store answers, else 503
//
// and for browsers (the share link of an upload comes back in its Share-Link header):
//
//   GET  /                      the shared plays by playbook (?q=WORDS searches, ?team=PIN adds
//                               that team's plays)
//   GET  /p/ID                  the viewer of one play; /p/ID.json its document; /p/ID.png,
//                               /p/ID.gif and /p/ID.mp4 its previews (503 with Retry-After
//                               while one is being made)
//   GET  /static/FILE           the pages' scripts and style sheet
//   GET  /assets/FILE           the app's images (rink, player tiles)
//
// Range is not supported: every answer carries its whole body, with status 200.
#pragma once

#include <httplib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "server/guarded_http_server.h"
#include "server/play_store.h"
#include "server/previews.h"
#include "server/request_log.h"

namespace server {

// What the browser side needs besides the plays.
struct Site {
    std::filesystem::path assets;    // the app's image assets; empty: none are served
    std::filesystem::path previews;  // the link previews; empty: none are made
    // The server's address as others reach it ("https://plays.example.org/"), for the share
    // links and the pages' previews; empty: the Host a client used, over http.
    std::string publicUrl;
    exporting::VideoTools* videoTools = nullptr;  // draws the previews; none: no previews are made
    PreviewOptions previewOptions;
};

class PlayServer {
public:
    using LogSink = std::function<void(const std::string& line)>;
    // Serves the plays of store, which must outlive the server; every request's log line goes
    // to log, from any thread.
    explicit PlayServer(PlayStore& store, LogSink log = writeToStderr, Site site = {});
    PlayServer(const PlayServer&) = delete;
    PlayServer& operator=(const PlayServer&) = delete;

    // Binds the address; port 0 picks a free one. The bound port, or -1.
    int bind(const std::string& host, int port);
    // Serves until stop(), on a pool of worker threads. False when it could not serve.
    bool run();
    bool isRunning() const { return http_.is_running(); }
    void stop() { http_.stop(); }

private:
    void upload(const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& reader);
    void list(const httplib::Request& request, httplib::Response& response);
    void play(const httplib::Request& request, httplib::Response& response);
    void listPage(const httplib::Request& request, httplib::Response& response);
    void shared(const httplib::Request& request, httplib::Response& response);
    void preview(const std::string& id, const std::string& bytes, exporting::Format format,
                 httplib::Response& response);
    void asset(const httplib::Request& request, httplib::Response& response);
    void health(httplib::Response& response);
    // Answers a failed store call: 404, 400, 503 or 500; what failed goes to the log.
    void storeFailed(StoreStatus status, const std::string& error, httplib::Response& response);
    // The server's address for others, ending in "/".
    std::string siteUrl(const httplib::Request& request) const;
    void logRequest(const httplib::Request& request, const httplib::Response& response);

    PlayStore& store_;
    std::filesystem::path assetsDir_;
    std::string publicUrl_;
    LogSink log_;
    std::unique_ptr<Previews> previews_;  // none without video tools or assets
    int listeningSocket_ = -1;
    GuardedHttpServer http_{[this](const httplib::Request& request, const httplib::Response& response) {
        logRequest(request, response);
    }};
};

}  // namespace server
