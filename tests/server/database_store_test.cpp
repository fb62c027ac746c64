// The database store's own behaviour: its schema and its version, the answers it holds and
// checks against the rows' versions, the copy of a directory store into it, and its address
// never shown with the password.
#include <chrono>
#include <future>
#include <map>
#include <thread>

#include <pqxx/pqxx>

#include "program.h"
#include "server/database_url.h"
#include "server/digest.h"
#include "server/gzip.h"
#include "server/import_dir.h"
#include "server_fixture.h"

using namespace server_testing;

namespace {

const std::string kName = storage::playFileName("Breakout", "0000", 1);

std::string exec1(const std::string& url, const std::string& sql) {
    pqxx::connection connection(url);
    pqxx::result rows = pqxx::nontransaction(connection).exec(sql);
    return rows.empty() || rows[0][0].is_null() ? "" : rows[0][0].as<std::string>();
}

std::string planOf(const std::string& url, const std::string& query) {
    pqxx::connection connection(url);
    std::string plan;
    for (const auto& row : pqxx::nontransaction(connection).exec("EXPLAIN " + query))
        plan += row[0].as<std::string>() + "\n";
    return plan;
}

TEST(DatabaseSchema, IsMadeOnTheFirstStartKeptAfterAndANewerOneIsRefused) {
    TestDatabase database;
    {
        // Servers starting at once take turns.
        server::PostgresStore first(database.url()), second(database.url());
        auto one = std::async(std::launch::async, [&] { return first.migrate(); });
        auto other = std::async(std::launch::async, [&] { return second.migrate(); });
        EXPECT_EQ(one.get().value, server::kSchemaVersion);
        EXPECT_EQ(other.get().value, server::kSchemaVersion);
        ASSERT_TRUE(first.store(kName, playJson("kept"), "").ok());
    }
    server::PostgresStore again(database.url());
    EXPECT_EQ(again.migrate().value, server::kSchemaVersion);
    EXPECT_EQ(again.read(kName).value, playJson("kept"));
    EXPECT_EQ(exec1(database.url(), "SELECT count(*) FROM schema_version"), "1");
    // The list for a team of a league's many is answered from the team index.
    exec1(database.url(),
          "INSERT INTO plays (name, team_pin, playbook, bytes, stored_at, share_id, etag) "
          "SELECT 'play ' || i, 'T' || (i % 300), 1, '\\x7b7d', now(), 'id' || i, 'e' "
          "FROM generate_series(1, 30000) AS i; ANALYZE plays");
    const std::string plan =
        planOf(database.url(), "SELECT name FROM plays WHERE team_pin IN ('0000', 'T7') ORDER BY name");
    EXPECT_NE(plan.find("plays_by_team"), std::string::npos) << plan;

    exec1(database.url(), "UPDATE schema_version SET version = 99");
    model::Result<int, server::StoreStatus> newer = server::PostgresStore(database.url()).migrate();
    EXPECT_EQ(newer.kind, server::StoreStatus::Failed);
    EXPECT_NE(newer.error.find("version 99"), std::string::npos) << newer.error;
}

TEST(DatabaseStore, ARenamedShareIdIsKeptOnReuploadAndAnUnknownOneIsNotFound) {
    TestDatabase database;
    server::PostgresStore store(database.url());
    ASSERT_TRUE(store.migrate().ok());
    const model::Result<server::StoredPlay, server::StoreStatus> first = store.store(kName, playJson("a"), "");
    const std::string id = first.value.shareId;
    EXPECT_TRUE(server::isShareId(id)) << id;
    model::Result<server::StoredPlay, server::StoreStatus> again = store.store(kName, playJson("b"), "");
    EXPECT_EQ(again.kind, server::StoreStatus::Forbidden) << "the play has an owner";
    EXPECT_EQ(store.store(kName, playJson("b"), first.value.editToken).value.shareId, id);
    EXPECT_EQ(store.nameOf(id).value, kName);
    EXPECT_EQ(store.nameOf("ABCDEFGHIJKLMNOPQRSTUV").kind, server::StoreStatus::NotFound);
    EXPECT_EQ(store.nameOf("'; DROP TABLE plays; --").kind, server::StoreStatus::NotFound);
    EXPECT_EQ(store.read(kName).value, playJson("b"));
}

// A database of the first schema, with one play, migrates to the current one: the play keeps
// its bytes and gets the ETag an upload gives.
TEST(DatabaseSchema, AnOlderSchemaIsMigratedAndItsPlaysGetTheirETags) {
    TestDatabase database;
    exec1(database.url(),
          R"(CREATE TABLE schema_version (version integer NOT NULL); INSERT INTO schema_version VALUES (1);
             CREATE TABLE plays (name text COLLATE "C" PRIMARY KEY, team_pin text COLLATE "C" NOT NULL,
                                 playbook smallint NOT NULL, bytes bytea NOT NULL, stored_at timestamptz NOT NULL,
                                 share_id text NOT NULL UNIQUE);
             CREATE INDEX plays_by_team ON plays (team_pin, name);
             CREATE INDEX plays_by_playbook ON plays (playbook);
             CREATE TABLE list_version (version bigint NOT NULL); INSERT INTO list_version VALUES (0);)");
    const std::string old = playJson("old");
    pqxx::connection connection(database.url());
    pqxx::nontransaction(connection)
        .exec_params("INSERT INTO plays VALUES ($1, '0000', 1, $2, now(), 'ABCDEFGHIJKLMNOPQRSTUV')", kName,
                     pqxx::binarystring(old.data(), old.size()));
    server::PostgresStore store(database.url());
    EXPECT_EQ(store.migrate().value, server::kSchemaVersion);
    model::Result<server::CachedBodyPtr, server::StoreStatus> served = store.servedPlay(kName, false);
    ASSERT_TRUE(served.ok()) << served.error;
    EXPECT_EQ(*served.value->bytes, old);
    EXPECT_EQ(served.value->etag, "\"" + server::digestOf(old) + "\"");
}

// A play is answered from its row's forms, made when it was stored: its bytes or its gzip
// form, with the ETag of its bytes. The answer is held while the row's version stays, and
// another server's upload shows at once.
TEST(DatabaseStore, APlayIsServedFromItsStoredFormsHeldUntilAnotherServerStoresIt) {
    TestDatabase database;
    server::PostgresStore one(database.url()), other(database.url());
    ASSERT_TRUE(one.migrate().ok());
    std::string big = playJson("big");
    for (int i = 0; i < 2000; ++i) big.insert(big.size() - 1, " ");
    const std::string tiny = "{}", unknown = storage::playFileName("Nowhere", "0000", 1);
    struct Case {
        std::string bytes;
        bool gzip;
        bool packed;  // answered in the gzip form
    };
    std::string token;  // the play's owner's, from its first upload
    for (const Case& c : {Case{big, false, false}, Case{big, true, true}, Case{tiny, true, false}, Case{tiny, false, false}}) {
        SCOPED_TRACE(c.bytes.size());
        model::Result<server::StoredPlay, server::StoreStatus> stored = other.store(kName, c.bytes, token);
        ASSERT_TRUE(stored.ok()) << stored.error;
        if (token.empty()) token = stored.value.editToken;
        model::Result<server::CachedBodyPtr, server::StoreStatus> served = one.servedPlay(kName, c.gzip);
        ASSERT_TRUE(served.ok()) << served.error;
        EXPECT_EQ(served.value->etag, "\"" + server::digestOf(c.bytes) + "\"");
        const server::SharedBytes& form = c.packed ? served.value->gzipped : served.value->bytes;
        ASSERT_TRUE(form);
        EXPECT_EQ(*form, c.packed ? *server::gzipped(c.bytes) : c.bytes);
        EXPECT_FALSE(c.packed ? served.value->bytes : served.value->gzipped);
        EXPECT_EQ(one.servedPlay(kName, c.gzip).value, served.value) << "not held";
    }
    EXPECT_EQ(one.servedPlay(unknown, false).kind, server::StoreStatus::NotFound);
    EXPECT_EQ(one.servedPlay("../plays", false).kind, server::StoreStatus::Refused);
}

TEST(DatabaseStore, AListAnswerIsHeldUntilANewNameIsStoredByAnyServer) {
    TestDatabase database;
    server::PostgresStore one(database.url()), other(database.url());
    ASSERT_TRUE(one.migrate().ok());
    const std::string team = storage::playFileName("Breakout", "AB12", 2);
    const std::string token = other.store(kName, playJson("a"), "").value.editToken;
    server::CachedBodyPtr first = one.servedList("AB12").value;
    ASSERT_TRUE(first);
    EXPECT_EQ(*first->bytes, kName + "~");
    EXPECT_EQ(one.servedList("AB12").value, first) << "not held";
    ASSERT_TRUE(other.store(kName, playJson("b"), token).ok());
    EXPECT_EQ(one.servedList("AB12").value, first) << "a replaced play lists the same";
    ASSERT_TRUE(other.store(team, playJson("c"), "").ok());
    EXPECT_EQ(*one.servedList("AB12").value->bytes, kName + "~" + team + "~");
    EXPECT_EQ(*one.servedList("").value->bytes, kName + "~");
}

// What heldPlay or heldList gives once every change before the call is known.
template <class Held>
server::CachedBodyPtr heldBy(server::PostgresStore& store, Held held) {
    std::promise<bool> heard;
    store.afterChanges([&](bool came) { heard.set_value(came); });
    return heard.get_future().get() ? held() : nullptr;
}

server::CachedBodyPtr heldPlay(server::PostgresStore& store, const std::string& name) {
    return heldBy(store, [&] { return store.heldPlay(name, false); });
}

// The play once a look has made it known to be fresh: the feed listens from a moment after
// the first look.
server::CachedBodyPtr heldAfterLooks(server::PostgresStore& store, const std::string& name) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
        model::Result<server::CachedBodyPtr, server::StoreStatus> served = store.servedPlay(name, false);
        if (!served.ok()) return nullptr;
        if (server::CachedBodyPtr held = heldPlay(store, name)) return held;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return nullptr;
}

// Without a look, a server answers from what it holds only while no change of it can have
// been missed: any writer's change of the play, from the moment it committed, and a lost
// feed connection make it look again.
TEST(DatabaseStore, AHeldPlayIsAnsweredWithoutALookUntilAnyWriterChangesIt) {
    TestDatabase database;
    server::PostgresStore one(database.url()), other(database.url());
    ASSERT_TRUE(one.migrate().ok());
    std::string token = other.store(kName, playJson("0"), "").value.editToken;
    EXPECT_FALSE(heldPlay(one, kName)) << "nothing is known before a look";
    for (int round = 1; round <= 20; ++round) {
        SCOPED_TRACE(round);
        server::CachedBodyPtr held = heldAfterLooks(one, kName);
        ASSERT_TRUE(held);
        EXPECT_EQ(held, one.servedPlay(kName, false).value);
        EXPECT_EQ(heldPlay(one, kName), held) << "held while nothing changed";
        ASSERT_TRUE(other.store(kName, playJson(std::to_string(round)), token).ok());
        EXPECT_FALSE(heldPlay(one, kName)) << "another server's upload was missed";
        EXPECT_EQ(*one.servedPlay(kName, false).value->bytes, playJson(std::to_string(round)));
    }
    ASSERT_TRUE(heldAfterLooks(one, kName));
    exec1(database.url(), "UPDATE plays SET bytes = '\\x7b7d', version = nextval('play_versions')");
    EXPECT_FALSE(heldPlay(one, kName)) << "a change outside any server was missed";

    ASSERT_TRUE(heldAfterLooks(one, kName));
    exec1(database.url(),
          "SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity "
          "WHERE datname = current_database() AND pid <> pg_backend_pid()");
    EXPECT_FALSE(heldPlay(one, kName)) << "held across a lost feed";
    EXPECT_EQ(*one.servedPlay(kName, false).value->bytes, "{}");
    EXPECT_TRUE(heldAfterLooks(one, kName)) << "the feed came back";
}

TEST(DatabaseStore, AHeldListIsAnsweredWithoutALookUntilANewNameIsStored) {
    TestDatabase database;
    server::PostgresStore one(database.url()), other(database.url());
    ASSERT_TRUE(one.migrate().ok());
    const std::string token = other.store(kName, playJson("a"), "").value.editToken;
    auto held = [&] { return heldBy(one, [&] { return one.heldList("AB12"); }); };
    server::CachedBodyPtr first;
    for (int look = 0; look < 500 && !first; ++look) {
        ASSERT_TRUE(one.servedList("AB12").ok());
        first = held();
        if (!first) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(first);
    EXPECT_EQ(*first->bytes, kName + "~");
    ASSERT_TRUE(other.store(kName, playJson("b"), token).ok());
    EXPECT_EQ(held(), first) << "a replaced play lists the same";
    ASSERT_TRUE(other.store(storage::playFileName("Breakout", "AB12", 2), playJson("c"), "").ok());
    EXPECT_FALSE(held()) << "a new name was missed";
}

// Each server keeps the list of names it last read; another's upload shows in it at once.
TEST(DatabaseStore, AListShowsWhatAnotherServerStoredJustBefore) {
    TestDatabase database;
    server::PostgresStore one(database.url()), other(database.url());
    ASSERT_TRUE(one.migrate().ok());
    const std::string team = storage::playFileName("Breakout", "AB12", 2);
    EXPECT_TRUE(one.listed("AB12").value.empty());
    const std::string teamToken = other.store(team, playJson("a"), "").value.editToken;
    ASSERT_FALSE(teamToken.empty());
    EXPECT_EQ(one.listed("AB12").value, std::vector<std::string>{team});
    EXPECT_TRUE(one.listed("").value.empty());
    ASSERT_TRUE(other.store(kName, playJson("b"), "").ok());
    ASSERT_TRUE(other.store(team, playJson("c"), teamToken).ok());
    EXPECT_EQ(one.listed("AB12").value, (std::vector<std::string>{kName, team}));
    EXPECT_EQ(one.listed("0000").value, std::vector<std::string>{kName});
}

TEST(DatabaseUrl, ThePasswordIsNeverShown) {
    const std::pair<std::string, std::string> cases[] = {
        {"postgresql://league:s3cr@t@db.example.org:5432/korvalo",
         "postgresql://league:***@db.example.org:5432/korvalo"},
        {"postgres://league@db/korvalo", "postgres://league@db/korvalo"},
        {"postgresql:///korvalo?host=/run/pg&password=s3cret&user=x",
         "postgresql:///korvalo?host=/run/pg&password=***&user=x"},
        {"postgresql://u:p@h/db?password=q", "postgresql://u:***@h/db?password=***"},
        {"host=db password=s3cret", "***"},
    };
    for (const auto& [url, shown] : cases) EXPECT_EQ(server::maskedDatabaseUrl(url), shown) << url;
    EXPECT_EQ(server::withConnectTimeout("postgresql://h/db", 5), "postgresql://h/db?connect_timeout=5");
    EXPECT_EQ(server::withConnectTimeout("postgresql://h/db?sslmode=require", 5),
              "postgresql://h/db?sslmode=require&connect_timeout=5");
    EXPECT_EQ(server::withConnectTimeout("postgresql://h/db?connect_timeout=1", 5),
              "postgresql://h/db?connect_timeout=1");
}

TEST(DatabaseUrl, ADatabaseThatDoesNotAnswerStopsTheStartWithoutShowingThePassword) {
    if (!std::filesystem::exists(kProgram)) GTEST_SKIP() << kProgram << " is not built";
    Program program({"--port", "0", "--db", "postgresql://league:s3cret@127.0.0.1:1/korvalo"}, true);
    const std::string output = program.allOutput();
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_NE(output.find("postgresql://league:***@127.0.0.1:1/korvalo"), std::string::npos) << output;
    EXPECT_EQ(output.find("s3cret"), std::string::npos) << output;
}

class ImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(plays);
        server::DirectoryStore directory(plays, shares);
        // Two plays with ids, one stored before ids existed, one that is no play, one whose
        // id the database has given to another play.
        model::Result<server::StoredPlay, server::StoreStatus> old = directory.store(kOld, playJson("old"), "");
        ids[kOld] = old.value.shareId;
        oldToken = old.value.editToken;
        ids[kTeam] = directory.store(kTeam, playJson("team"), "").value.shareId;
        ids[kClash] = directory.store(kClash, playJson("clash"), "").value.shareId;
        std::ofstream(plays / kNoIds, std::ios::binary) << playJson("no ids");
        std::ofstream(plays / kBroken, std::ios::binary) << "{\"players\": not json";
        std::ofstream(plays / "notes.txt") << "not a play";
        ASSERT_TRUE(database.migrate().ok());
        ASSERT_TRUE(database.copyIn({kOther, ids[kClash], std::chrono::system_clock::now()}, "{}", std::nullopt).ok());
    }
    const std::string kOld = storage::playFileName("Old", "0000", 1), kTeam = storage::playFileName("Team", "AB12", 3),
                      kClash = storage::playFileName("Clash", "0000", 2),
                      kNoIds = storage::playFileName("No ids", "0000", 4),
                      kBroken = storage::playFileName("Broken", "0000", 5),
                      kOther = storage::playFileName("Other", "0000", 6);
    TempDir root;
    std::filesystem::path plays = root.path() / "plays", shares = root.path() / "shares";
    std::map<std::string, std::string> ids;
    std::string oldToken;  // kOld's edit token
    TestDatabase testDatabase;
    server::PostgresStore database{testDatabase.url()};
};

TEST_F(ImportTest, CopiesThePlaysWithTheirIdsAndTimesAndCountsTheRefused) {
    server::DirectoryStore directory(plays, shares);
    model::Result<server::ImportCount, server::StoreStatus> count = server::importDirectory(directory, database);
    ASSERT_TRUE(count.ok()) << count.error;
    EXPECT_EQ(count.value.copied, 3u);
    ASSERT_EQ(count.value.refusals.size(), 2u);
    EXPECT_TRUE(count.value.refusals[0].starts_with(kBroken + ": ")) << count.value.refusals[0];
    EXPECT_EQ(count.value.refusals[1], kClash + ": its share id belongs to another play");

    for (const std::string& name : {kOld, kTeam}) {
        EXPECT_EQ(database.read(name).value, directory.read(name).value) << name;
        EXPECT_EQ(database.nameOf(ids[name]).value, name) << "the link keeps working";
    }
    for (const server::ListedPlay& play : directory.everyPlay().value)
        if (play.fileName == kNoIds) {
            EXPECT_EQ(database.nameOf(play.shareId).value, kNoIds) << "given during the copy";
        }
    for (const server::ListedPlay& play : database.listedWithIds("AB12").value) {
        if (play.fileName == kOther) continue;
        EXPECT_EQ(std::chrono::time_point_cast<std::chrono::seconds>(play.storedAt),
                  std::chrono::time_point_cast<std::chrono::seconds>(
                      std::chrono::file_clock::to_sys(std::filesystem::last_write_time(plays / play.fileName))))
            << play.fileName;
    }
}

TEST_F(ImportTest, TheOwnersComeAlongAsTheirTokensHashes) {
    server::DirectoryStore directory(plays, shares);
    ASSERT_TRUE(server::importDirectory(directory, database).ok());
    EXPECT_EQ(database.store(kOld, playJson("attacker"), "").kind, server::StoreStatus::Forbidden);
    EXPECT_EQ(database.read(kOld).value, playJson("old"));
    model::Result<server::StoredPlay, server::StoreStatus> owner = database.store(kOld, playJson("owner's"), oldToken);
    EXPECT_TRUE(owner.ok()) << owner.error;
    EXPECT_EQ(database.read(kOld).value, playJson("owner's"));
    // A play that had no owner in the directory has none in the database: its next upload makes one.
    EXPECT_FALSE(database.store(kNoIds, playJson("claimed"), "").value.editToken.empty());
}

TEST_F(ImportTest, TheProgramSaysHowManyItCopiedAndRefused) {
    if (!std::filesystem::exists(kProgram)) GTEST_SKIP() << kProgram << " is not built";
    Program program({"--import-dir", plays.string(), "--shares", shares.string(), "--db", testDatabase.url()});
    EXPECT_EQ(program.allOutput(), "copied 3 plays, refused 2\n");
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(testDatabase.storedNames().size(), 4u);  // the three and the one already there

    Program withoutDatabase({"--import-dir", plays.string()});
    EXPECT_EQ(withoutDatabase.exitCode(), 2);
}

}  // namespace
