// korvalo-server --import-dir DIR --db URL: a directory store copied into a database, each
// play with its share id (so links keep working) and the time it was stored.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "server/directory_store.h"
#include "server/postgres_store.h"

namespace server {

struct ImportCount {
    std::size_t copied = 0;
    std::vector<std::string> refusals;  // "NAME: why", one for each play not copied
};

// Copies every play of from into to; a play of the same name in the database is replaced. A
// play is refused when its file cannot be read, it is no play an upload could store, or its
// share id belongs to another play in the database. Unavailable when the database stops
// answering, with the plays copied until then in place.
model::Result<ImportCount, StoreStatus> importDirectory(DirectoryStore& from, PostgresStore& to);

}  // namespace server
