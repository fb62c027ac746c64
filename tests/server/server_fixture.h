// A real play-sharing server on a free loopback port, storing into a fresh directory, and the
// helpers to talk to it as a client would.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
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

#include "server/play_server.h"
#include "support/temp_dir.h"
#include "storage/play_name.h"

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

class ServerTest : public ::testing::Test {
protected:
    ServerTest() {
        port = server.bind("127.0.0.1", 0);
        if (port <= 0) {
            ADD_FAILURE() << "no free loopback port";
            return;
        }
        thread = std::thread([this] { server.run(); });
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

    httplib::Result upload(const std::string& content, const std::string& name) const {
        return client().Post("/hkupload.php", uploadBody(content, name), "application/x-www-form-urlencoded");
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
    std::string stored(const std::string& name) const {
        std::ifstream in(dir.path() / name, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    TempDir dir, shares;
    std::mutex logMutex;
    std::vector<std::string> log;
    server::PlayServer server{dir.path(),
                              [this](const std::string& line) {
                                  std::lock_guard lock(logMutex);
                                  log.push_back(line);
                              },
                              {shares.path(), {}}};
    int port = 0;
    std::thread thread;
};

}  // namespace server_testing
