#include "server/postgres_store.h"

#include <endian.h>
#include <libpq-fe.h>

#include <cstring>
#include <set>
#include <pqxx/pqxx>

#include "server/database_url.h"
#include "server/digest.h"
#include "server/edit_token.h"
#include "server/gzip.h"
#include "server/play_list.h"
#include "server/share_ids.h"
#include "storage/play_name.h"

namespace server {

namespace {

// How long a call waits for a connection when all of them are in use.
constexpr auto kLeaseWait = std::chrono::seconds(10);
constexpr int kConnectTimeoutSeconds = 5;
// The plays' answers held in memory, their gzip forms among them; the lists' besides.
constexpr std::size_t kPlayBytesHeld = 64u << 20;
constexpr std::size_t kListBytesHeld = 16u << 20;
// The keys known to be fresh are forgotten at once past this many.
constexpr std::size_t kFreshKeysHeld = 100000;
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
    // Each play keeps its ETag and gzip form (empty when gzip is not smaller), made once when
    // it is stored, and a version that every store of it changes, so that a server can answer
    // from what it holds after one look at the version.
    R"(CREATE SEQUENCE play_versions;
       ALTER TABLE plays ADD COLUMN version bigint NOT NULL DEFAULT nextval('play_versions'),
                         ADD COLUMN etag text COLLATE "C",
                         ADD COLUMN gzipped bytea NOT NULL DEFAULT '';
       ALTER SEQUENCE play_versions OWNED BY plays.version;
       UPDATE plays SET etag = left(encode(sha256(bytes), 'hex'), 32);
       ALTER TABLE plays ALTER COLUMN etag SET NOT NULL)",
    // Every change of a play notifies its name on the channel, every change of the list's
    // version the empty payload, whoever makes it: servers that listen know without a query
    // that what they hold is still stored.
    R"(CREATE FUNCTION notify_play_changed() RETURNS trigger LANGUAGE plpgsql AS $$
       BEGIN
           IF TG_OP <> 'INSERT' THEN PERFORM pg_notify('korvalo_changes', OLD.name); END IF;
           IF TG_OP <> 'DELETE' THEN PERFORM pg_notify('korvalo_changes', NEW.name); END IF;
           RETURN NULL;
       END $$;
       CREATE TRIGGER play_changed AFTER INSERT OR UPDATE OR DELETE ON plays
           FOR EACH ROW EXECUTE FUNCTION notify_play_changed();
       CREATE FUNCTION notify_list_changed() RETURNS trigger LANGUAGE plpgsql AS $$
       BEGIN PERFORM pg_notify('korvalo_changes', ''); RETURN NULL; END $$;
       CREATE TRIGGER list_changed AFTER INSERT OR UPDATE OR DELETE ON list_version
           FOR EACH STATEMENT EXECUTE FUNCTION notify_list_changed())",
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
    "INSERT INTO plays (name, team_pin, playbook, bytes, etag, gzipped, stored_at, share_id, owner_hash) "
    "VALUES ($1, $2, $3, $4, $5, $6, now(), $7, $8) ON CONFLICT (name) DO NOTHING RETURNING share_id";
constexpr const char* kOwnerOf = "SELECT owner_hash FROM plays WHERE name = $1 FOR UPDATE";
constexpr const char* kReplace =
    "UPDATE plays SET bytes = $2, etag = $3, gzipped = $4, version = nextval('play_versions'), stored_at = now(), "
    "owner_hash = coalesce(owner_hash, $5) WHERE name = $1 RETURNING share_id";
constexpr const char* kBumpListVersion = "UPDATE list_version SET version = version + 1";
constexpr const char* kCopyIn =
    "INSERT INTO plays (name, team_pin, playbook, bytes, etag, gzipped, stored_at, share_id, owner_hash) "
    "VALUES ($1, $2, $3, $4, $5, $6, to_timestamp($7::bigint / 1000000.0), $8, $9) "
    "ON CONFLICT (name) DO UPDATE "
    "SET bytes = EXCLUDED.bytes, etag = EXCLUDED.etag, gzipped = EXCLUDED.gzipped, version = nextval('play_versions'), "
    "stored_at = EXCLUDED.stored_at, share_id = EXCLUDED.share_id, owner_hash = EXCLUDED.owner_hash";

constexpr const char* kChangeChannel = "korvalo_changes";

// The statements whose results are read in binary. A play's version and ETag, with its bytes
// only when the version is not $2, the one held: its gzip form when $3 asks for gzip and it
// has one.
constexpr const char* kServedPlay =
    "SELECT version, etag, "
    "CASE WHEN version = $2 THEN NULL WHEN $3 AND octet_length(gzipped) > 0 THEN gzipped ELSE bytes END, "
    "$3 AND octet_length(gzipped) > 0 FROM plays WHERE name = $1";
constexpr const char* kReadBytes = "SELECT bytes FROM plays WHERE name = $1";

// The bytes, their ETag and their gzip form (empty when gzip is not smaller), as a play row
// keeps them.
struct StoredForms {
    pqxx::binarystring bytes;
    std::string etag;
    pqxx::binarystring gzipped;
};

StoredForms storedFormsOf(const std::string& bytes) {
    std::optional<std::string> packed = gzipped(bytes);
    if (packed && packed->size() >= bytes.size()) packed.reset();
    const std::string gz = packed.value_or("");
    return {pqxx::binarystring(bytes.data(), bytes.size()), digestOf(bytes), pqxx::binarystring(gz.data(), gz.size())};
}

}  // namespace

// A connection that also runs statements through libpq with results in binary: libpqxx 6
// asks for every result as text, where a bytea comes hex-escaped at twice its size and must
// be decoded. libpq's handle is reached through libpqxx's large-object class, which keeps it
// for its own binary reads.
class PostgresStore::Connection : public pqxx::connection {
public:
    explicit Connection(const std::string& url) : pqxx::connection(url) {
        // The handle kept below stays the connection's: a broken one is dropped, never reopened.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        inhibit_reactivation(true);
#pragma GCC diagnostic pop
        pqxx::work work(*this);
        raw_ = Handle::of(work);
        work.commit();
    }

    using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

    // Runs the statement, prepared under name on its first run, its parameters as text;
    // throws as libpqxx does.
    Result execBinary(const char* name, const char* sql, const std::vector<std::string>& params) {
        if (prepared_.insert(name).second) {
            Result made(PQprepare(raw_, name, sql, 0, nullptr), &PQclear);
            if (!made || PQresultStatus(made.get()) != PGRES_COMMAND_OK) prepared_.erase(name);
            checked(made.get(), PGRES_COMMAND_OK);
        }
        std::vector<const char*> values;
        for (const std::string& param : params) values.push_back(param.c_str());
        Result result(PQexecPrepared(raw_, name, int(values.size()), values.data(), nullptr, nullptr, 1), &PQclear);
        checked(result.get(), PGRES_TUPLES_OK);
        return result;
    }

private:
    struct Handle : pqxx::largeobject {
        static PGconn* of(const pqxx::dbtransaction& transaction) { return raw_connection(transaction); }
    };

    void checked(const PGresult* result, ExecStatusType wanted) const {
        if (result && PQresultStatus(result) == wanted) return;
        const std::string error = result ? PQresultErrorMessage(result) : PQerrorMessage(raw_);
        if (PQstatus(raw_) != CONNECTION_OK) throw pqxx::broken_connection(error);
        throw pqxx::sql_error(error);
    }

    PGconn* raw_ = nullptr;
    std::set<std::string> prepared_;
};

namespace {

// A field of a binary result: bytes as they are, a bigint in network order.
std::string bytesAt(const PGresult* result, int column) {
    return std::string(PQgetvalue(result, 0, column), std::size_t(PQgetlength(result, 0, column)));
}

long long bigintAt(const PGresult* result, int column) {
    std::uint64_t value = 0;
    std::memcpy(&value, PQgetvalue(result, 0, column), sizeof value);
    return static_cast<long long>(be64toh(value));
}

std::unique_ptr<PostgresStore::Connection> connect(const std::string& url) {
    auto connection = std::make_unique<PostgresStore::Connection>(url);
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

// Where a play's gzip form is held, beside its plain one under its name.
std::string gzipKeyOf(const std::string& name) { return name + "\n gzip"; }

}  // namespace

struct PostgresStore::Lease {
    std::unique_ptr<Connection> connection;
    bool reused = false;  // it served calls before, so it may have broken since
};

PostgresStore::PostgresStore(std::string url, std::size_t connections)
    : url_(withConnectTimeout(url, kConnectTimeoutSeconds)), most_(connections), plays_(kPlayBytesHeld), lists_(kListBytesHeld) {}

PostgresStore::~PostgresStore() = default;

// The feed is started by the first request for a play or a list, so that a store made for a
// migration or an import opens no connection of its own for it.
void PostgresStore::startFeed() {
    std::call_once(feedStarted_, [this] {
        feed_ = std::make_unique<ChangeFeed>(url_, kChangeChannel,
                                             ChangeFeed::Events{[this](const std::string& name) { changed(name); },
                                                                [this] { lostChanges(); }});
    });
}

void PostgresStore::changed(const std::string& name) {
    std::lock_guard lock(freshMutex_);
    ++changes_;
    if (name.empty()) {
        freshLists_.clear();
    } else {
        freshPlays_.erase(name);
        freshPlays_.erase(gzipKeyOf(name));
    }
}

void PostgresStore::lostChanges() {
    std::lock_guard lock(freshMutex_);
    ++changes_;
    freshPlays_.clear();
    freshLists_.clear();
}

// Taken before a look at the database: none when changes may go unreported.
std::optional<std::uint64_t> PostgresStore::changeStamp() {
    std::lock_guard lock(freshMutex_);
    if (!feed_ || !feed_->listening()) return std::nullopt;
    return changes_;
}

// The version a look found is known to stay the stored one until a change is reported, when
// nothing was reported and the feed listened throughout the look.
void PostgresStore::trust(FreshVersions& fresh, const std::string& key, long long version, std::optional<std::uint64_t> stamp) {
    std::lock_guard lock(freshMutex_);
    if (!stamp || *stamp != changes_ || !feed_->listening()) return;
    if (fresh.size() >= kFreshKeysHeld) fresh.clear();
    fresh[key] = version;
}

void PostgresStore::afterChanges(std::function<void(bool)> then) {
    startFeed();
    feed_->afterRoundTrip(std::move(then));
}

// The body held under key while its version is known to be the stored one; none when a look
// at the database is needed.
CachedBodyPtr PostgresStore::freshBody(FreshVersions& fresh, VersionedBodies& bodies, const std::string& key) {
    long long version = 0;
    {
        std::lock_guard lock(freshMutex_);
        auto at = fresh.find(key);
        if (at == fresh.end()) return nullptr;
        version = at->second;
    }
    const VersionedBodies::Held held = bodies.find(key);
    return held.version == version ? held.body : nullptr;
}

// A name that is no play's is never held: only looks make a body fresh, and they refuse it.
CachedBodyPtr PostgresStore::heldPlay(const std::string& name, bool gzip) {
    return freshBody(freshPlays_, plays_, gzip ? gzipKeyOf(name) : name);
}

CachedBodyPtr PostgresStore::heldList(const std::string& team) { return freshBody(freshLists_, lists_, team); }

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
model::Result<T, StoreStatus> PostgresStore::withConnection(Work work) {
    for (int attempt = 0;; ++attempt) {
        Lease leased;
        try {
            leased = lease();
            if (!leased.connection) return {StoreStatus::Unavailable, "every database connection is busy"};
            model::Result<T, StoreStatus> result = work(*leased.connection);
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

model::Result<int, StoreStatus> PostgresStore::migrate() {
    return withConnection<int>([](pqxx::connection& connection) -> model::Result<int, StoreStatus> {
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

model::Result<StoredPlay, StoreStatus> PostgresStore::store(const std::string& name, const std::string& bytes,
                                                            std::string_view editToken) {
    if (!storage::isWellFormedPlayFileName(name)) return {StoreStatus::Refused, "not a play file name"};
    const std::string offeredId = newShareId(), offeredToken = newEditToken();
    if (offeredId.empty() || offeredToken.empty()) return {StoreStatus::Failed, "no random share id or edit token could be made"};
    const std::string offeredHash = editTokenHash(offeredToken);
    const StoredForms forms = storedFormsOf(bytes);
    return withConnection<StoredPlay>([&](pqxx::connection& connection) -> model::Result<StoredPlay, StoreStatus> {
        pqxx::work work(connection);
        pqxx::result inserted = work.exec_prepared("insert_new", name, storage::playTeamPin(name), playbookNumber(name),
                                                   forms.bytes, forms.etag, forms.gzipped, offeredId, offeredHash);
        if (!inserted.empty()) {
            work.exec_prepared("bump_list_version");
            work.commit();
            return StoredPlay{inserted[0][0].as<std::string>(), offeredToken};
        }
        const pqxx::field owner = work.exec_prepared1("owner_of", name)[0];
        if (!owner.is_null() && !tokenMatches(editToken, owner.c_str())) return {StoreStatus::Forbidden};
        const std::string id =
            work.exec_prepared1("replace", name, forms.bytes, forms.etag, forms.gzipped, offeredHash)[0].as<std::string>();
        work.commit();
        return StoredPlay{id, owner.is_null() ? offeredToken : ""};
    });
}

model::Result<std::string, StoreStatus> PostgresStore::read(const std::string& name) {
    if (!storage::isWellFormedPlayFileName(name)) return {StoreStatus::Refused, "not a play file name"};
    return withConnection<std::string>([&](Connection& connection) -> model::Result<std::string, StoreStatus> {
        Connection::Result row = connection.execBinary("read_bytes", kReadBytes, {name});
        if (PQntuples(row.get()) == 0) return {StoreStatus::NotFound};
        return bytesAt(row.get(), 0);
    });
}

// One query: the play's version, and its bytes only when they are not the ones held. The
// plain and the gzip form are held apart, each fetched for the first client that takes it.
model::Result<CachedBodyPtr, StoreStatus> PostgresStore::servedPlay(const std::string& name, bool gzip) {
    if (!storage::isWellFormedPlayFileName(name)) return {StoreStatus::Refused, "not a play file name"};
    startFeed();
    const std::string key = gzip ? gzipKeyOf(name) : name;
    return playLooks_.get(key, [&] { return lookAtPlay(name, gzip, key); });
}

model::Result<CachedBodyPtr, StoreStatus> PostgresStore::lookAtPlay(const std::string& name, bool gzip, const std::string& key) {
    const std::optional<std::uint64_t> stamp = changeStamp();
    const VersionedBodies::Held held = plays_.find(key);
    return withConnection<CachedBodyPtr>([&](Connection& connection) -> model::Result<CachedBodyPtr, StoreStatus> {
        Connection::Result row =
            connection.execBinary("served_play", kServedPlay, {name, std::to_string(held.version), gzip ? "t" : "f"});
        if (PQntuples(row.get()) == 0) return {StoreStatus::NotFound};
        const long long version = bigintAt(row.get(), 0);
        trust(freshPlays_, key, version, stamp);
        if (PQgetisnull(row.get(), 0, 2)) return held.body;
        auto body = std::make_shared<CachedBody>();
        const std::string digest = bytesAt(row.get(), 1);
        body->etag = "\"" + digest + "\"";
        body->gzipEtag = "\"" + digest + "-gzip\"";
        const bool packed = *PQgetvalue(row.get(), 0, 3) != 0;
        (packed ? body->gzipped : body->bytes) = sharedBytes(bytesAt(row.get(), 2));
        plays_.keep(key, version, body);
        return CachedBodyPtr(body);
    });
}

// One look at the list's version; the text made again only after a new name was stored.
model::Result<CachedBodyPtr, StoreStatus> PostgresStore::servedList(const std::string& team) {
    startFeed();
    return listLooks_.get(team, [&] { return lookAtList(team); });
}

model::Result<CachedBodyPtr, StoreStatus> PostgresStore::lookAtList(const std::string& team) {
    const std::optional<std::uint64_t> stamp = changeStamp();
    return withConnection<CachedBodyPtr>([&](pqxx::connection& connection) -> model::Result<CachedBodyPtr, StoreStatus> {
        const long long version = listVersion(connection);
        trust(freshLists_, team, version, stamp);
        const VersionedBodies::Held held = lists_.find(team);
        if (held.body && held.version == version) return held.body;
        CachedBodyPtr body = cachedBodyOf(playListText(listedFor(*namesAt(connection, version), team)));
        lists_.keep(team, version, body);
        return body;
    });
}

// One look at the list's version; the names again only after a new one was stored.
model::Result<std::vector<std::string>, StoreStatus> PostgresStore::listed(std::string_view team) {
    return withConnection<std::vector<std::string>>(
        [&](pqxx::connection& connection) -> model::Result<std::vector<std::string>, StoreStatus> {
            return listedFor(*namesAt(connection, listVersion(connection)), team);
        });
}

long long PostgresStore::listVersion(pqxx::connection& connection) {
    pqxx::nontransaction work(connection);
    return work.exec_prepared1("list_version")[0].as<long long>();
}

// The names held when they are of version, else read again.
std::shared_ptr<const std::vector<std::string>> PostgresStore::namesAt(pqxx::connection& connection, long long version) {
    {
        std::lock_guard lock(mutex_);
        if (listVersion_ == version) return names_;
    }
    return everyName(connection);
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

model::Result<std::vector<ListedPlay>, StoreStatus> PostgresStore::listedWithIds(std::string_view team) {
    return withConnection<std::vector<ListedPlay>>(
        [&](pqxx::connection& connection) -> model::Result<std::vector<ListedPlay>, StoreStatus> {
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

model::Result<std::string, StoreStatus> PostgresStore::nameOf(std::string_view shareId) {
    if (!isShareId(shareId)) return {StoreStatus::NotFound};
    return withConnection<std::string>([&](pqxx::connection& connection) -> model::Result<std::string, StoreStatus> {
        pqxx::nontransaction work(connection);
        pqxx::result rows = work.exec_prepared("name_of", std::string(shareId));
        if (rows.empty()) return {StoreStatus::NotFound};
        return rows[0][0].as<std::string>();
    });
}

model::Result<bool, StoreStatus> PostgresStore::check() {
    return withConnection<bool>([](pqxx::connection& connection) -> model::Result<bool, StoreStatus> {
        pqxx::nontransaction work(connection);
        work.exec("SELECT 1");
        return true;
    });
}

model::Result<bool, StoreStatus> PostgresStore::copyIn(const ListedPlay& play, const std::string& bytes,
                                       const std::optional<std::string>& ownerHash) {
    if (!storage::isWellFormedPlayFileName(play.fileName)) return {StoreStatus::Refused, "not a play file name"};
    if (!isShareId(play.shareId)) return {StoreStatus::Refused, "not a share id"};
    const long long micros =
        std::chrono::duration_cast<std::chrono::microseconds>(play.storedAt.time_since_epoch()).count();
    const StoredForms forms = storedFormsOf(bytes);
    return withConnection<bool>([&](pqxx::connection& connection) -> model::Result<bool, StoreStatus> {
        pqxx::work work(connection);
        try {
            work.exec_prepared("copy_in", play.fileName, storage::playTeamPin(play.fileName),
                               playbookNumber(play.fileName), forms.bytes, forms.etag, forms.gzipped, micros,
                               play.shareId, ownerHash ? ownerHash->c_str() : nullptr);
        } catch (const pqxx::unique_violation&) {
            return {StoreStatus::Refused, "its share id belongs to another play"};
        }
        work.exec_prepared("bump_list_version");
        work.commit();
        return true;
    });
}

}  // namespace server
