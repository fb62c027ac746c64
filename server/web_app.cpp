/*
 * Loads the browser app's files from one directory into memory and answers requests from that
 * copy. The constructor gives each file its content type and cache rule by its name, and find()
 * then only looks in the map. A file changed on disk later is therefore not seen until another
 * WebApp is built.
 */
#include "server/web_app.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace server {

// Kinds of content not named here fall to default-src and are refused. The literals are joined
// into one string, so the space at the end of each line keeps the directives apart.
const char* const kWebAppContentSecurityPolicy =
    "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self' blob: data:; "
    "connect-src 'self'; worker-src 'self'; manifest-src 'self'; base-uri 'none'; form-action 'none'; "
    "frame-ancestors 'none'";

namespace {

constexpr const char* kKeepForAYear = "public, max-age=31536000, immutable";

// An extension outside the table gives null, and the constructor then leaves the file out. The
// match is exact, so ".PNG" is not known.
const char* contentTypeOf(const std::filesystem::path& name) {
    static const std::map<std::string, const char*> kTypes = {
        {".html", "text/html; charset=utf-8"}, {".js", "text/javascript; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},   {".wasm", "application/wasm"},
        {".data", "application/octet-stream"}, {".webmanifest", "application/manifest+json"},
        {".png", "image/png"},                 {".jpg", "image/jpeg"},
        {".json", "application/json"}};
    auto type = kTypes.find(name.extension().string());
    return type == kTypes.end() ? nullptr : type->second;
}

bool carriesContentHash(const std::string& name) {
    // Exactly twelve lower-case hex digits must stand between two dots:
    // "korvalo.0123456789ab.wasm" matches, "index.html" does not and gets "no-cache".
    static const std::regex kHashed(R"([A-Za-z0-9_@-]+\.[0-9a-f]{12}\.[a-z]+)");
    return std::regex_match(name, kHashed);
}

}  // namespace

WebApp::WebApp(const std::filesystem::path& dir) {
    std::error_code ec;
    if (dir.empty() || !std::filesystem::is_directory(dir, ec)) return;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        const char* type = contentTypeOf(entry.path());
        if (!entry.is_regular_file() || !type) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        // A file that could not be opened is left out instead of being served empty.
        if (!in) continue;
        files_[name] = {cachedBodyOf(std::move(bytes).str()), type, carriesContentHash(name) ? kKeepForAYear : "no-cache"};
    }
}

const WebAppFile* WebApp::find(const std::string& path) const {
    constexpr std::string_view kPrefix = "/app/";
    if (!path.starts_with(kPrefix)) return nullptr;
    std::string name = path.substr(kPrefix.size());
    if (name.empty()) name = "index.html";
    auto file = files_.find(name);
    return file == files_.end() ? nullptr : &file->second;
}

}  // namespace server
