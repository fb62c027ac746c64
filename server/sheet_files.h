// Play sheets (PDF) kept as files in the previews' folder, named like the previews by the
// play's share id and a digest of its bytes ("ID-DIGEST.pdf"): each is drawn once per stored
// version of a play, and servers that share the folder draw it once between them (one draws
// under a claim while the others wait for it). A sheet of other bytes of the same id
// replaces the older one.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace server {

struct SheetFile {
    std::string bytes;
    std::string version;  // the file's name without ".pdf": it changes with the play's bytes
};

class SheetFiles {
public:
    using Draw = std::function<std::optional<std::string>()>;
    explicit SheetFiles(std::filesystem::path dir) : dir_(std::move(dir)) {}

    // The sheet of the play stored under id with these bytes, drawn by draw when no server
    // has drawn it yet; nothing when draw could not. One that cannot be kept is still given.
    std::optional<SheetFile> get(const std::string& id, const std::string& bytes, const Draw& draw) const;

private:
    void keep(const std::filesystem::path& file, const std::string& id, const std::string& pdf) const;

    std::filesystem::path dir_;
};

}  // namespace server
