/*
 * Finds a built-in file by its exact name in the embedded list and pairs its bytes with a content
 * type chosen by the name's ending, plain bytes being the fallback.
 */
#include "server/web_files.h"

namespace server {

namespace {

const char* contentTypeOf(std::string_view name) {
    if (name.ends_with(".js")) return "text/javascript; charset=utf-8";
    if (name.ends_with(".css")) return "text/css; charset=utf-8";
    return "application/octet-stream";
}

}  // namespace

std::optional<WebFile> webFile(std::string_view name) {
    for (const auto& [fileName, bytes] : embeddedWebFiles())
        if (fileName == name) return WebFile{bytes, contentTypeOf(name)};
    return std::nullopt;
}

}  // namespace server
