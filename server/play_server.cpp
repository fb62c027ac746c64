#include "server/play_server.h"

#include <sys/socket.h>

#include <algorithm>
#include <memory>

#include "server/play_list.h"
#include "server/upload.h"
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

}  // namespace

PlayServer::PlayServer(std::filesystem::path dir, LogSink log) : store_(std::move(dir)), log_(std::move(log)) {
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
}

int PlayServer::bind(const std::string& host, int port) {
    int bound = port == 0 ? http_.bind_to_any_port(host) : (http_.bind_to_port(host, port) ? port : -1);
    // The library listens with a backlog of 5, so clients connecting at the same moment were
    // dropped and waited seconds to retry; listening again raises the backlog.
    if (bound > 0) ::listen(listeningSocket_, SOMAXCONN);
    return bound;
}

bool PlayServer::run() { return http_.listen_after_bind(); }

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
    if (!store_.store(check.name, check.content)) return answer(response, 500, "play could not be stored");
    answer(response, 200, "OK");
}

void PlayServer::list(const httplib::Request& request, httplib::Response& response) {
    setBody(response, playListText(store_.names(), request.get_param_value("team")), "text/plain");
}

void PlayServer::play(const httplib::Request& request, httplib::Response& response) {
    const std::string name = request.matches[1];
    if (!storage::isWellFormedPlayFileName(name)) return answer(response, 400, "not a play file name");
    std::optional<std::string> bytes = store_.read(name);
    if (!bytes) return answer(response, 404, "no such play");
    setBody(response, std::move(*bytes), "application/json");
}

}  // namespace server
