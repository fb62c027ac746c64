// File helpers on plain file names in the documents directory. A name that is not a plain
// file name (empty, a path separator, "..", a NUL) is refused by every helper.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "storage/write_failure.h"

namespace engine {
class Debugger;
}

namespace storage {

// Why a file could not be copied or moved: it is missing (nothing is done), or it could not be
// done (a name refused, a read or a write failed: the file stays where it was).
enum class FileFailure { None, Missing, Failed };

[[nodiscard]] bool isPlainFileName(const std::string& name);

// Why a file could not be read.
enum class ReadError {
    Missing,     // no such file
    NotAFile,    // a FIFO, a device, a directory or a socket: never read
    TooLarge,    // more bytes than the reader's limit
    Unreadable,  // it could not be opened (no permission) or a read failed
    NotJson,     // read, but its text is not a JSON document (loadTable only)
};
std::string describe(ReadError error);

// Reads the whole regular file at `path`, of at most `maxBytes`, into the memory that
// `allocate(size)` gives for its bytes. Never blocks: the file is opened without waiting
// and refused before a byte is read unless it is a regular file. Nothing on success.
std::optional<ReadError> readRegularFile(const std::string& path, std::size_t maxBytes,
                                         const std::function<char*(std::size_t)>& allocate);
// The same into a string.
std::optional<ReadError> readRegularFile(const std::string& path, std::size_t maxBytes, std::string& bytes);

class Files {
public:
    Files(std::string documentsDir, const engine::Debugger& debugger);
    const std::string& dir() const { return dir_; }
    std::string pathOf(const std::string& name) const;

    // Writes the document to a new file beside the old one and renames it over, so a failed
    // write leaves the old content in place.
    model::Result<> saveTable(const nlohmann::json& table, const std::string& name) const;
    model::Result<> saveTable(const nlohmann::ordered_json& table, const std::string& name) const;
    // The decoded document of a regular file of at most maxBytes; nothing when the file
    // cannot be read or is not JSON (`error` then says which, when given).
    std::optional<nlohmann::json> loadTable(const std::string& name, std::size_t maxBytes,
                                            ReadError* error = nullptr) const;
    // Removes the file; one that cannot be opened is reported to the diagnostics only.
    void deleteTable(const std::string& name) const;
    // Copies the source's bytes into the destination, which is replaced as saveTable replaces
    // a file. Refuses a source that is also the destination, and an existing destination
    // unless overwrite is set. Success, or why not (a failed write also goes to the diagnostics).
    model::Result<model::Nothing, FileFailure> copyFile(const std::string& source, const std::string& destination,
                                                        bool overwrite) const;
    // True when the file can be opened for reading.
    [[nodiscard]] bool doesFileExist(const std::string& name) const;
    // A line for the diagnostics.
    void log(const std::string& message) const;
    // Success when a file may be written under `name`, else why it is refused.
    model::Result<> checkWritableName(const std::string& name) const;
    // Renames a file that cannot be used out of the way, to NAME.unreadable, or
    // NAME.unreadable.2, .3 ... when those are taken: a file kept earlier is never replaced.
    // The name it now has, or why it could not be moved.
    model::Result<std::string> keepAside(const std::string& name) const;
    // Removes the temporary files (".NAME.tmp") that writes cut short (a crash, a kill) left.
    void removeStaleTemporaries() const;

private:
    // The file's descriptor, opened without waiting on a FIFO; -1 with errno set when it
    // cannot be opened or the name is refused.
    int openForReading(const std::string& name) const;

    std::string dir_;
    const engine::Debugger& debugger_;
};

}  // namespace storage
