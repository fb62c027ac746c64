// Where the server keeps the shared plays: a directory of its own (DirectoryStore, nothing to
// install) or a PostgreSQL database that several servers share (PostgresStore). Every call
// blocks until the store has answered and may come from any thread at once.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/result.h"
#include "server/body_cache.h"
#include "server/play_list.h"

namespace server {

// Why a store call failed (Ok: it did not); the server answers each with its own HTTP status.
enum class StoreStatus {
    Ok,
    NotFound,     // no such play, or no play has that share id
    Refused,      // not a play file name
    Forbidden,    // the play has an owner, and the edit token sent is not its
    Unavailable,  // the store does not answer (the database is down); asking again may succeed
    Failed,       // the store answered but could not do it (a write failed)
};

// A stored play as the list page shows it.
struct ListedPlay {
    std::string fileName;
    std::string shareId;
    std::chrono::system_clock::time_point storedAt{};
};

// What an upload stored: the play's share id (empty when it got none) and, when this upload
// made its owner, the edit token to send back with later uploads of the name.
struct StoredPlay {
    std::string shareId;
    std::string editToken;
};

class PlayStore {
public:
    virtual ~PlayStore() = default;

    // Stores the play whole, replacing one of the same name: a reader sees the old bytes or the
    // new ones, never a part. The share id is made when the name is first stored and kept by
    // every later upload. A play with an owner is replaced only with its edit token (else
    // Forbidden, and nothing changes); one without (stored before owners existed, or new)
    // gets a new token, which only this answer carries.
    virtual model::Result<StoredPlay, StoreStatus> store(const std::string& name, const std::string& bytes,
                                          std::string_view editToken) = 0;
    virtual model::Result<std::string, StoreStatus> read(const std::string& name) = 0;
    // The play file names listed for team, sorted: every play without a team (PIN "0000") and,
    // when team is exactly a team's PIN, that team's plays.
    virtual model::Result<std::vector<std::string>, StoreStatus> listed(std::string_view team) = 0;
    // The same plays with their share ids and the times they were stored.
    virtual model::Result<std::vector<ListedPlay>, StoreStatus> listedWithIds(std::string_view team) = 0;
    // The play file name that has the share id.
    virtual model::Result<std::string, StoreStatus> nameOf(std::string_view shareId) = 0;
    // Whether the store answers now.
    virtual model::Result<bool, StoreStatus> check() = 0;
    // Whether every change to the plays comes through this server (a directory it owns), so
    // that what it holds in memory of them stays right; a database is shared by several.
    [[nodiscard]] virtual bool changesOnlyHere() const = 0;

    // For a store that others change too: the play as it is answered, with its ETag, in the
    // form asked for (gzip when gzip is true and smaller), and the list text for team. A
    // store that keeps versions answers from what it holds while the version is the same;
    // here both are made anew for each call.
    virtual model::Result<CachedBodyPtr, StoreStatus> servedPlay(const std::string& name, bool gzip) {
        (void)gzip;
        model::Result<std::string, StoreStatus> bytes = read(name);
        if (!bytes.ok()) return {bytes.kind, bytes.error};
        return cachedBodyOf(std::move(bytes.value));
    }
    // Without a look at the store: calls then(true) once, maybe later on another thread, when
    // every change committed before this call is known here, so that heldPlay and heldList
    // called after it answer as a look begun now would; then(false) when it cannot tell.
    // Here always false, at once.
    virtual void afterChanges(std::function<void(bool)> then) { then(false); }
    // What servedPlay (servedList) would give, when what is held is known to be still stored,
    // as of the changes known; none when the store must be asked. Never waits.
    virtual CachedBodyPtr heldPlay(const std::string& name, bool gzip) {
        (void)name, (void)gzip;
        return nullptr;
    }
    virtual CachedBodyPtr heldList(const std::string& team) {
        (void)team;
        return nullptr;
    }
    virtual model::Result<CachedBodyPtr, StoreStatus> servedList(const std::string& team) {
        model::Result<std::vector<std::string>, StoreStatus> names = listed(team);
        if (!names.ok()) return {names.kind, names.error};
        return cachedBodyOf(playListText(names.value));
    }
};

}  // namespace server
