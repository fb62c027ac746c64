// The app for browsers (what scripts/build-web.sh puts into build-web/app) at /app/: its
// files are read once at start-up, each with its ETag and gzip form. Files whose names carry
// a hash of their content (korvalo.0123456789ab.wasm) never change under their name, so
// browsers may keep them for a year; the page and the service worker are asked for again.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "server/body_cache.h"

namespace server {

struct WebAppFile {
    CachedBodyPtr body;
    const char* contentType;
    const char* cacheControl;
};

class WebApp {
public:
    WebApp() = default;
    // The files directly in `dir`; none when it is empty or cannot be read.
    explicit WebApp(const std::filesystem::path& dir);

    // The file that a path under /app/ names ("/app/" is index.html); nothing for any other.
    const WebAppFile* find(const std::string& path) const;
    [[nodiscard]] bool empty() const { return files_.empty(); }

private:
    std::map<std::string, WebAppFile, std::less<>> files_;
};

// The page's policy: the server's own files only, as for the other pages, and compiling the
// app's WebAssembly, its manifest, its service worker and the downloads it makes.
extern const char* const kWebAppContentSecurityPolicy;

}  // namespace server
