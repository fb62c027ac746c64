// File helpers on plain file names in the documents directory. A name that is not a plain
// file name (empty, a path separator, "..", a NUL) is refused by every helper.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace app {
class Debugger;
}

namespace storage {

bool isPlainFileName(const std::string& name);

class Files {
public:
    Files(std::string documentsDir, const app::Debugger& debugger);
    const std::string& dir() const { return dir_; }
    std::string pathOf(const std::string& name) const;

    // Writes the document to a new file beside the old one and renames it over, so a failed
    // write leaves the old content in place. False when it could not be written.
    bool saveTable(const nlohmann::json& table, const std::string& name) const;
    bool saveTable(const nlohmann::ordered_json& table, const std::string& name) const;
    // The decoded document; nothing when the file cannot be read or is not JSON.
    std::optional<nlohmann::json> loadTable(const std::string& name) const;
    // Always true; a file that cannot be opened is reported to the diagnostics only.
    bool deleteTable(const std::string& name) const;
    // Copies the source's bytes into the destination, which is replaced as saveTable replaces
    // a file. Refuses a source that is also the destination, and an existing destination
    // unless overwrite is set.
    enum class CopyResult { SourceMissing, Failed, Copied };
    CopyResult copyFile(const std::string& source, const std::string& destination, bool overwrite) const;
    // True when the file can be opened for reading.
    bool doesFileExist(const std::string& name) const;

private:
    // The file's descriptor; -1 with errno set when it cannot be opened or the name is refused.
    int openForReading(const std::string& name) const;

    std::string dir_;
    const app::Debugger& debugger_;
};

}  // namespace storage
