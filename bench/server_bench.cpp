// Requests per second of the play-sharing server holding 10,000 plays: the list of shared
// plays and the download of one play, over keep-alive loopback connections.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "server/directory_store.h"
#include "server/play_server.h"
#include "storage/play_name.h"

namespace {

constexpr int kStoredPlays = 10000;

// A server on a free loopback port over a directory of kStoredPlays plays, a quarter of them
// under a team PIN, made once for every benchmark.
class StoredPlays {
public:
    StoredPlays() {
        port = server.bind("127.0.0.1", 0);
        thread = std::thread([this] { server.run(); });
        while (!server.isRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~StoredPlays() {
        server.stop();
        thread.join();
        std::filesystem::remove_all(dir);
    }

    static std::string nameOf(int i) {
        return storage::playFileName("Play " + std::to_string(i), i % 4 ? "0000" : "AB12", i % 9 + 1);
    }
    // A new directory of kStoredPlays plays.
    static std::filesystem::path filledDirectory() {
        auto dir = std::filesystem::temp_directory_path() / ("korvalo-server-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directory(dir);
        const std::string content = playContent();
        for (int i = 0; i < kStoredPlays; ++i) std::ofstream(dir / nameOf(i), std::ios::binary) << content;
        return dir;
    }
    // A play of 20 frames, about 12 KB.
    static std::string playContent() {
        std::string players;
        for (int i = 0; i < 20 * 210; ++i) players += (i ? "," : "") + std::to_string(i % 500);
        return R"({"name":"Play","description":"","players":[)" + players + "]}";
    }

    std::filesystem::path dir = filledDirectory();
    server::DirectoryStore store{dir};
    // The log goes nowhere: this measures the server, not the terminal.
    server::PlayServer server{store, [](const std::string&) {}};
    int port = 0;
    std::thread thread;
};

StoredPlays& storedPlays() {
    static StoredPlays plays;
    return plays;
}

void request(benchmark::State& state, const std::string& path) {
    httplib::Client client("127.0.0.1", storedPlays().port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto result = client.Get(path);
        if (!result || result->status != 200) {
            state.SkipWithError("request failed");
            break;
        }
        bytes += result->body.size();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

void BM_ServerList(benchmark::State& state) { request(state, "/hkdownload.php"); }
void BM_ServerListWithTeam(benchmark::State& state) { request(state, "/hkdownload.php?team=AB12"); }

void BM_ServerDownload(benchmark::State& state) {
    std::string path = "/plays/hockey/";
    for (char c : StoredPlays::nameOf(4321)) path += c == ' ' ? std::string("%20") : std::string(1, c);
    request(state, path);
}

BENCHMARK(BM_ServerList)->UseRealTime()->Threads(1)->Threads(8);
BENCHMARK(BM_ServerListWithTeam)->UseRealTime()->Threads(1);
BENCHMARK(BM_ServerDownload)->UseRealTime()->Threads(1)->Threads(8);

}  // namespace
