// What the browser side gets: the play's document and the pages' own files with an ETag, 304
// and gzip; the list paged and gzipped; a huge description not repeated into its page; and,
// behind a proxy at a path, every address in the pages under that path.

#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "server/pages.h"
#include "gunzip.h"
#include "server_fixture.h"

using namespace server_testing;

namespace {

constexpr const char* kProxied = "https://plays.example.org/club/";

server::Site siteWithAssets(std::string publicUrl = {}) {
    server::Site site;
    site.assets = KORVALO_BUILD_DIR "/assets";
    site.publicUrl = std::move(publicUrl);
    site.uploadsPerMinute = 1000;  // the paged list takes hundreds from this one address
    return site;
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class WebAnswers : public ServerTest {
protected:
    explicit WebAnswers(std::string publicUrl = {}) : ServerTest(siteWithAssets(std::move(publicUrl))) {}
    // Uploads the play and answers the path of its viewer, "/p/ID".
    std::string share(const std::string& bytes, const std::string& name) {
        auto answer = upload(bytes, name);
        EXPECT_TRUE(answer && answer->status == 200);
        const std::string link = answer ? answer->get_header_value("Share-Link") : "";
        return link.substr(link.find("/p/"));
    }
    httplib::Client rawClient() const {
        httplib::Client c = client();
        c.set_decompress(false);
        return c;
    }
};

TEST_P(WebAnswers, ThePlaysDocumentAndThePagesFilesCarryAnETagAnswer304AndComeGzipped) {
    const std::string name = storage::playFileName("Cached", "0000", 3);
    const std::string play = playJson("cached", 50);
    const std::string json = share(play, name) + ".json";
    struct Case {
        std::string path;
        std::string contentType;
        bool text;  // made smaller by gzip; a picture may not be
    };
    const Case cases[] = {{json, "application/json", true},
                          {"/static/viewer.js", "text/javascript; charset=utf-8", true},
                          {"/static/frames.js", "text/javascript; charset=utf-8", true},
                          {"/static/site.css", "text/css; charset=utf-8", true},
                          {"/assets/f1.png", "image/png", false}};
    auto c = rawClient();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.path);
        auto plain = c.Get(k.path);
        auto packed = c.Get(k.path, {{"Accept-Encoding", "gzip"}});
        ASSERT_TRUE(plain && packed);
        ASSERT_EQ(plain->status, 200);
        const std::string etag = plain->get_header_value("ETag");
        EXPECT_FALSE(etag.empty());
        EXPECT_EQ(plain->get_header_value("Cache-Control"), "no-cache");
        EXPECT_EQ(plain->get_header_value("Content-Type"), k.contentType);
        if (k.text) {
            EXPECT_TRUE(packed->has_header("Content-Encoding"));
            EXPECT_LT(packed->body.size(), plain->body.size() * 2 / 3);
        }
        EXPECT_EQ(packed->has_header("Content-Encoding") ? gunzip(packed->body) : packed->body, plain->body);
        // Each form is asked again with its own ETag (the gzip form has one of its own).
        for (const auto& [form, encoding] : {std::pair{&plain, ""}, std::pair{&packed, "gzip"}}) {
            const std::string tag = (*form)->get_header_value("ETag");
            for (const std::string& ifNoneMatch : {tag, "W/" + tag}) {
                auto again = c.Get(k.path, {{"If-None-Match", ifNoneMatch}, {"Accept-Encoding", encoding}});
                ASSERT_TRUE(again);
                EXPECT_EQ(again->status, 304) << ifNoneMatch;
                EXPECT_EQ(again->body, "");
            }
        }
        auto other = c.Get(k.path, {{"If-None-Match", "\"other\""}});
        ASSERT_TRUE(other);
        EXPECT_EQ(other->status, 200);
    }
    // The document is the play's file, from the same cache, with the same validator.
    auto document = c.Get(json);
    auto file = c.Get(playPath(name));
    ASSERT_TRUE(document && file);
    EXPECT_EQ(document->body, play);
    EXPECT_EQ(document->get_header_value("ETag"), file->get_header_value("ETag"));
}

TEST_P(WebAnswers, TheListIsPagedAHundredAPlayWithLinksToTheNextAndGzipped) {
    constexpr int kPlays = 230;
    for (int i = 0; i < kPlays; ++i)
        ASSERT_EQ(upload(playJson("paged " + std::to_string(i)), storage::playFileName("Paged " + std::to_string(i), "0000", 1 + i % 9))->status, 200);
    auto c = rawClient();
    struct Case {
        std::string query;
        std::size_t entries;
        bool previous, next;
    };
    const Case cases[] = {{"", 100, false, true}, {"?page=2", 100, true, true}, {"?page=3", 30, true, false},
                          {"?page=4", 0, true, false}, {"?page=x", 100, false, true}};
    std::set<std::string> seen;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.query);
        auto page = c.Get("/" + k.query, {{"Accept-Encoding", "gzip"}});
        ASSERT_TRUE(page);
        ASSERT_EQ(page->status, 200);
        EXPECT_EQ(page->get_header_value("Content-Encoding"), "gzip");
        const std::string html = gunzip(page->body);
        EXPECT_EQ(count(html, "<li>"), k.entries);
        EXPECT_EQ(html.find("rel=\"prev\"") != std::string::npos, k.previous);
        EXPECT_EQ(html.find("rel=\"next\"") != std::string::npos, k.next);
        if (k.query.starts_with("?page=") && k.query != "?page=x") {
            const std::regex entry(R"re(href="/p/([A-Za-z0-9_-]+)")re");
            for (std::sregex_iterator it(html.begin(), html.end(), entry), end; it != end; ++it)
                EXPECT_TRUE(seen.insert((*it)[1]).second) << "a play on two pages";
        }
    }
    EXPECT_EQ(seen.size(), std::size_t(kPlays - 100));
    auto first = c.Get("/");
    ASSERT_TRUE(first);
    EXPECT_NE(first->body.find("href=\"/?page=2\""), std::string::npos);
}

TEST_P(WebAnswers, AHugeDescriptionGoesIntoItsPageOnceAndTheMetaTagsCarry300CharactersOfIt) {
    nlohmann::json play = nlohmann::json::parse(playJson("described", 2));
    const std::string description(4u << 20, 'd');
    play["description"] = description;
    const std::string viewer = share(play.dump(), storage::playFileName("Described", "0000", 2));
    auto page = client().Get(viewer);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->status, 200);
    EXPECT_LT(page->body.size(), description.size() + 64 * 1024);
    EXPECT_EQ(count(page->body, description), 1u);
    const std::string clipped = std::string(server::kMetaDescriptionChars, 'd') + "…";
    EXPECT_NE(page->body.find("<meta name=\"description\" content=\"" + clipped + "\">"), std::string::npos);
    EXPECT_NE(page->body.find("<meta property=\"og:description\" content=\"" + clipped + "\">"), std::string::npos);
}

TEST(PagesText, ClippedTextCutsWholeCharacters) {
    EXPECT_EQ(server::clippedText("short", 300), "short");
    EXPECT_EQ(server::clippedText("abcdef", 3), "abc…");
    EXPECT_EQ(server::clippedText("åäöü", 2), "åä…");
    EXPECT_EQ(server::clippedText("ab€", 3), "ab€");
}

struct ProxiedWebAnswers : WebAnswers {
    ProxiedWebAnswers() : WebAnswers(kProxied) {}
};

// Behind a proxy that serves the site at /club/, the pages' scripts, styles, pictures, the
// play's document and every link are under /club/; the share link too.
TEST_P(ProxiedWebAnswers, EveryAddressInThePagesStartsWithThePublicUrlsPath) {
    auto uploaded = upload(playJson("proxied", 3), storage::playFileName("Proxied", "0000", 4));
    ASSERT_TRUE(uploaded);
    const std::string link = uploaded->get_header_value("Share-Link");
    ASSERT_TRUE(link.starts_with(std::string(kProxied) + "p/")) << link;
    const std::string viewer = link.substr(link.find("/p/"));
    const std::regex address(R"re((href|src|action|data-play|data-base|content)="([^"]*)")re");
    for (const std::string& path : {std::string("/"), viewer, std::string("/p/AAAAAAAAAAAAAAAAAAAAAA")}) {
        SCOPED_TRACE(path);
        auto page = client().Get(path);
        ASSERT_TRUE(page);
        int addresses = 0;
        for (std::sregex_iterator it(page->body.begin(), page->body.end(), address), end; it != end; ++it) {
            const std::string attribute = (*it)[1], value = (*it)[2];
            if (attribute == "content" && !value.starts_with("http")) continue;  // the meta tags' texts
            ++addresses;
            EXPECT_TRUE(value.starts_with("/club/") || value.starts_with(kProxied)) << attribute << "=" << value;
        }
        EXPECT_GE(addresses, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(, WebAnswers, everyStore(), storeName);
INSTANTIATE_TEST_SUITE_P(, ProxiedWebAnswers, everyStore(), storeName);

}  // namespace
