// The plays of the directory store: one file per play in one directory, named by its play file
// name. Only well-formed play file names are ever opened, so no request reaches outside the directory.
// The names are read from the directory once, at the start, and kept in memory (listing a
// directory of 10,000 plays costs 20 ms); the directory is the server's own from then on.
// At the start the store also removes the temporary files of writes that a stopped server
// left unfinished (".upload-" and six letters or digits; no play file name looks so).
// A play is read as the app reads a document: only a regular file of at most a play's size,
// opened without waiting, so a FIFO, a device or a huge file in its place is refused.
#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/result.h"
#include "server/play_store.h"

namespace server {

class PlayDirectory {
public:
    explicit PlayDirectory(std::filesystem::path dir);
    const std::filesystem::path& dir() const { return dir_; }
    // Why the directory could not be listed at the start; empty when it was.
    const std::string& problem() const { return problem_; }

    // Replaces the play of that name as a whole: readers see the old bytes or the new ones,
    // never a part. On failure, what failed (with the system's reason).
    model::Result<> store(const std::string& name, const std::string& bytes);
    // The stored bytes; NotFound when there is no such play, Refused for a name that is none,
    // Failed when what is there cannot be read as a play's file.
    model::Result<std::string, StoreStatus> read(const std::string& name) const;
    // Whether a file can be written in the directory now; why not when it cannot.
    model::Result<> checkWritable() const;
    // Every stored play file name, sorted.
    std::vector<std::string> names() const;

private:
    std::filesystem::path dir_;
    std::string problem_;
    mutable std::mutex mutex_;
    std::set<std::string> names_;
};

}  // namespace server
