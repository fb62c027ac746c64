// The store that several servers share: the plays in a PostgreSQL database, one row each in
// the table "plays" (file name as key, team PIN and playbook as indexed columns, the bytes,
// the time stored, the share id and the hash of its owner's edit token). An upload is one transaction that inserts the play or
// replaces it whole, so a reader sees the old play or the new one; the page's list for a team is one indexed query.
//
// Several servers share the database, and each answers from what it holds at that moment.
// What it keeps in memory is checked against a version with one indexed query per request:
// the list of names and the list answers against a counter row that every upload of a new
// name bumps in its own transaction (there is no delete); a play's answer, its bytes or its
// gzip form with its ETag (all three kept in its row, made once when it is stored), against
// the row's version, which every store of the play changes. The bytes cross only when the
// version moved, in libpq's binary format. Requests at once for one play share one query
// begun after they came, so each sees what was stored before it came.
//
// Cheaper still while a change feed listens (change_feed.h): triggers notify every change of a
// play or of the list's version, so a body whose version a look found stays known to be the
// stored one until its change is reported. heldPlay and heldList answer from it, without a
// query, after the one round trip of the feed's connection that afterChanges waits for and many
// requests share; when the feed does not listen, every request looks again.
//
// The schema carries its version in the table "schema_version"; migrate() creates it on the
// first start and brings an older one up to date.
//
// Connections come from a small pool. One that breaks (the database restarted or went away)
// is dropped with the idle ones and the call tried once more on a new one; while the database does not answer,
// every call is Unavailable, and the next call after it is back succeeds.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <pqxx/connection>

#include "server/body_cache.h"
#include "server/change_feed.h"
#include "server/fresh_flights.h"
#include "server/play_store.h"

namespace server {

inline constexpr int kSchemaVersion = 4;

class PostgresStore : public PlayStore {
public:
    // Connects only when first asked; url is a "postgresql://" address (see database_url.h).
    explicit PostgresStore(std::string url, std::size_t connections = 8);
    ~PostgresStore() override;
    PostgresStore(const PostgresStore&) = delete;
    PostgresStore& operator=(const PostgresStore&) = delete;

    // Creates the schema, or migrates an older one, in one transaction that waits for any other
    // server doing the same. The schema's version.
    model::Result<int, StoreStatus> migrate();

    model::Result<StoredPlay, StoreStatus> store(const std::string& name, const std::string& bytes,
                                                  std::string_view editToken) override;
    model::Result<std::string, StoreStatus> read(const std::string& name) override;
    model::Result<std::vector<std::string>, StoreStatus> listed(std::string_view team) override;
    model::Result<std::vector<ListedPlay>, StoreStatus> listedWithIds(std::string_view team) override;
    model::Result<std::string, StoreStatus> nameOf(std::string_view shareId) override;
    model::Result<bool, StoreStatus> check() override;
    [[nodiscard]] bool changesOnlyHere() const override { return false; }
    model::Result<CachedBodyPtr, StoreStatus> servedPlay(const std::string& name, bool gzip) override;
    model::Result<CachedBodyPtr, StoreStatus> servedList(const std::string& team) override;
    void afterChanges(std::function<void(bool)> then) override;
    CachedBodyPtr heldPlay(const std::string& name, bool gzip) override;
    CachedBodyPtr heldList(const std::string& team) override;

    class Connection;

    // Stores a play with the share id, time and owner (its token's hash; none: no owner) it
    // already has elsewhere (a copy of a directory store); replaces a play of the same name.
    // Refused when another play has that id.
    model::Result<bool, StoreStatus> copyIn(const ListedPlay& play, const std::string& bytes,
                                            const std::optional<std::string>& ownerHash);

private:
    struct Lease;
    Lease lease();
    void giveBack(Lease& lease, bool keep);
    void dropIdle();
    template <class T, class Work>
    model::Result<T, StoreStatus> withConnection(Work work);
    model::Result<CachedBodyPtr, StoreStatus> lookAtPlay(const std::string& name, bool gzip, const std::string& key);
    model::Result<CachedBodyPtr, StoreStatus> lookAtList(const std::string& team);
    long long listVersion(pqxx::connection& connection);
    std::shared_ptr<const std::vector<std::string>> namesAt(pqxx::connection& connection, long long version);
    std::shared_ptr<const std::vector<std::string>> everyName(pqxx::connection& connection);

    using FreshVersions = std::unordered_map<std::string, long long>;
    void startFeed();
    void changed(const std::string& name);
    void lostChanges();
    std::optional<std::uint64_t> changeStamp();
    void trust(FreshVersions& fresh, const std::string& key, long long version, std::optional<std::uint64_t> stamp);
    CachedBodyPtr freshBody(FreshVersions& fresh, VersionedBodies& bodies, const std::string& key);

    std::string url_;
    std::size_t most_;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<Connection>> idle_;
    std::size_t open_ = 0;  // idle and leased
    long long listVersion_ = -1;
    std::shared_ptr<const std::vector<std::string>> names_;  // every name, sorted, as of listVersion_
    VersionedBodies plays_;  // by file name, and by file name and "gzip" for the gzip forms
    VersionedBodies lists_;  // by the team PIN asked for
    // Requests at once for one play or list share a query begun after they came.
    FreshFlights<model::Result<CachedBodyPtr, StoreStatus>> playLooks_, listLooks_;
    // The versions of the bodies held that are still the stored ones while the feed listens:
    // what a look found, forgotten when a change of it (or a lost connection) is reported.
    std::mutex freshMutex_;
    std::uint64_t changes_ = 0;  // changes and losses reported so far
    FreshVersions freshPlays_, freshLists_;
    std::once_flag feedStarted_;
    std::unique_ptr<ChangeFeed> feed_;  // last: it stops before what it reports to goes
};

}  // namespace server
