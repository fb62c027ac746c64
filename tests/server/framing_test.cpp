// Requests framed against the rules, as an attacker sends them straight to the server: each
// is answered once and its connection closed, and none makes the server hold much memory.
#include "server_fixture.h"

using namespace server_testing;
using namespace std::chrono_literals;

namespace {

const std::string kUploadHead = "POST /hkupload.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n";
// A request smuggled into a body: answered as a second request only when the body's end is misread.
const std::string kSmuggled = "GET /hkdownload.php HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

class FramingTest : public ServerTest {
protected:
    FramingTest() : ServerTest({}, shortTransfers()) {}
    static server::HttpLimits shortTransfers() {
        server::HttpLimits limits;
        limits.transfer = 1s;
        return limits;
    }

    // Sends the request, then `filler` bytes of 'a' (up to 64 MiB, until the server stops
    // taking them); everything answered until the server closed.
    std::string answerOf(const std::string& request, std::size_t filler = 0) {
        RawConnection connection(port, 20);
        EXPECT_TRUE(connection.send(request));
        std::thread sender([&] {
            static const std::string piece(64 * 1024, 'a');
            for (std::size_t sent = 0; sent < filler && connection.send(piece); sent += piece.size()) {
            }
        });
        std::string answer = connection.receiveAll();
        sender.join();
        return answer;
    }
};

std::size_t answersIn(const std::string& bytes) {
    std::size_t count = 0;
    for (std::size_t at = bytes.find("HTTP/1.1 "); at != std::string::npos; at = bytes.find("HTTP/1.1 ", at + 1)) ++count;
    return count;
}

TEST_P(FramingTest, BadFramingIsAnsweredOnceAndClosedWithoutGrowingMemory) {
    constexpr std::size_t k64MiB = 64u << 20;
    struct Case {
        const char* what;
        std::string request;
        std::size_t filler;
        int status;
    } cases[] = {
        {"a chunk-size line that never ends", kUploadHead + "Transfer-Encoding: chunked\r\n\r\n5;", k64MiB, 400},
        {"a chunk extension that never ends", kUploadHead + "Transfer-Encoding: chunked\r\n\r\n5;name=", k64MiB, 400},
        {"a trailer line that never ends", kUploadHead + "Transfer-Encoding: chunked\r\n\r\n0\r\nX-Trailer: ", k64MiB, 400},
        {"a coding not known", kUploadHead + "Transfer-Encoding: xchunked\r\n\r\n" + kSmuggled, 0, 501},
        {"chunked, then identity", kUploadHead + "Transfer-Encoding: chunked, identity\r\n\r\n" + kSmuggled, 0, 501},
        {"gzip alone", kUploadHead + "Transfer-Encoding: gzip\r\n\r\n" + kSmuggled, 0, 400},
        {"gzip, then chunked", kUploadHead + "Transfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n" + kSmuggled, 0, 501},
        {"two lines, chunked first", kUploadHead + "Transfer-Encoding: chunked\r\nTransfer-Encoding: gzip\r\n\r\n" + kSmuggled, 0, 400},
        {"an obs-folded line", kUploadHead + "X-Note: a\r\n Transfer-Encoding: chunked\r\n\r\n" + kSmuggled, 0, 400},
        {"no Host", "GET /hkdownload.php HTTP/1.1\r\n\r\n" + kSmuggled, 0, 400},
        {"two Hosts", "GET /hkdownload.php HTTP/1.1\r\nHost: a\r\nHost: b\r\n\r\n" + kSmuggled, 0, 400},
    };
    const long before = residentKib();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string answer = answerOf(c.request, c.filler);
        EXPECT_EQ(statusOf(answer), c.status) << answer.substr(0, 200);
        EXPECT_EQ(answersIn(answer), 1u) << answer.substr(0, 400);
        EXPECT_LT(residentKib() - before, 16 * 1024) << "KiB grown";
    }
    EXPECT_TRUE(storedFiles().empty());
    expectNormalClientServed("after bad framing");
}

TEST_P(FramingTest, AChunkedBodyTrickledInGets408AsSoonAsALengthOfItWould) {
    RawConnection connection(port, 20);
    ASSERT_TRUE(connection.send(kUploadHead + "Transfer-Encoding: chunked\r\n\r\n10000\r\n"));
    const auto start = std::chrono::steady_clock::now();
    std::atomic<bool> answered{false};
    std::thread trickle([&] {
        for (int i = 0; i < 100 && !answered; ++i) {
            if (!connection.send("a")) return;
            std::this_thread::sleep_for(100ms);
        }
    });
    const std::string status = connection.receiveStatusLine();
    answered = true;
    trickle.join();
    EXPECT_EQ(status, "HTTP/1.1 408 Request Timeout");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 4s) << "the 1 s allowed and the few bytes that came";
}

TEST_P(FramingTest, HostsAndTargetsAsTheRulesAllow) {
    ASSERT_EQ(upload(playJson("p"), storage::playFileName("Listed", "0000", 1))->status, 200);
    const std::string listed = list();
    EXPECT_EQ(answerOf("GET /hkdownload.php HTTP/1.0\r\n\r\n").substr(0, 12), "HTTP/1.0 200") << "1.0 needs no Host";
    const std::string absolute = answerOf("GET http://127.0.0.1/hkdownload.php HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(statusOf(absolute), 200);
    EXPECT_TRUE(absolute.ends_with(listed)) << absolute;
}

TEST_P(FramingTest, OptionsAnswersWithAllowAndOtherMethodsAre405Or501) {
    struct Case {
        const char* method;
        int status;
    } cases[] = {{"OPTIONS", 204}, {"TRACE", 405}, {"PUT", 405}, {"DELETE", 405}, {"BREW", 501}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        const std::string answer = answerOf(std::string(c.method) + " /hkdownload.php HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        EXPECT_EQ(statusOf(answer), c.status) << answer;
        if (c.status != 501) EXPECT_EQ(headerOf(answer, "Allow"), "GET, HEAD, POST, OPTIONS");
    }
    EXPECT_EQ(statusOf(answerOf("OPTIONS * HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n")), 204);
}

INSTANTIATE_TEST_SUITE_P(, FramingTest, ::testing::Values(StoreKind::Directory), storeName);

}  // namespace
