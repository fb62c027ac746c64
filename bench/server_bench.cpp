// Requests per second of the play-sharing server holding 10,000 plays: the list of shared
// plays, the download of one play and uploads, over keep-alive loopback connections; each on
// the directory store and, side by side, on the database store (a PostgreSQL server of the
// benchmark's own, started with tests/support/test_database.sh).
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <pqxx/pqxx>

#include "platform/net/base64.h"
#include "server/directory_store.h"
#include "server/play_server.h"
#include "server/postgres_store.h"
#include "storage/play_name.h"

namespace {

constexpr int kStoredPlays = 10000;

enum class StoreKind { Directory, Postgres };

// A play of 20 frames, about 12 KB.
std::string playContent() {
    std::string players;
    for (int i = 0; i < 20 * 210; ++i) players += (i ? "," : "") + std::to_string(i % 500);
    return R"({"name":"Play","description":"","players":[)" + players + "]}";
}

std::string nameOf(int i) {
    return storage::playFileName("Play " + std::to_string(i), i % 4 ? "0000" : "AB12", i % 9 + 1);
}

const std::filesystem::path kRoot =
    std::filesystem::temp_directory_path() / ("korvalo-server-bench-" + std::to_string(::getpid()));

// Durable as a league's would be: every commit reaches the disk, as every directory store write does.
bool databaseScript(const std::string& action) {
    const std::string command =
        KORVALO_SOURCE_DIR "/tests/support/test_database.sh " + action + " " + kRoot.string() + "-db durable";
    return std::system(command.c_str()) == 0;
}

// The store of that kind, filled with kStoredPlays plays, a quarter of them under a team PIN;
// the edit token of each play goes into editTokens.
std::unique_ptr<server::PlayStore> filledStore(StoreKind kind, std::vector<std::string>& editTokens) {
    std::unique_ptr<server::PlayStore> store;
    if (kind == StoreKind::Directory) {
        std::filesystem::create_directories(kRoot / "plays");
        store = std::make_unique<server::DirectoryStore>(kRoot / "plays", kRoot / "shares");
    } else {
        if (!databaseScript("start")) std::abort();
        const std::string host = "?host=" + kRoot.string() + "-db";
        pqxx::connection admin("postgresql://korvalo@/postgres" + host);
        pqxx::nontransaction(admin).exec("CREATE DATABASE bench");
        auto database = std::make_unique<server::PostgresStore>("postgresql://korvalo@/bench" + host);
        if (!database->migrate().ok()) std::abort();
        store = std::move(database);
    }
    const std::string content = playContent();
    for (int i = 0; i < kStoredPlays; ++i) editTokens.push_back(store->store(nameOf(i), content, "").value.editToken);
    return store;
}

// A server on a free loopback port over a store of kStoredPlays plays, made once for every
// benchmark.
class StoredPlays {
public:
    explicit StoredPlays(StoreKind kind) : store(filledStore(kind, editTokens)) {
        port = server.bind("127.0.0.1", 0);
        thread = std::thread([this] {
            if (!server.run()) std::abort();
        });
        while (!server.isRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~StoredPlays() {
        server.stop();
        thread.join();
        if (dynamic_cast<server::PostgresStore*>(store.get())) {
            databaseScript("stop");
        } else {
            std::filesystem::remove_all(kRoot / "plays");
            std::filesystem::remove_all(kRoot / "shares");
        }
        std::error_code ec;
        std::filesystem::remove(kRoot, ec);  // once both are gone
    }

    std::vector<std::string> editTokens;  // by play number
    std::unique_ptr<server::PlayStore> store;
    // The log goes nowhere: this measures the server, not the terminal. One client asks as
    // often as it can, which the limits per address would refuse.
    server::PlayServer server{*store, [](const std::string&) {},
                              server::Site{.uploadsPerMinute = 100000000, .teamLookupBurst = 1e9, .teamLookupsPerSecond = 1e9}};
    int port = 0;
    std::thread thread;
};

StoredPlays& storedPlays(StoreKind kind) {
    if (kind == StoreKind::Directory) {
        static StoredPlays directory(StoreKind::Directory);
        return directory;
    }
    static StoredPlays postgres(StoreKind::Postgres);
    return postgres;
}

httplib::Client clientOf(StoreKind kind) {
    httplib::Client client("127.0.0.1", storedPlays(kind).port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    return client;
}

void request(benchmark::State& state, StoreKind kind, const std::string& path) {
    httplib::Client client = clientOf(kind);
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

void BM_ServerList(benchmark::State& state, StoreKind kind) { request(state, kind, "/hkdownload.php"); }
void BM_ServerListWithTeam(benchmark::State& state, StoreKind kind) {
    request(state, kind, "/hkdownload.php?team=AB12");
}

void BM_ServerDownload(benchmark::State& state, StoreKind kind) {
    std::string path = "/plays/hockey/";
    for (char c : nameOf(4321)) path += c == ' ' ? std::string("%20") : std::string(1, c);
    request(state, kind, path);
}

// Replaces plays of its own, so the number stored stays the same.
void BM_ServerUpload(benchmark::State& state, StoreKind kind) {
    httplib::Client client = clientOf(kind);
    const std::string body = "image_file=" + platform::encodeBase64(playContent()) + "&image_filename=";
    const std::vector<std::string>& tokens = storedPlays(kind).editTokens;
    int i = state.thread_index() * 1000;
    for (auto _ : state) {
        const int play = i++ % kStoredPlays;
        auto result = client.Post("/hkupload.php", {{"Edit-Token", tokens[play]}}, body + nameOf(play),
                                  "application/x-www-form-urlencoded");
        if (!result || result->status != 200) {
            state.SkipWithError("upload failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(BM_ServerList, directory, StoreKind::Directory)->UseRealTime()->Threads(1)->Threads(8);
BENCHMARK_CAPTURE(BM_ServerList, postgres, StoreKind::Postgres)->UseRealTime()->Threads(1)->Threads(8);
BENCHMARK_CAPTURE(BM_ServerListWithTeam, directory, StoreKind::Directory)->UseRealTime()->Threads(1);
BENCHMARK_CAPTURE(BM_ServerListWithTeam, postgres, StoreKind::Postgres)->UseRealTime()->Threads(1);
BENCHMARK_CAPTURE(BM_ServerDownload, directory, StoreKind::Directory)->UseRealTime()->Threads(1)->Threads(8);
BENCHMARK_CAPTURE(BM_ServerDownload, postgres, StoreKind::Postgres)->UseRealTime()->Threads(1)->Threads(8);
BENCHMARK_CAPTURE(BM_ServerUpload, directory, StoreKind::Directory)->UseRealTime()->Threads(1)->Threads(8);
BENCHMARK_CAPTURE(BM_ServerUpload, postgres, StoreKind::Postgres)->UseRealTime()->Threads(1)->Threads(8);

}  // namespace
