// The app for browsers at /app/ on a real server on loopback: each file with its type, ETag
// and gzip form, the hashed ones kept by browsers for a year and the others asked for again,
// the page under a policy that lets it compile WebAssembly; nothing outside the folder.
#include <gtest/gtest.h>

#include <fstream>

#include "server/gzip.h"
#include "server_fixture.h"

namespace fs = std::filesystem;
using server_testing::ServerTest;

namespace {

const std::string kPage = "<!doctype html><title>Korvalo</title><script src=\"app.js\"></script>" + std::string(400, ' ');
const std::string kWasm = std::string("\0asm\1\0\0\0", 8) + std::string(4000, '\7');
const std::string kWorker = "self.addEventListener('fetch', function () {});\n// " + std::string(300, '-');

// A build-web/app of a few files, and what is not served: a folder, a file of no known type.
struct AppFolder {
    testing_support::TempDir dir;
    AppFolder() {
        std::ofstream(dir.path() / "index.html") << kPage;
        std::ofstream(dir.path() / "korvalo.0123456789ab.wasm", std::ios::binary) << kWasm;
        std::ofstream(dir.path() / "sw.js") << kWorker;
        std::ofstream(dir.path() / "notes.txt") << "not served";
        fs::create_directory(dir.path() / "help");
        std::ofstream(dir.path() / "help" / "help1.jpg") << "not served either";
    }
};

AppFolder& appFolder() {
    static AppFolder folder;
    return folder;
}

server::Site appSite() {
    server::Site site;
    site.app = appFolder().dir.path();
    return site;
}

class WebAppServer : public ServerTest {
protected:
    WebAppServer() : ServerTest(appSite()) {}
};

}  // namespace

TEST_P(WebAppServer, FilesComeWithTheirTypeETagAndGzipAndHashedOnesAreKeptForAYear) {
    struct Case {
        const char* path;
        std::string body;
        const char* type;
        const char* cacheControl;
    } cases[] = {
        {"/app/", kPage, "text/html; charset=utf-8", "no-cache"},
        {"/app/index.html", kPage, "text/html; charset=utf-8", "no-cache"},
        {"/app/korvalo.0123456789ab.wasm", kWasm, "application/wasm", "public, max-age=31536000, immutable"},
        {"/app/sw.js", kWorker, "text/javascript; charset=utf-8", "no-cache"},
    };
    httplib::Client c = client();
    c.set_decompress(false);
    for (const Case& k : cases) {
        auto plain = c.Get(k.path);
        ASSERT_TRUE(plain) << k.path;
        EXPECT_EQ(plain->status, 200) << k.path;
        EXPECT_EQ(plain->body, k.body) << k.path;
        EXPECT_EQ(plain->get_header_value("Content-Type"), k.type) << k.path;
        EXPECT_EQ(plain->get_header_value("Cache-Control"), k.cacheControl) << k.path;
        const std::string etag = plain->get_header_value("ETag");
        EXPECT_FALSE(etag.empty()) << k.path;

        auto packed = c.Get(k.path, {{"Accept-Encoding", "gzip"}});
        ASSERT_TRUE(packed) << k.path;
        EXPECT_EQ(packed->get_header_value("Content-Encoding"), "gzip") << k.path;
        EXPECT_EQ(packed->body, server::gzipped(k.body).value_or("")) << k.path;

        auto again = c.Get(k.path, {{"If-None-Match", etag}});
        ASSERT_TRUE(again) << k.path;
        EXPECT_EQ(again->status, 304) << k.path;
        EXPECT_TRUE(again->body.empty()) << k.path;
    }
}

TEST_P(WebAppServer, ThePageMayCompileWebAssemblyAndNothingOutsideTheFolderIsServed) {
    httplib::Client c = client();
    auto page = c.Get("/app/");
    ASSERT_TRUE(page);
    const std::string policy = page->get_header_value("Content-Security-Policy");
    EXPECT_NE(policy.find("script-src 'self' 'wasm-unsafe-eval'"), std::string::npos) << policy;
    EXPECT_NE(policy.find("manifest-src 'self'"), std::string::npos) << policy;
    EXPECT_EQ(page->get_header_value_count("Content-Security-Policy"), 1u);
    EXPECT_EQ(page->get_header_value("X-Content-Type-Options"), "nosniff");

    auto bare = c.Get("/app");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->status, 301);
    EXPECT_EQ(bare->get_header_value("Location"), "/app/");

    for (const char* path : {"/app/notes.txt", "/app/help", "/app/help/help1.jpg", "/app/../index.html",
                             "/app/%2e%2e/web_app_test.cpp", "/app/korvalo.wasm"}) {
        auto missing = c.Get(path);
        ASSERT_TRUE(missing) << path;
        EXPECT_EQ(missing->status, 404) << path;
    }
    // The other pages keep their own policy.
    auto list = c.Get("/");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->get_header_value("Content-Security-Policy").find("wasm-unsafe-eval"), std::string::npos);
    EXPECT_NE(list->body.find("href=\"/app/\""), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(, WebAppServer, ::testing::Values(server_testing::StoreKind::Directory), server_testing::storeName);
