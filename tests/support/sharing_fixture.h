// The play-sharing server build/korvalo-server, run as a process of its own on a free
// loopback port, and the helpers of the sharing tests.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/editor.h"
#include "gui/kit.h"
#include "support/sim_fixture.h"

namespace sharing_testing {

class ServerProcess {
public:
    // Serves the plays in `dir` (those put there before it starts are listed), keeping the
    // share ids in `shares` (a fresh directory when empty).
    explicit ServerProcess(const std::filesystem::path& dir, std::string shares = {}) {
        int out[2];
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::string program = KORVALO_BUILD_DIR "/korvalo-server", dirArg = dir.string(), sharesArg = shares.empty() ? shares_.str() : shares;
        std::vector<char*> argv = {program.data(), const_cast<char*>("--host"), const_cast<char*>("127.0.0.1"),
                                   const_cast<char*>("--port"), const_cast<char*>("0"), const_cast<char*>("--dir"),
                                   dirArg.data(), const_cast<char*>("--shares"), sharesArg.data(), nullptr};
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        output_ = out[0];
        // "listening on http://127.0.0.1:PORT/"
        std::string line;
        char c = 0;
        while (pid_ > 0 && ::read(output_, &c, 1) == 1 && c != '\n') line += c;
        const std::string prefix = "listening on ";
        if (line.starts_with(prefix)) url_ = line.substr(prefix.size());
        EXPECT_FALSE(url_.empty()) << "the server did not start: " << line;
    }
    ~ServerProcess() {
        stop();
        if (output_ >= 0) ::close(output_);
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // The base URL, ending in "/".
    const std::string& url() const { return url_; }
    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    testing_support::TempDir shares_;  // the share ids, beside the plays
    pid_t pid_ = -1;
    int output_ = -1;
    std::string url_;
};

// Past the splash and whatever start-up notice shows, with the modal flags down.
inline void enterEditor(testing_support::Sim& sim) {
    sim.enterEditor();
    if (sim.ctx().kit->isShowing("WIN_HELP")) sim.run("gui close WIN_HELP");
    if (sim.ctx().kit->isShowing("WIN_ALERT")) sim.run("gui button WIN_ALERT 1");
    sim.run("wait 300");
}

// Records a few frames of red player 1 and saves them through the Save window as "Power
// Play" into `playbook`, under the team PIN; the upload offer then shows. The description's
// six "?" and six "~" in a row put a "/" and a "+" into the file's Base64 text. The file
// name.
inline std::string recordAndSave(testing_support::Sim& sim, int playbook, const std::string& pin) {
    sim.run("tap 512 25\nwait 150\ndrag 467 260 567 300 10\nwait 100");
    sim.ctx().play.description = "Wide ?????? then back ~~~~~~";
    sim.ctx().settings.teamPin = pin;
    sim.run("bar 3\nwait 600\ngui focus PlayName\ngui keys \"Power Play\"\ngui key OK\ngui select LST_PLAYBOOK " +
            std::to_string(playbook) + "\ngui click BUT_SAVE\nwait 600");
    return sim.ctx().editor.fileName;
}

// A loopback base URL on which nothing listens.
inline std::string urlWithoutServer() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &size);
    ::close(s);
    return "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/";
}

inline std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

inline std::vector<std::string> filesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A play document of `frames` frames whose slots all hold `value`.
inline std::string playDocument(const std::string& name, int frames = 2, int value = 300) {
    nlohmann::json players = nlohmann::json::array();
    for (int i = 0; i < frames * 210; ++i) players.push_back(value);
    return nlohmann::json{{"name", name}, {"description", "Shared " + name}, {"players", players}}.dump();
}

// The widget of that name in a dump, or null.
inline nlohmann::json widget(const nlohmann::json& dump, const std::string& name) {
    for (const auto& w : dump["widgets"])
        if (w["name"] == name) return w;
    return nullptr;
}

inline int count(const nlohmann::json& dump, const std::string& name) {
    int n = 0;
    for (const auto& w : dump["widgets"]) n += w["name"] == name;
    return n;
}

// The message dialog's text, or empty when none shows.
inline std::string alertText(const nlohmann::json& dump) {
    nlohmann::json w = widget(dump, "WIN_ALERT");
    return w.is_null() ? std::string() : w["caption"].get<std::string>();
}

}  // namespace sharing_testing
