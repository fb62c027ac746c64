// The address in an upload's Share-Link: the public URL, else a Host the operator allowed,
// else one relative to the server; never an address a client made up.
#include "server/body_cache.h"
#include "server_fixture.h"

using namespace server_testing;

namespace {

const std::string kName = storage::playFileName("Linked", "0000", 1);

// Written out by hand so that the Host can be any text, even one that is not a valid host.
std::string uploadWithHost(const std::string& host, const std::string& name) {
    const std::string body = uploadBody(playJson(name), name);
    return "POST /hkupload.php HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n"
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

class ShareLinkTest : public ServerTest {
protected:
    ShareLinkTest() : ServerTest(allowing()) {}
    // Static because it runs before the ServerTest base it is passed to exists. The first entry
    // has no port and matches a Host with any valid port; the second matches port 8080 only.
    static server::Site allowing() {
        server::Site site;
        site.allowedHosts = {"plays.example.org", "10.0.0.5:8080"};
        return site;
    }
    // The link an upload from that Host gets, for a play name of its own.
    std::string linkFor(const std::string& host) {
        // The counter gives each upload a new name, so none of them replaces an earlier play.
        const std::string name = storage::playFileName("Linked " + std::to_string(uploads++), "0000", 1);
        const std::string answer = answerFrom(port, "127.0.0.1", uploadWithHost(host, name));
        EXPECT_EQ(statusOf(answer), 200) << answer;
        return headerOf(answer, "Share-Link");
    }
    int uploads = 0;
};

TEST_P(ShareLinkTest, OnlyAnAllowedHostGoesIntoTheLink) {
    const std::pair<std::string, std::string> cases[] = {
        {"plays.example.org", "http://plays.example.org/p/"},
        {"PLAYS.example.org:8443", "http://PLAYS.example.org:8443/p/"},
        {"10.0.0.5:8080", "http://10.0.0.5:8080/p/"},
        {"10.0.0.5", "/p/"},
        {"evil.example", "/p/"},
        {"plays.example.org.evil.example", "/p/"},
        {"127.0.0.1", "/p/"},
        {"plays.example.org:<b>", "/p/"},
        {"plays.example.org:80:80", "/p/"},
    };
    for (const auto& [host, prefix] : cases) {
        const std::string link = linkFor(host);
        EXPECT_TRUE(link.starts_with(prefix)) << host << ": " << link;
        EXPECT_TRUE(storage::isShareId(link.substr(link.rfind('/') + 1))) << link;
    }
}

INSTANTIATE_TEST_SUITE_P(, ShareLinkTest, ::testing::Values(StoreKind::Directory), storeName);

TEST(BodyCache, ABodyLargerThanTheBudgetIsHandedOutButNeverHeld) {
    server::BodyCache cache(1000);
    // The inner lambda copies size, since the parameter is gone by the time the cache runs the
    // loader.
    auto load = [](std::size_t size) { return [size] { return std::optional<std::string>(std::string(size, 'x')); }; };
    ASSERT_TRUE(cache.get("small", load(100)));
    server::CachedBodyPtr large = cache.get("large", load(5000));
    ASSERT_TRUE(large);
    EXPECT_EQ(large->bytes->size(), 5000u);
    EXPECT_EQ(cache.find("large"), nullptr);
    EXPECT_NE(cache.find("small"), nullptr) << "nothing held was given up for it";
}

}  // namespace
