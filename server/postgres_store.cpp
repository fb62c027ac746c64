#include "server/postgres_store.h"

#include <pqxx/pqxx>

#include "server/database_url.h"
#include "server/edit_token.h"
#include "server/play_list.h"
#include "server/share_ids.h"
#include "storage/play_name.h"

namespace server {

namespace {

// How long a call waits for a connection when all of them are in use.
constexpr auto kLeaseWait = std::chrono::seconds(10);
constexpr int kConnectTimeoutSeconds = 5;
// Servers starting at once take turns to create or migrate the schema.
constexpr long long kSchemaLock = 0x6b6f7276616c6fLL;  // "korvalo"

// The steps from one schema version to the next: kMigrations[v - 1] makes version v. Names
// sort by their bytes, as in the directory store, whatever the database's language.
const char* const kMigrations[] = {
    R"(CREATE TABLE plays (
           name text COLLATE "C" PRIMARY KEY,
           team_pin text COLLATE "C" NOT NULL,
           playbook smallint NOT NULL,
           bytes bytea NOT NULL,
           stored_at timestamptz NOT NULL,
           share_id text NOT NULL UNIQUE);
       CREATE INDEX plays_by_team ON plays (team_pin, name);
       CREATE INDEX plays_by_playbook ON plays (playbook);
       CREATE TABLE list_version (version bigint NOT NULL);
       INSERT INTO list_version VALUES (0))",
    // The hash of the play's edit token; none for a play stored before owners existed.
    "ALTER TABLE plays ADD COLUMN owner_hash text",
};
static_assert(std::size(kMigrations) == kSchemaVersion);

// A play of no team is listed for everyone, so its PIN is asked for beside the team's.
constexpr const char* kListedWithIds =
    "SELECT name, share_id, (extract(epoch FROM stored_at) * 1000000)::bigint FROM plays "
    "WHERE team_pin IN ('0000', $1) ORDER BY name";
// An upload is one of these transactions: a new name is inserted with the offered id and owner
// and bumps the list's version, or the stored play of that name, locked, is checked for its
// owner and replaced, keeping its id (a play without an owner gets the offered one). An
// insert racing another of the same name waits for it and then does nothing.
constexpr const char* kInsertNew =
    "INSERT INTO plays (name, team_pin, playbook, bytes, stored_at, share_id, owner_hash) "
    "VALUES ($1, $2, $3, $4, now(), $5, $6) ON CONFLICT (name) DO NOTHING RETURNING share_id";
constexpr const char* kOwnerOf = "SELECT owner_hash FROM plays WHERE name = $1 FOR UPDATE";
constexpr const char* kReplace =
    "UPDATE plays SET bytes = $2, stored_at = now(), owner_hash = coalesce(owner_hash, $3) WHERE name = $1 "
    "RETURNING share_id";
constexpr const char* kBumpListVersion = "UPDATE list_version SET version = version + 1";
constexpr const char* kCopyIn =
    "INSERT INTO plays (name, team_pin, playbook, bytes, stored_at, share_id, owner_hash) "
    "VALUES ($1, $2, $3, $4, to_timestamp($5::bigint / 1000000.0), $6, $7) "
    "ON CONFLICT (name) DO UPDATE "
    "SET bytes = EXCLUDED.bytes, stored_at = EXCLUDED.stored_at, share_id = EXCLUDED.share_id, "
    "owner_hash = EXCLUDED.owner_hash";

std::unique_ptr<pqxx::connection> connect(const std::string& url) {
    auto connection = std::make_unique<pqxx::connection>(url);
    connection->prepare("read", "SELECT bytes FROM plays WHERE name = $1");
    connection->prepare("listed_with_ids", kListedWithIds);
    connection->prepare("name_of", "SELECT name FROM plays WHERE share_id = $1");
    connection->prepare("insert_new", kInsertNew);
    connection->prepare("replace", kReplace);
    connection->prepare("owner_of", kOwnerOf);
    connection->prepare("bump_list_version", kBumpListVersion);
    connection->prepare("list_version", "SELECT version FROM list_version");
    connection->prepare("every_name", "SELECT name FROM plays ORDER BY name");
    connection->prepare("copy_in", kCopyIn);
    return connection;
}

// libpq's messages run over lines ("...failed: Connection refused\n\tIs the server running...");
// the log takes one.
std::string databaseError(const std::exception& e) {
    std::string text = std::string("database: ") + e.what();
    for (char& c : text)
        if (c == '\n' || c == '\t') c = ' ';
    while (text.ends_with(' ')) text.pop_back();
    return text;
}

int playbookNumber(const std::string& name) { return storage::playbookOf(name).value_or(0); }

}  // namespace

struct PostgresStore::Lease {
    std::unique_ptr<pqxx::connection> connection;
    bool reused = false;  // it served calls before, so it may have broken since
};

PostgresStore::PostgresStore(std::string url, std::size_t connections)
    : url_(withConnectTimeout(url, kConnectTimeoutSeconds)), most_(connections) {}

PostgresStore::~PostgresStore() = default;

// An idle connection, else a new one while fewer than the most are open, else one given back
// within the wait. An empty lease when none came.
PostgresStore::Lease PostgresStore::lease() {
    std::unique_lock lock(mutex_);
    if (!returned_.wait_for(lock, kLeaseWait, [this] { return !idle_.empty() || open_ < most_; })) return {};
    if (!idle_.empty()) {
        Lease lease{std::move(idle_.back()), true};
        idle_.pop_back();
        return lease;
    }
    ++open_;
    lock.unlock();
    try {
        return {connect(url_), false};
    } catch (...) {
        lock.lock();
        --open_;
        returned_.notify_one();
        throw;
    }
}

void PostgresStore::giveBack(Lease& lease, bool keep) {
    if (!lease.connection) return;
    std::lock_guard lock(mutex_);
    if (keep) {
        idle_.push_back(std::move(lease.connection));
    } else {
        --open_;
    }
    lease.connection.reset();
    returned_.notify_one();
}

void PostgresStore::dropIdle() {
    std::lock_guard lock(mutex_);
    open_ -= idle_.size();
    idle_.clear();
    returned_.notify_all();
}

// Runs work on a leased connection. A connection broken since its last call is dropped with
// the idle ones and the work tried once more on a new one, so a database restart costs no
// request; every
// call here is a single transaction, and an upload run twice leaves what it left once.
template <class T, class Work>
StoreResult<T> PostgresStore::withConnection(Work work) {
    for (int attempt = 0;; ++attempt) {
        Lease leased;
        try {
            leased = lease();
            if (!leased.connection) return {StoreStatus::Unavailable, "every database connection is busy"};
            StoreResult<T> result = work(*leased.connection);
            giveBack(leased, true);
            return result;
        } catch (const pqxx::broken_connection& e) {
            const bool retry = leased.reused && attempt == 0;
            giveBack(leased, false);
            dropIdle();  // opened before the break, they are most likely broken too
            if (!retry) return {StoreStatus::Unavailable, databaseError(e)};
        } catch (const pqxx::in_doubt_error& e) {
            giveBack(leased, false);
            return {StoreStatus::Unavailable, databaseError(e)};
        } catch (const pqxx::sql_error& e) {
            // The statement failed; the connection may still serve, unless it closed with it.
            giveBack(leased, leased.connection && leased.connection->is_open());
            return {StoreStatus::Failed, databaseError(e)};
        } catch (const std::exception& e) {
            giveBack(leased, false);
            return {StoreStatus::Unavailable, databaseError(e)};
        }
    }
}

StoreResult<int> PostgresStore::migrate() {
    return withConnection<int>([](pqxx::connection& connection) -> StoreResult<int> {
        pqxx::work work(connection);
        work.exec_params("SELECT pg_advisory_xact_lock($1)", kSchemaLock);
        work.exec("CREATE TABLE IF NOT EXISTS schema_version (version integer NOT NULL)");
        pqxx::result rows = work.exec("SELECT version FROM schema_version");
        const int found = rows.empty() ? 0 : rows[0][0].as<int>();
        if (found > kSchemaVersion)
            return {StoreStatus::Failed, "the database's schema is version " + std::to_string(found) +
                                             ", newer than this server's " + std::to_string(kSchemaVersion)};
        for (int version = found + 1; version <= kSchemaVersion; ++version) work.exec(kMigrations[version - 1]);
        work.exec_params(rows.empty() ? "INSERT INTO schema_version VALUES ($1)" : "UPDATE schema_version SET version = $1",
                         kSchemaVersion);
        work.commit();
        return kSchemaVersion;
    });
}

StoreResult<StoredPlay> PostgresStore::store(const std::string& name, const std::string& bytes, std::string_view editToken) {
    if (!storage::isWellFormedPlayFileName(name)) return {StoreStatus::Refused, "not a play file name"};
    const std::string offeredId = newShareId(), offeredToken = newEditToken();
    if (offeredId.empty() || offeredToken.empty()) return {StoreStatus::Failed, "no random share id or edit token could be made"};
    const std::string offeredHash = editTokenHash(offeredToken);
    const pqxx::binarystring content(bytes.data(), bytes.size());
    return withConnection<StoredPlay>([&](pqxx::connection& connection) -> StoreResult<StoredPlay> {
        pqxx::work work(connection);
        pqxx::result inserted = work.exec_prepared("insert_new", name, storage::playTeamPin(name), playbookNumber(name),
                                                   content, offeredId, offeredHash);
        if (!inserted.empty()) {
            work.exec_prepared("bump_list_version");
            work.commit();
            return StoredPlay{inserted[0][0].as<std::string>(), offeredToken};
        }
        const pqxx::field owner = work.exec_prepared1("owner_of", name)[0];
        if (!owner.is_null() && !tokenMatches(editToken, owner.c_str())) return {StoreStatus::Forbidden};
        const std::string id = work.exec_prepared1("replace", name, content, offeredHash)[0].as<std::string>();
        work.commit();
        return StoredPlay{id, owner.is_null() ? offeredToken : ""};
    });
}

StoreResult<std::string> PostgresStore::read(const std::string& name) {
    if (!storage::isWellFormedPlayFileName(name)) return {StoreStatus::Refused, "not a play file name"};
    return withConnection<std::string>([&](pqxx::connection& connection) -> StoreResult<std::string> {
        pqxx::nontransaction work(connection);
        pqxx::result rows = work.exec_prepared("read", name);
        if (rows.empty()) return {StoreStatus::NotFound};
        return pqxx::binarystring(rows[0][0]).str();
    });
}

// One look at the list's version; the names again only after a new one was stored.
StoreResult<std::vector<std::string>> PostgresStore::listed(std::string_view team) {
    return withConnection<std::vector<std::string>>(
        [&](pqxx::connection& connection) -> StoreResult<std::vector<std::string>> {
            const long long version = [&] {
                pqxx::nontransaction work(connection);
                return work.exec_prepared1("list_version")[0].as<long long>();
            }();
            std::shared_ptr<const std::vector<std::string>> names;
            {
                std::lock_guard lock(mutex_);
                if (listVersion_ == version) names = names_;
            }
            if (!names) names = everyName(connection);
            return listedFor(*names, team);
        });
}

// The names and the version they are of, from one snapshot; kept unless newer ones are.
std::shared_ptr<const std::vector<std::string>> PostgresStore::everyName(pqxx::connection& connection) {
    pqxx::transaction<pqxx::repeatable_read, pqxx::read_only> snapshot(connection);
    const long long version = snapshot.exec_prepared1("list_version")[0].as<long long>();
    pqxx::result rows = snapshot.exec_prepared("every_name");
    snapshot.commit();
    auto names = std::make_shared<std::vector<std::string>>();
    names->reserve(rows.size());
    for (const pqxx::row& row : rows) names->push_back(row[0].as<std::string>());
    std::lock_guard lock(mutex_);
    if (version > listVersion_) {
        listVersion_ = version;
        names_ = names;
    }
    return names;
}

StoreResult<std::vector<ListedPlay>> PostgresStore::listedWithIds(std::string_view team) {
    return withConnection<std::vector<ListedPlay>>(
        [&](pqxx::connection& connection) -> StoreResult<std::vector<ListedPlay>> {
            pqxx::nontransaction work(connection);
            pqxx::result rows = work.exec_prepared("listed_with_ids", std::string(team));
            std::vector<ListedPlay> plays;
            plays.reserve(rows.size());
            for (const pqxx::row& row : rows) {
                const auto storedAt = std::chrono::system_clock::time_point(
                    std::chrono::duration_cast<std::chrono::system_clock::duration>(
                        std::chrono::microseconds(row[2].as<long long>())));
                plays.push_back({row[0].as<std::string>(), row[1].as<std::string>(), storedAt});
            }
            return plays;
        });
}

StoreResult<std::string> PostgresStore::nameOf(std::string_view shareId) {
    if (!isShareId(shareId)) return {StoreStatus::NotFound};
    return withConnection<std::string>([&](pqxx::connection& connection) -> StoreResult<std::string> {
        pqxx::nontransaction work(connection);
        pqxx::result rows = work.exec_prepared("name_of", std::string(shareId));
        if (rows.empty()) return {StoreStatus::NotFound};
        return rows[0][0].as<std::string>();
    });
}

StoreResult<bool> PostgresStore::check() {
    return withConnection<bool>([](pqxx::connection& connection) -> StoreResult<bool> {
        pqxx::nontransaction work(connection);
        work.exec("SELECT 1");
        return true;
    });
}

StoreResult<bool> PostgresStore::copyIn(const ListedPlay& play, const std::string& bytes,
                                       const std::optional<std::string>& ownerHash) {
    if (!storage::isWellFormedPlayFileName(play.fileName)) return {StoreStatus::Refused, "not a play file name"};
    if (!isShareId(play.shareId)) return {StoreStatus::Refused, "not a share id"};
    const long long micros =
        std::chrono::duration_cast<std::chrono::microseconds>(play.storedAt.time_since_epoch()).count();
    const pqxx::binarystring content(bytes.data(), bytes.size());
    return withConnection<bool>([&](pqxx::connection& connection) -> StoreResult<bool> {
        pqxx::work work(connection);
        try {
            work.exec_prepared("copy_in", play.fileName, storage::playTeamPin(play.fileName),
                               playbookNumber(play.fileName), content, micros, play.shareId,
                               ownerHash ? ownerHash->c_str() : nullptr);
        } catch (const pqxx::unique_violation&) {
            return {StoreStatus::Refused, "its share id belongs to another play"};
        }
        work.exec_prepared("bump_list_version");
        work.commit();
        return true;
    });
}

}  // namespace server
