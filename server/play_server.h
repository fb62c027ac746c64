// The play-sharing server: uploads, the list of shared plays and the plays themselves, over
// HTTP, stored in one directory.
//
//   POST /hkupload.php          body "image_file=" BASE64 "&image_filename=" NAME
//   GET  /hkdownload.php        every listed play file name followed by "~" (?team=PIN adds
//                               that team's plays to those without a team)
//   GET  /plays/hockey/NAME     the play's bytes (NAME percent-encoded)
//
// and for browsers (the share link of an upload comes back in its Share-Link header):
//
//   GET  /                      the shared plays by playbook (?q=WORDS searches, ?team=PIN adds
//                               that team's plays)
//   GET  /p/ID                  the viewer of one play; /p/ID.json its document
//   GET  /static/FILE           the pages' scripts and style sheet
//   GET  /assets/FILE           the app's images (rink, player tiles)
//
// Range is not supported: every answer carries its whole body, with status 200.
#pragma once

#include <httplib.h>

#include <filesystem>
#include <functional>
#include <string>

#include "server/guarded_http_server.h"
#include "server/play_store.h"
#include "server/request_log.h"
#include "server/share_ids.h"

namespace server {

// Where the browser side keeps and finds its files.
struct SiteDirs {
    std::filesystem::path shares;  // the share ids; empty: sharesDirBeside(the plays' directory)
    std::filesystem::path assets;  // the app's image assets; empty: none are served
};

// "DIR.shares" beside the plays' directory DIR.
std::filesystem::path sharesDirBeside(const std::filesystem::path& dir);

class PlayServer {
public:
    using LogSink = std::function<void(const std::string& line)>;
    // Serves the plays stored in dir; every request's log line goes to log, from any thread.
    explicit PlayServer(std::filesystem::path dir, LogSink log = writeToStderr, SiteDirs site = {});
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
    void asset(const httplib::Request& request, httplib::Response& response);
    void logRequest(const httplib::Request& request, const httplib::Response& response);

    PlayStore store_;
    ShareIds shareIds_;
    std::filesystem::path assetsDir_;
    LogSink log_;
    int listeningSocket_ = -1;
    GuardedHttpServer http_{[this](const httplib::Request& request, const httplib::Response& response) {
        logRequest(request, response);
    }};
};

}  // namespace server
