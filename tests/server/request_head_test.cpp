// Request heads the server refuses before it reads a body: too many or too large header
// lines, and a body framed by both Content-Length and Transfer-Encoding.
#include "server/request_head.h"
#include "server_fixture.h"

using namespace server_testing;

namespace {

using RequestHeadTest = ServerTest;

const std::string kName = storage::playFileName("Framed", "0000", 1);

// Each line ends in CRLF and the index keeps the names distinct: headerLines(2, 3) gives
// "X-Filler-0: vvv" and "X-Filler-1: vvv".
std::string headerLines(std::size_t count, std::size_t valueLength) {
    std::string lines;
    for (std::size_t i = 0; i < count; ++i) lines += "X-Filler-" + std::to_string(i) + ": " + std::string(valueLength, 'v') + "\r\n";
    return lines;
}

// The head has three header lines of its own, which the counts in the limits test rely on.
// extraHeaders must be empty or end in CRLF, because the CRLF added after it is the blank line
// that ends the head.
std::string uploadWithHeaders(const std::string& extraHeaders, const std::string& body) {
    return "POST /hkupload.php HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
           "Content-Type: application/x-www-form-urlencoded\r\n" +
           extraHeaders + "\r\n" + body;
}

// Sends the whole body as one chunk, its size in hexadecimal, followed by the zero-size chunk that
// ends it. A body of 26 bytes starts with "1a".
std::string chunked(const std::string& body) {
    char size[32];
    std::snprintf(size, sizeof size, "%zx", body.size());
    return std::string(size) + "\r\n" + body + "\r\n0\r\n\r\n";
}

TEST_P(RequestHeadTest, HeadsPastTheLimitsAre431AndStoreNothing) {
    const std::string body = uploadBody(playJson("head"), kName);
    const std::string length = "Content-Length: " + std::to_string(body.size()) + "\r\n";
    // The three fixed lines and Content-Length make four, so kMaxHeaderLines - 3 fillers come to
    // one past the limit. The last case has just nine header lines but over 35,000 bytes, so there
    // the size must cause the refusal.
    struct Case {
        const char* what;
        std::string headers;
    } cases[] = {
        {"one header line too many", length + headerLines(server::kMaxHeaderLines - 3, 8)},
        {"200 header lines", length + headerLines(200, 8)},
        {"a head over the size limit in few lines", length + headerLines(5, 7000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawConnection connection(port, 5);
        ASSERT_TRUE(connection.send(uploadWithHeaders(c.headers, body)));
        EXPECT_EQ(connection.receiveStatusLine(), "HTTP/1.1 431 Request Header Fields Too Large");
        EXPECT_TRUE(storedFiles().empty());
    }
    // Just inside the limits: stored.
    RawConnection connection(port, 5);
    // Four lines and kMaxHeaderLines - 4 fillers are exactly the limit, which is still accepted.
    ASSERT_TRUE(connection.send(uploadWithHeaders(length + headerLines(server::kMaxHeaderLines - 4, 8), body)));
    EXPECT_EQ(connection.receiveStatusLine(), "HTTP/1.1 200 OK");
    EXPECT_EQ(storedFiles(), std::vector<std::string>{kName});
    expectNormalClientServed("after large heads");
}

TEST_P(RequestHeadTest, ABodyFramedByBothLengthAndChunksIs400AndStoresNothing) {
    const std::string body = uploadBody(playJson("framed"), kName);
    const std::string length = std::to_string(body.size());
    // Both orders are tried, and other letter case, since header names are case-insensitive.
    const std::string framings[] = {
        "Content-Length: " + length + "\r\nTransfer-Encoding: chunked\r\n",
        "Transfer-Encoding: chunked\r\nContent-Length: " + length + "\r\n",
        "content-length: " + length + "\r\nTRANSFER-ENCODING: chunked\r\n",
    };
    for (const std::string& framing : framings) {
        SCOPED_TRACE(framing);
        RawConnection connection(port, 5);
        // The chunks are well formed and the length is that of the decoded body, so the refusal
        // comes from having both headers, not from a broken body.
        ASSERT_TRUE(connection.send(uploadWithHeaders(framing, chunked(body))));
        EXPECT_EQ(connection.receiveStatusLine(), "HTTP/1.1 400 Bad Request");
        EXPECT_TRUE(storedFiles().empty());
    }
    // Chunks alone are a body like any other.
    RawConnection connection(port, 5);
    ASSERT_TRUE(connection.send(uploadWithHeaders("Transfer-Encoding: chunked\r\n", chunked(body))));
    EXPECT_EQ(connection.receiveStatusLine(), "HTTP/1.1 200 OK");
    EXPECT_EQ(stored(kName), playJson("framed"));
}

TEST_P(RequestHeadTest, RefusedHeadsAreLogged) {
    RawConnection connection(port, 5);
    ASSERT_TRUE(connection.send("GET /hkdownload.php HTTP/1.1\r\n" + headerLines(200, 8) + "\r\n"));
    ASSERT_EQ(connection.receiveStatusLine(), "HTTP/1.1 431 Request Header Fields Too Large");
    // Stopping joins the server thread, so the request's line is in the log before it is read.
    stopServer();
    const std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("GET /hkdownload.php 431 in=0 out=")) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(, RequestHeadTest, everyStore(), storeName);

}  // namespace
