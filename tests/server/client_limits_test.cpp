// Limits per client address: team lookups, uploads and connections. Other loopback addresses
// (127.0.0.2, 127.0.0.3) stand for other clients.
#include <sys/resource.h>

#include "server_fixture.h"

using namespace server_testing;
using namespace std::chrono_literals;

namespace {

// Plays several clients against one server by connecting from different loopback addresses, and
// checks that one client's excess costs only that client. The fixture sets a small upload limit
// and names one address as the trusted proxy. The tests then spend an allowance from one address,
// see it refused, and ask again from another. Some also read the server's log and metrics to see
// which address was charged. The last two tests hold many connections open, to reach the limit for
// one address and the limit of the process.
const std::string kTeamName = storage::playFileName("Team Play", "AB12", 1);
const std::string kPlain = storage::playFileName("Plain Play", "0000", 1);

// Pads to four digits, so 7 becomes "0007". The buffer holds four characters and the terminator,
// so i must lie between 0 and 9999.
std::string pinOf(int i) {
    char pin[5];
    std::snprintf(pin, sizeof pin, "%04d", i);
    return pin;
}

class ClientLimitsTest : public ServerTest {
protected:
    ClientLimitsTest() : ServerTest(limitedSite(), proxiedLimits()) {}
    // Static, like the function below, because the results are passed to the base class
    // constructor, before this object's own part exists.
    static server::Site limitedSite() {
        server::Site site;
        site.uploadsPerMinute = 5;
        return site;
    }
    // Requests from 127.0.0.4 name their client in X-Forwarded-For.
    static server::HttpLimits proxiedLimits() {
        server::HttpLimits limits;
        limits.trustedProxy = "127.0.0.4";
        return limits;
    }
    // Extra headers must each end in CRLF: the text is placed right before the blank line that
    // ends the headers.
    std::string uploadRequest(const std::string& name, const std::string& headers = "") {
        const std::string body = uploadBody(playJson(name), name);
        return "POST /hkupload.php HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
               "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\n" + headers + "\r\n" + body;
    }
    std::vector<std::string> logLinesWith(const std::string& text) {
        std::vector<std::string> found;
        for (const std::string& line : logLines())
            if (line.find(text) != std::string::npos) found.push_back(line);
        return found;
    }
};

TEST_P(ClientLimitsTest, AWalkThroughThePinsIsRefusedAfterABurstWhileOthersAreServed) {
    ASSERT_EQ(upload(playJson("team"), kTeamName)->status, 200);
    ASSERT_EQ(upload(playJson("plain"), kPlain)->status, 200);
    int answered = 0, refused = 0;
    bool found = false;
    for (int i = 0; i < 200; ++i) {
        const std::string answer = answerFrom(port, "127.0.0.2", getRequest("/hkdownload.php?team=" + pinOf(9000 + i)));
        if (statusOf(answer) == 200) ++answered;
        if (statusOf(answer) == 429) {
            ++refused;
            // atoi gives 0 for a missing or unreadable header, so this also checks that
            // Retry-After is there.
            EXPECT_GE(std::atoi(headerOf(answer, "Retry-After").c_str()), 1) << answer;
        }
        found = found || answer.find(kTeamName) != std::string::npos;
    }
    // The upper bound leaves room for a slow run: ten at once, and then one more for each of about
    // four seconds.
    EXPECT_LE(answered, 14) << "a burst of about ten, and about one a second after it";
    EXPECT_GE(answered, 10);
    // Every answer is either 200 or 429, so nothing was dropped or failed in another way.
    EXPECT_EQ(answered + refused, 200);
    // The walker still gets plain lists and plays; another address gets its team's plays.
    EXPECT_EQ(statusOf(answerFrom(port, "127.0.0.2", getRequest("/hkdownload.php"))), 200);
    EXPECT_EQ(statusOf(answerFrom(port, "127.0.0.2", getRequest(playPath(kPlain)))), 200);
    EXPECT_NE(answerFrom(port, "127.0.0.3", getRequest("/hkdownload.php?team=AB12")).find(kTeamName), std::string::npos);
    EXPECT_EQ(statusOf(answerFrom(port, "127.0.0.2", getRequest("/?team=AB12"))), 429) << "the page's lookups count too";

    stopServer();
    const std::vector<std::string> walk = logLinesWith("client=127.0.0.2");
    ASSERT_GE(walk.size(), 200u);
    EXPECT_NE(walk[0].find("GET /hkdownload.php?team=**** "), std::string::npos) << walk[0];
    EXPECT_FALSE(logLinesWith(" 429 ").empty());
    // The PINs walked through are 9000 to 9199, so a search for the first digit finds any of them.
    EXPECT_TRUE(logLinesWith("team=9").empty()) << "no PIN in the log";
    EXPECT_TRUE(logLinesWith("team=AB12").empty());
}

TEST_P(ClientLimitsTest, RefusedLookupsAreCounted) {
    for (int i = 0; i < 15; ++i) answerFrom(port, "127.0.0.2", getRequest("/hkdownload.php?team=" + pinOf(i)));
    const std::string metrics = client().Get("/metrics")->body;
    // The leading line break makes the search match the value's own line and not a comment line
    // that mentions the name. The text is 36 characters long, which is the offset used below to
    // reach the number.
    const std::size_t at = metrics.find("\nkorvalo_refused_team_lookups_total ");
    ASSERT_NE(at, std::string::npos) << metrics;
    // Of 15 lookups about ten pass in the burst; asking for 4 refusals leaves room for one more to
    // be let through meanwhile.
    EXPECT_GE(std::atoi(metrics.c_str() + at + 36), 4) << metrics.substr(at, 60);
}

TEST_P(ClientLimitsTest, UploadsPastTheLimitOfAnAddressAre429) {
    std::vector<int> statuses;
    for (int i = 0; i < 7; ++i)
        statuses.push_back(statusOf(answerFrom(port, "127.0.0.2", uploadRequest(storage::playFileName("Up " + std::to_string(i), "0000", 1)))));
    // Each upload has its own name, so the sixth and seventh are refused for their number and not
    // because a play already exists.
    EXPECT_EQ(statuses, (std::vector<int>{200, 200, 200, 200, 200, 429, 429}));
    EXPECT_EQ(statusOf(answerFrom(port, "127.0.0.3", uploadRequest(kPlain))), 200) << "another address is not held up";
    // Five from the first address and one from the second; the two refused uploads left nothing
    // behind.
    EXPECT_EQ(storedFiles().size(), 6u);
}

TEST_P(ClientLimitsTest, AProxyNamesItsClientsAndOnlyATrustedOneIsBelieved) {
    const std::string forwarded = "X-Forwarded-For: 198.51.100.9, 203.0.113.5\r\n";
    EXPECT_EQ(statusOf(answerFrom(port, "127.0.0.4", getRequest("/hkdownload.php", forwarded))), 200);
    EXPECT_EQ(statusOf(answerFrom(port, "127.0.0.2", getRequest("/hkdownload.php", forwarded))), 200);
    // The clients behind the proxy are limited one by one, not as one.
    for (int i = 0; i < 12; ++i)
        answerFrom(port, "127.0.0.4", getRequest("/hkdownload.php?team=" + pinOf(i), "X-Forwarded-For: 203.0.113.5\r\n"));
    // The twelve lookups above used up this client's burst. The next line comes through the same
    // proxy for a different client and is answered.
    EXPECT_EQ(statusOf(answerFrom(port, "127.0.0.4", getRequest("/hkdownload.php?team=0001", "X-Forwarded-For: 203.0.113.5\r\n"))), 429);
    EXPECT_EQ(statusOf(answerFrom(port, "127.0.0.4", getRequest("/hkdownload.php?team=0001", "X-Forwarded-For: 203.0.113.6\r\n"))), 200);
    stopServer();
    // One plain list, twelve lookups and the refused one make 14, so refused requests are logged
    // under the forwarded address too.
    EXPECT_EQ(logLinesWith("client=203.0.113.5").size(), 14u);
    EXPECT_EQ(logLinesWith("client=127.0.0.2").size(), 1u) << "an untrusted peer's header is ignored";
}

TEST_P(ClientLimitsTest, ManyConnectionsFromOneAddressLeaveAnotherServedWithinASecond) {
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 2000; ++i) held.push_back(std::make_unique<RawConnection>(port, 10, "127.0.0.2"));
    std::this_thread::sleep_for(200ms);
    // Past the limit the server closed them at once.
    EXPECT_TRUE(held.back()->closedByServer());
    // The earliest connection survives: the limit turns away newcomers and does not push out those
    // already held.
    EXPECT_FALSE(held.front()->closedByServer());
    const auto start = std::chrono::steady_clock::now();
    const std::string answer = answerFrom(port, "127.0.0.3", getRequest("/hkdownload.php"));
    EXPECT_EQ(statusOf(answer), 200);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    const std::string metrics = answerFrom(port, "127.0.0.3", getRequest("/metrics"));
    // The count includes the connection that asks for it. The closing line break makes the number
    // match whole, so 2570 would not pass.
    EXPECT_NE(metrics.find("\nkorvalo_open_connections 257\n"), std::string::npos) << "256 of the one address and this one";
}

// With no descriptor left for a new connection, the server makes room by closing the
// connections idle longest. The test and the server share one process, so lowering its
// limit leaves exactly one descriptor: the new client's socket.
TEST_P(ClientLimitsTest, WhenDescriptorsRunShortTheConnectionsIdleLongestAreClosedFirst) {
    const char* kAddresses[] = {"127.0.0.2", "127.0.0.3", "127.0.0.5"};
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < 150; ++i) {
        // Spread over three addresses, 50 each, the connections stay well under the 256 allowed to
        // one address, so none is closed for that reason.
        idle.push_back(std::make_unique<RawConnection>(port, 10, kAddresses[i % 3]));
        if (i == 0) std::this_thread::sleep_for(50ms);  // the first is idle longest
    }
    std::this_thread::sleep_for(300ms);
    // All 150 must be open before the descriptors are counted; one accepted later would take the
    // descriptor meant for the new client.
    ASSERT_NE(client().Get("/metrics")->body.find("\nkorvalo_open_connections 151\n"), std::string::npos) << "and this one";
    rlimit before{};
    ::getrlimit(RLIMIT_NOFILE, &before);
    // Reading the directory opens a descriptor that is itself listed, hence the 1 taken off.
    const auto open = static_cast<rlim_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {})) - 1;
    rlimit tight = before;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again without special rights.
    tight.rlim_cur = open + 1;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    const auto start = std::chrono::steady_clock::now();
    const std::string answer = answerFrom(port, "127.0.0.6", getRequest("/metrics"));  // needs no file
    const auto took = std::chrono::steady_clock::now() - start;
    ::setrlimit(RLIMIT_NOFILE, &before);
    // The checks wait until the old limit is back, since they may need descriptors themselves.
    EXPECT_EQ(statusOf(answer), 200) << answer;
    EXPECT_LT(took, 2s);
    EXPECT_TRUE(idle.front()->closedByServer()) << "the one idle longest";
    // Together with the line above this shows that the order of idleness decides: the first
    // connection went and the newest stayed.
    EXPECT_FALSE(idle.back()->closedByServer()) << "the one idle least";
}

INSTANTIATE_TEST_SUITE_P(, ClientLimitsTest, ::testing::Values(StoreKind::Directory), storeName);

}  // namespace
