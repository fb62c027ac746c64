// The pages' own files (server/web: scripts and the style sheet), built into the server.
#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

struct WebFile {
    std::string_view bytes;
    const char* contentType;
};

// The file of that name; nothing for any other name.
std::optional<WebFile> webFile(std::string_view name);

// Every file by name (made at build time).
const std::vector<std::pair<std::string_view, std::string_view>>& embeddedWebFiles();

}  // namespace server
