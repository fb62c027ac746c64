// The plays of the directory store: one file per play in one directory, named by its play file
// name. Only well-formed play file names are ever opened, so no request reaches outside the directory.
// The names are read from the directory once, at the start, and kept in memory (listing a
// directory of 10,000 plays costs 20 ms); the directory is the server's own from then on.
// At the start the store also removes the temporary files of writes that a stopped server
// left unfinished (".upload-" and six letters or digits; no play file name looks so).
#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace server {

class PlayDirectory {
public:
    explicit PlayDirectory(std::filesystem::path dir);
    const std::filesystem::path& dir() const { return dir_; }

    // Replaces the play of that name as a whole: readers see the old bytes or the new ones,
    // never a part. False when the name is refused or the file could not be written.
    bool store(const std::string& name, const std::string& bytes);
    // The stored bytes; nothing when there is no such play or the name is refused.
    std::optional<std::string> read(const std::string& name) const;
    // Every stored play file name, sorted.
    std::vector<std::string> names() const;

private:
    std::filesystem::path dir_;
    mutable std::mutex mutex_;
    std::set<std::string> names_;
};

}  // namespace server
