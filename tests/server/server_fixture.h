// A real play-sharing server on a free loopback port, storing into a fresh directory or a fresh
// PostgreSQL database (the test's parameter), and the helpers to talk to it as a client would.
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "server/directory_store.h"
#include "server/play_server.h"
#include "server/postgres_store.h"
#include "storage/play_name.h"
#include "support/temp_dir.h"
#include "test_database.h"

namespace server_testing {

using testing_support::TempDir;

// Standard Base64 with padding and no line breaks, as the app sends it.
inline std::string base64(const std::string& bytes) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t group = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 2]);
        text += alphabet[group >> 18 & 63];
        text += alphabet[group >> 12 & 63];
        text += i + 1 < bytes.size() ? alphabet[group >> 6 & 63] : '=';
        text += i + 2 < bytes.size() ? alphabet[group & 63] : '=';
    }
    return text;
}

inline std::string uploadBody(const std::string& content, const std::string& name) {
    return "image_file=" + base64(content) + "&image_filename=" + name;
}

// A small play document whose bytes differ by tag.
inline std::string playJson(const std::string& tag, std::size_t frames = 1) {
    std::string players;
    for (std::size_t i = 0; i < frames * 210; ++i) {
        if (i) players += ',';
        players += std::to_string(i % 97);
    }
    return R"({"name":")" + tag + R"(","description":"x+y/z=","players":[)" + players + "]}";
}

// The path of a play as the app requests it: spaces as "%20".
inline std::string playPath(const std::string& name) {
    std::string path = "/plays/hockey/";
    for (char c : name) path += c == ' ' ? std::string("%20") : std::string(1, c);
    return path;
}

inline std::vector<std::string> filesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A raw TCP connection to the server, for requests no well-behaved client would send; from
// another loopback address (127.0.0.2, ...) it stands for another client.
class RawConnection {
public:
    explicit RawConnection(int port, int timeoutSeconds = 60, const char* from = nullptr)
        : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        if (from) {
            sockaddr_in source{};
            source.sin_family = AF_INET;
            ::inet_pton(AF_INET, from, &source.sin_addr);
            ::bind(fd_, reinterpret_cast<sockaddr*>(&source), sizeof source);
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        timeval timeout{timeoutSeconds, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    }
    ~RawConnection() {
        if (fd_ >= 0) ::close(fd_);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return connected_; }
    bool send(std::string_view bytes) {
        while (!bytes.empty()) {
            ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }
    // Whether an answer has begun to come.
    bool hasAnswer() const {
        pollfd entry{fd_, POLLIN, 0};
        return ::poll(&entry, 1, 0) > 0;
    }
    // No more bytes from this side; the server sees the end of the body early.
    void finishSending() { ::shutdown(fd_, SHUT_WR); }
    // The first line of the answer; empty when none came within the timeout.
    std::string receiveStatusLine() {
        std::string bytes;
        char buffer[4096];
        ssize_t n;
        while (bytes.find("\r\n") == std::string::npos && (n = ::recv(fd_, buffer, sizeof buffer, 0)) > 0)
            bytes.append(buffer, static_cast<std::size_t>(n));
        return bytes.substr(0, bytes.find("\r\n"));
    }
    // Everything the server sends until it closes the connection or the timeout passes.
    std::string receiveAll() {
        std::string bytes;
        char buffer[4096];
        for (ssize_t n; (n = ::recv(fd_, buffer, sizeof buffer, 0)) > 0;) bytes.append(buffer, static_cast<std::size_t>(n));
        return bytes;
    }

    // Whether the server closed the connection: a read that ends at once, not waits.
    bool closedByServer() {
        pollfd entry{fd_, POLLIN, 0};
        if (::poll(&entry, 1, 2000) != 1) return false;
        char byte;
        return ::recv(fd_, &byte, 1, MSG_DONTWAIT) <= 0;
    }

private:
    int fd_;
    bool connected_ = false;
};

// One request on a connection of its own from the client address `from`; the whole answer.
inline std::string answerFrom(int port, const char* from, const std::string& request) {
    RawConnection connection(port, 10, from);
    if (!connection.connected() || !connection.send(request)) return {};
    return connection.receiveAll();
}

// A GET of the path with "Connection: close" and the headers (whole lines).
inline std::string getRequest(const std::string& path, const std::string& headers = "") {
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + headers + "\r\n";
}

// The status of a whole answer ("HTTP/1.1 200 OK" gives 200); 0 when there is none.
inline int statusOf(const std::string& answer) {
    return answer.starts_with("HTTP/1.") && answer.size() > 12 ? std::atoi(answer.c_str() + 9) : 0;
}

// The value of a header of a whole answer; empty when it has none.
inline std::string headerOf(const std::string& answer, const std::string& name) {
    const std::string head = answer.substr(0, answer.find("\r\n\r\n"));
    std::string lower = head;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string key = "\r\n" + name + ": ";
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::size_t at = lower.find(key);
    if (at == std::string::npos) return {};
    const std::size_t start = at + key.size();
    return head.substr(start, head.find("\r\n", start) - start);
}

// The memory the process holds now (VmRSS of /proc/self/status), in KiB.
inline long residentKib() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:")) return std::atol(line.c_str() + 6);
    return 0;
}

enum class StoreKind { Directory, Postgres };

// Each case of a server test runs once on each store:
//   INSTANTIATE_TEST_SUITE_P(, UploadTest, everyStore(), storeName);
inline auto everyStore() { return ::testing::Values(StoreKind::Directory, StoreKind::Postgres); }
inline std::string storeName(const ::testing::TestParamInfo<StoreKind>& info) {
    return info.param == StoreKind::Directory ? "Directory" : "Postgres";
}

inline void PrintTo(StoreKind kind, std::ostream* out) { *out << (kind == StoreKind::Directory ? "Directory" : "Postgres"); }

class ServerTest : public ::testing::TestWithParam<StoreKind> {
protected:
    // A server with the site's options and the limits' deadlines; the shares and previews go
    // into folders of the test's.
    explicit ServerTest(server::Site site = {}, server::HttpLimits limits = {})
        : store{makeStore()},
          server{*store,
                 [this](const std::string& line) {
                     std::lock_guard lock(logMutex);
                     log.push_back(line);
                 },
                 inTestFolders(std::move(site)), limits} {
        port = server.bind("127.0.0.1", 0);
        if (port <= 0) {
            ADD_FAILURE() << "no free loopback port";
            return;
        }
        thread = std::thread([this] { EXPECT_TRUE(server.run()); });
        while (!server.isRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ServerTest() override { stopServer(); }

    // Returns once every request has been answered and logged.
    void stopServer() {
        if (!thread.joinable()) return;
        server.stop();
        thread.join();
    }

    // Generous timeouts: multi-megabyte bodies are slow under the sanitizers.
    httplib::Client client() const {
        httplib::Client c("127.0.0.1", port);
        c.set_read_timeout(60);
        c.set_write_timeout(60);
        return c;
    }

    // A client with short timeouts: an answer later than that counts as none. A client held
    // up behind other connections waits far longer; an upload's fsync on a busy disk can take
    // a second.
    httplib::Client impatientClient(int seconds = 5) const {
        httplib::Client c = client();
        c.set_connection_timeout(seconds);
        c.set_read_timeout(seconds);
        c.set_write_timeout(seconds);
        return c;
    }

    // A normal client's list, upload and download each answered within the seconds, which
    // must be fewer than any deadline that would free a server held up by other clients.
    void expectNormalClientServed(const std::string& tag, int seconds = 5) {
        httplib::Client c = impatientClient(seconds);
        const std::string name = storage::playFileName("Normal " + tag, "0000", 1);
        const std::string play = playJson(tag);
        auto start = std::chrono::steady_clock::now();
        auto uploaded = c.Post("/hkupload.php", uploadBody(play, name), "application/x-www-form-urlencoded");
        ASSERT_TRUE(uploaded) << tag << ": upload got no answer";
        EXPECT_EQ(uploaded->status, 200) << tag;
        auto listed = c.Get("/hkdownload.php");
        ASSERT_TRUE(listed) << tag << ": list got no answer";
        EXPECT_NE(listed->body.find(name + "~"), std::string::npos) << tag;
        auto downloaded = c.Get(playPath(name));
        ASSERT_TRUE(downloaded) << tag << ": download got no answer";
        EXPECT_EQ(downloaded->body, play) << tag;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2 * seconds)) << tag;
    }

    httplib::Result upload(const std::string& content, const std::string& name) const {
        return client().Post("/hkupload.php", uploadBody(content, name), "application/x-www-form-urlencoded");
    }
    // An upload that sends the edit token (none when empty).
    httplib::Result upload(const std::string& content, const std::string& name, const std::string& editToken) const {
        httplib::Headers headers;
        if (!editToken.empty()) headers.emplace("Edit-Token", editToken);
        return client().Post("/hkupload.php", headers, uploadBody(content, name), "application/x-www-form-urlencoded");
    }
    httplib::Result download(const std::string& name) const { return client().Get(playPath(name)); }
    std::string list(const std::string& query = "") const {
        auto result = client().Get("/hkdownload.php" + query);
        EXPECT_TRUE(result);
        return result ? result->body : std::string();
    }

    std::vector<std::string> logLines() {
        std::lock_guard lock(logMutex);
        return log;
    }
    // The bytes stored under the name, read from the store itself.
    std::string stored(const std::string& name) const { return store->read(name).value; }
    // What the store holds: every file in the directory (a temporary one too), or every play
    // file name in the database.
    std::vector<std::string> storedFiles() const {
        return GetParam() == StoreKind::Directory ? filesIn(dir.path()) : database->storedNames();
    }

    std::unique_ptr<server::PlayStore> makeStore() {
        if (GetParam() == StoreKind::Directory) return std::make_unique<server::DirectoryStore>(dir.path(), shares.path());
        database = std::make_unique<TestDatabase>();
        auto postgres = std::make_unique<server::PostgresStore>(database->url());
        model::Result<int, server::StoreStatus> version = postgres->migrate();
        EXPECT_TRUE(version.ok()) << version.error;
        return postgres;
    }

    server::Site inTestFolders(server::Site site) const {
        site.previews = previews.path();
        return site;
    }

    TempDir dir, shares, previews;
    std::unique_ptr<TestDatabase> database;  // for the Postgres store
    std::unique_ptr<server::PlayStore> store;
    std::mutex logMutex;
    std::vector<std::string> log;
    server::PlayServer server;
    int port = 0;
    std::thread thread;
};

}  // namespace server_testing
