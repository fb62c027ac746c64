// Several servers on one database, as a league runs them: what one is given every other serves
// at once; given one previews folder, they make each preview and play sheet once between them; a server
// killed in the middle of uploads loses nothing it said it stored; a database that goes away
// and comes back costs 503s while it is away and nothing after.
#include <atomic>
#include <future>
#include <regex>

#include "program.h"
#include "server_fixture.h"
#include "support/export_fixture.h"

using namespace server_testing;

namespace {

// A korvalo-server process on the database; its port, or 0 when it did not start. It takes
// the tests for a proxy in front: a request may name its client in X-Forwarded-For. Its log
// (standard error) comes with its output when withLog.
struct ServerProcess {
    ServerProcess(const std::string& url, const TempDir& previews, bool withLog = false)
        : program({"--port", "0", "--db", url, "--previews", previews.str(), "--trusted-proxy", "127.0.0.1"}, withLog) {
        const std::string line = program.firstLine(20000);
        const std::string prefix = "listening on http://127.0.0.1:";
        if (line.starts_with(prefix)) port = std::stoi(line.substr(prefix.size()));
    }
    httplib::Client client() const {
        httplib::Client c("127.0.0.1", port);
        c.set_read_timeout(60);
        return c;
    }
    Program program;
    int port = 0;
};

// A play of about 60 KB whose tag says what all of it must be, so a torn one shows.
std::string taggedPlay(const std::string& tag) {
    std::string players;
    for (int i = 0; i < 6000; ++i) players += tag + ",";
    return R"({"tag":")" + tag + R"(","players":[")" + players + R"("]})";
}

// Reads the tag from the start, builds the play that belongs to it and compares every byte. A mix
// of uploads 3-7 and 4-7 fails, while either one whole passes, so the caller need not know which
// upload won.
bool isWholeTaggedPlay(const std::string& bytes) {
    const std::string head = R"({"tag":")";
    const std::size_t end = bytes.find('"', head.size());
    return bytes.starts_with(head) && end != std::string::npos &&
           bytes == taggedPlay(bytes.substr(head.size(), end - head.size()));
}

class SharedDatabaseTest : public ::testing::Test {
protected:
    // Skipping or failing here keeps the test body from running. The tables are made before any
    // server process is started.
    void SetUp() override {
        if (!std::filesystem::exists(kProgram)) GTEST_SKIP() << kProgram << " is not built";
        server::PostgresStore schema(database.url());
        ASSERT_TRUE(schema.migrate().ok());
    }
    TestDatabase database;
    // Each server has its own directory for previews, so the database is what the two share.
    TempDir previewsA, previewsB;
};

TEST_F(SharedDatabaseTest, WhatOneServerStoresTheOtherListsAndServesAtOnce) {
    ServerProcess a(database.url(), previewsA), b(database.url(), previewsB);
    ASSERT_GT(a.port, 0);
    ASSERT_GT(b.port, 0);
    constexpr int kClients = 4, kRounds = 25;
    std::vector<std::future<std::vector<std::string>>> clients;
    for (int c = 0; c < kClients; ++c)
        clients.push_back(std::async(std::launch::async, [&, c] {
            std::vector<std::string> faults;
            for (int round = 0; round < kRounds; ++round) {
                // Each client uploads to one server and asks the other right after the answer.
                const ServerProcess& to = (c + round) % 2 ? a : b;
                const ServerProcess& from = &to == &a ? b : a;
                const std::string tag = std::to_string(c) + "-" + std::to_string(round);
                const std::string name = storage::playFileName("Shared " + tag, c % 2 ? "AB12" : "0000", 1 + c);
                // A league's many coaches, each from an address of their own.
                const httplib::Headers coach = {{"X-Forwarded-For", "10.0." + std::to_string(c) + "." + std::to_string(round)}};
                auto uploaded = to.client().Post("/hkupload.php", coach, uploadBody(taggedPlay(tag), name), "");
                if (!uploaded || uploaded->status != 200) faults.push_back(tag + ": upload failed");
                auto listed = from.client().Get("/hkdownload.php?team=AB12", coach);
                if (!listed || listed->body.find(name + "~") == std::string::npos)
                    faults.push_back(tag + ": not listed");
                auto downloaded = from.client().Get(playPath(name));
                if (!downloaded || downloaded->body != taggedPlay(tag)) faults.push_back(tag + ": not served");
                const std::string link = uploaded ? uploaded->get_header_value("Share-Link") : "";
                auto shared = from.client().Get("/p/" + link.substr(link.rfind('/') + 1) + ".json");
                if (!shared || shared->status != 200 || shared->body != taggedPlay(tag))
                    faults.push_back(tag + ": share link not served");
            }
            return faults;
        }));
    for (auto& client : clients)
        for (const std::string& fault : client.get()) ADD_FAILURE() << fault;
    EXPECT_EQ(database.storedNames().size(), std::size_t(kClients * kRounds));
}

// Plays and the list one server keeps answering from what it holds, read by many clients at
// once, each get what they asked for, never torn; a play replaced through another server is
// answered new right after that upload was answered.
TEST_F(SharedDatabaseTest, PlaysReadByManyAtOnceAreAnsweredRightAndNewRightAfterAnotherServersUpload) {
    ServerProcess a(database.url(), previewsA), b(database.url(), previewsB);
    ASSERT_GT(a.port, 0);
    ASSERT_GT(b.port, 0);
    const std::string name = storage::playFileName("Replaced", "0000", 1), kept = storage::playFileName("Kept", "0000", 2);
    ASSERT_EQ(a.client().Post("/hkupload.php", uploadBody(taggedPlay("kept"), kept), "")->status, 200);
    auto first = a.client().Post("/hkupload.php", uploadBody(taggedPlay("0"), name), "");
    ASSERT_TRUE(first && first->status == 200);
    const httplib::Headers owner = {{"Edit-Token", first->get_header_value("Edit-Token")}};
    std::atomic<bool> done{false};
    std::vector<std::future<std::vector<std::string>>> readers;
    for (int r = 0; r < 8; ++r)
        readers.push_back(std::async(std::launch::async, [&] {
            std::vector<std::string> faults;
            httplib::Client client = b.client();
            while (!done) {
                auto replaced = client.Get(playPath(name));
                if (!replaced || replaced->status != 200 || !isWholeTaggedPlay(replaced->body) ||
                    replaced->body == taggedPlay("kept"))
                    faults.push_back("the replaced play came wrong");
                auto other = client.Get(playPath(kept));
                if (!other || other->body != taggedPlay("kept")) faults.push_back("the kept play came wrong");
                auto listed = client.Get("/hkdownload.php");
                if (!listed || listed->body != kept + "~" + name + "~") faults.push_back("the list came wrong");
            }
            return faults;
        }));
    for (int round = 1; round <= 40; ++round) {
        const std::string tag = std::to_string(round);
        auto uploaded = a.client().Post("/hkupload.php", owner, uploadBody(taggedPlay(tag), name), "");
        ASSERT_TRUE(uploaded && uploaded->status == 200) << round;
        auto got = b.client().Get(playPath(name));
        ASSERT_TRUE(got);
        EXPECT_TRUE(got->body == taggedPlay(tag)) << "round " << round << ": the upload was missed";
    }
    done = true;
    for (auto& reader : readers)
        for (const std::string& fault : reader.get()) ADD_FAILURE() << fault;
}

// Asked for the same previews at once, the two servers make each once: one makes it while
// the other waits for it, and both answer it.
TEST_F(SharedDatabaseTest, TwoServersGivenOneFolderMakeEachPreviewAndSheetOnce) {
    testing_support::Sim sim{testing_support::SimOptions{}, testing_support::kQuietStart};
    sim.run(testing_support::kRecordPlay);
    sim.run(testing_support::kSaveAsBreakout);
    const std::string name = storage::playFileName("Breakout", "0000", 1);
    std::vector<std::string> logs;
    {
        ServerProcess a(database.url(), previewsA, true), b(database.url(), previewsA, true);
        ASSERT_GT(a.port, 0);
        ASSERT_GT(b.port, 0);
        auto uploaded = a.client().Post("/hkupload.php", uploadBody(sim.file(name), name), "");
        ASSERT_TRUE(uploaded && uploaded->status == 200);
        const std::string link = uploaded->get_header_value("Share-Link");
        const std::string id = link.substr(link.rfind('/') + 1);
        for (const std::string kind : {"png", "gif", "mp4", "pdf"}) {
            auto fetch = [&](const ServerProcess& server) {
                return std::async(std::launch::async, [&, path = "/p/" + id + "." + kind] {
                    for (auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);;) {
                        auto result = server.client().Get(path);
                        if (!result || result->status != 503 || std::chrono::steady_clock::now() > deadline) return result;
                        std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    }
                });
            };
            auto fromA = fetch(a), fromB = fetch(b);
            auto one = fromA.get(), other = fromB.get();
            ASSERT_TRUE(one && other) << kind;
            EXPECT_EQ(one->status, 200) << kind;
            EXPECT_EQ(other->status, 200) << kind;
            EXPECT_EQ(one->body, other->body) << kind;
        }
        for (ServerProcess* server : {&a, &b}) {
            server->program.signal(SIGTERM);
            logs.push_back(server->program.allOutput());
        }
    }
    auto linesIn = [&](const std::string& pattern) {
        const std::regex line(pattern);
        int count = 0;
        for (const std::string& log : logs)
            count += int(std::distance(std::sregex_iterator(log.begin(), log.end(), line), std::sregex_iterator()));
        return count;
    };
    for (const std::string kind : {"png", "gif", "mp4"})
        EXPECT_EQ(linesIn("preview [A-Za-z0-9_-]+\\." + kind + " rendered in"), 1) << kind << "\n" << logs[0] << "\n" << logs[1];
    EXPECT_EQ(linesIn("play sheet [A-Za-z0-9_-]+\\.pdf drawn"), 1) << logs[0] << "\n" << logs[1];
}

TEST_F(SharedDatabaseTest, AServerKilledDuringUploadsLosesNoStoredPlayAndTheOtherServesNoTornOne) {
    auto a = std::make_unique<ServerProcess>(database.url(), previewsA);
    ServerProcess b(database.url(), previewsB);
    ASSERT_GT(a->port, 0);
    ASSERT_GT(b.port, 0);
    // Copied so that the client threads do not touch the process object while it is being killed.
    const int port = a->port;
    constexpr int kClients = 6;
    const std::string contested = storage::playFileName("Contested", "0000", 1);
    std::vector<std::future<std::vector<std::string>>> clients;  // the names each got 200 for
    for (int c = 0; c < kClients; ++c)
        clients.push_back(std::async(std::launch::async, [&, c] {
            std::vector<std::string> stored;
            httplib::Client client("127.0.0.1", port);
            client.set_read_timeout(10);
            // The loop has no other end than a request without an answer, so the threads finish
            // only because the server is killed.
            for (int round = 0;; ++round) {
                const std::string tag = std::to_string(c) + "-" + std::to_string(round);
                // In odd rounds all clients overwrite one name, so the kill can land in the middle
                // of a replacement; in even rounds each play has a name of its own.
                const std::string name = round % 2 ? contested : storage::playFileName("Kill " + tag, "0000", 2);
                auto answer = client.Post("/hkupload.php", uploadBody(taggedPlay(tag), name), "");
                if (!answer) break;  // the server is gone
                // Only a 200 is a promise that the play is stored. The contested name is left out
                // because all clients write it, and it is checked through the list instead.
                if (answer->status == 200 && name != contested) stored.push_back(name);
            }
            return stored;
        }));
    // Time for some uploads to be answered while others are still under way; the check on the
    // confirmed names fails if none was.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    a->program.kill();
    std::vector<std::string> confirmed;
    // get waits for its thread, so all clients have stopped before the process object is released.
    for (auto& client : clients)
        for (const std::string& name : client.get()) confirmed.push_back(name);
    a.reset();
    ASSERT_GT(confirmed.size(), 0u) << "no upload was answered before the kill";

    httplib::Client reader = b.client();
    for (const std::string& name : confirmed) {
        auto result = reader.Get(playPath(name));
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200) << name;
        EXPECT_TRUE(isWholeTaggedPlay(result->body)) << name;
    }
    auto listed = reader.Get("/hkdownload.php");
    ASSERT_TRUE(listed);
    std::size_t listedCount = 0;
    // A tilde follows each name and names have a fixed length, so the name is the stretch just
    // before the tilde. The step past it keeps the search from finding the same one again.
    for (std::size_t at = 0; (at = listed->body.find('~', at)) != std::string::npos; ++at) {
        const std::string name = listed->body.substr(at - storage::kPlayFileNameLength, storage::kPlayFileNameLength);
        auto result = reader.Get(playPath(name));
        ASSERT_TRUE(result);
        EXPECT_TRUE(isWholeTaggedPlay(result->body)) << name << " is torn";
        ++listedCount;
    }
    // There may be more than were confirmed: the contested play is listed too, and an upload can
    // be stored although the kill cut off its answer.
    EXPECT_GE(listedCount, confirmed.size());
}

// In-process, on a PostgreSQL server of the test's own that it stops and starts again.
TEST(DatabaseRestart, RequestsAre503WhileTheDatabaseIsDownAndRecoverByThemselves) {
    OwnDatabaseServer postgres;
    TestDatabase database(postgres.socketDir());
    server::PostgresStore store(database.url());
    ASSERT_TRUE(store.migrate().ok());
    std::mutex logMutex;
    std::vector<std::string> log;
    server::PlayServer server(store, [&](const std::string& line) {
        std::lock_guard lock(logMutex);
        log.push_back(line);
    });
    const int port = server.bind("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    std::thread serving([&] { EXPECT_TRUE(server.run()); });
    while (!server.isRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(30);

    const std::string name = storage::playFileName("Before", "0000", 1),
                      later = storage::playFileName("Later", "0000", 1);
    auto uploaded = client.Post("/hkupload.php", uploadBody(playJson("before"), name), "");
    ASSERT_EQ(uploaded->status, 200);
    const std::string link = uploaded->get_header_value("Share-Link");
    EXPECT_EQ(client.Get("/healthz")->status, 200);
    // Requests at once, so that the pool holds several connections.
    const auto downloadAtOnce = [&] {
        std::vector<std::future<int>> downloads;
        for (int i = 0; i < 16; ++i)
            downloads.push_back(std::async(std::launch::async, [&] {
                httplib::Client c("127.0.0.1", port);
                int failed = 0;
                for (int n = 0; n < 10; ++n) failed += c.Get(playPath(name))->status != 200;
                return failed;
            }));
        for (auto& download : downloads) EXPECT_EQ(download.get(), 0);
    };

    ASSERT_TRUE(postgres.halt());
    for (const std::string& path : {std::string("/healthz"), std::string("/hkdownload.php"), playPath(name),
                                    std::string("/"), "/p/" + link.substr(link.rfind('/') + 1)}) {
        auto result = client.Get(path);
        ASSERT_TRUE(result) << path;
        EXPECT_EQ(result->status, 503) << path;
        EXPECT_EQ(result->get_header_value("Retry-After"), "5") << path;
    }
    auto refused = client.Post("/hkupload.php", uploadBody(playJson("later"), later), "");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 503);

    {
        // What failed is logged, on one line, for the operator.
        std::lock_guard lock(logMutex);
        auto failure = std::find_if(log.begin(), log.end(),
                                    [](const std::string& line) { return line.starts_with("store: database: "); });
        ASSERT_NE(failure, log.end());
        EXPECT_EQ(failure->find('\n'), std::string::npos) << *failure;
    }

    ASSERT_TRUE(postgres.resume());
    EXPECT_EQ(client.Get(playPath(name))->body, playJson("before"));
    EXPECT_EQ(client.Get("/healthz")->status, 200);
    // A restart between two requests: every connection of the pool broke with the old server,
    // and the first requests after are answered all the same.
    downloadAtOnce();
    ASSERT_TRUE(postgres.halt());
    ASSERT_TRUE(postgres.resume());
    for (int n = 0; n < 5; ++n) EXPECT_EQ(client.Get(playPath(name))->body, playJson("before")) << n;
    EXPECT_EQ(client.Post("/hkupload.php", uploadBody(playJson("later"), later), "")->status, 200);
    EXPECT_EQ(client.Get("/hkdownload.php")->body, name + "~" + later + "~");
    server.stop();
    serving.join();
}

}  // namespace
