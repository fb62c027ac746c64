// Range as browsers use it for media: one range of a play's file is answered 206 with its
// Content-Range, a range that starts past the end 416 with "bytes */SIZE", and anything else
// (several ranges, another unit, a malformed header, an If-Range of another version) the
// whole body with 200; the list ignores Range. No worker is left busy afterwards.
#include <ctime>

#include "server/byte_ranges.h"
#include "server_fixture.h"

using namespace server_testing;

namespace {

struct Answer {
    std::string statusLine;
    std::string head;
    std::string body;
    // The value of a header line of the answer, or empty.
    std::string header(const std::string& name) const {
        const std::size_t at = head.find("\r\n" + name + ": ");
        if (at == std::string::npos) return {};
        const std::size_t start = at + name.size() + 4;
        return head.substr(start, head.find("\r\n", start) - start);
    }
};

// The answer to a GET of path with more header lines, read until the server closes.
Answer get(int port, const std::string& path, const std::string& headerLines) {
    RawConnection connection(port, 3);
    connection.send("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headerLines + "Connection: close\r\n\r\n");
    const std::string bytes = connection.receiveAll();
    const std::size_t headEnd = bytes.find("\r\n\r\n");
    if (headEnd == std::string::npos) return {bytes.substr(0, bytes.find("\r\n")), bytes, ""};
    return {bytes.substr(0, bytes.find("\r\n")), bytes.substr(0, headEnd + 2), bytes.substr(headEnd + 4)};
}

struct RangeCase {
    std::string headerLines;
    int status;          // 200: the whole body
    std::size_t first;   // for 206, the part's first and last bytes
    std::size_t last;
};

// For a body of `size` bytes whose ETag is etag.
std::vector<RangeCase> rangeCases(std::size_t size, const std::string& etag) {
    const std::string past = std::to_string(size + 100), far = std::to_string(size + 10000);
    const std::size_t end = size - 1;
    return {
        {"Range: bytes=0-99\r\n", 206, 0, 99},                     // inside
        {"Range: bytes=10-10\r\n", 206, 10, 10},                   // one byte
        {"Range: bytes=100-" + far + "\r\n", 206, 100, end},       // overlapping the end: clamped
        {"Range: bytes=0-\r\n", 206, 0, end},                      // open to the end, as Chromium asks
        {"Range: bytes=" + std::to_string(end) + "-\r\n", 206, end, end},  // the last byte
        {"Range: bytes=" + std::to_string(size) + "-\r\n", 416, 0, 0},     // just past the end
        {"Range: bytes=" + past + "-\r\n", 416, 0, 0},             // past the end
        {"Range: bytes=" + past + "-" + far + "\r\n", 416, 0, 0},  // past the end, closed
        {"Range: bytes=99999999-\r\n", 416, 0, 0},                 // past the end, far
        {"Range: bytes=99999999999999999999999999-\r\n", 416, 0, 0},  // past 64 bits
        {"Range: bytes=-100\r\n", 206, size - 100, end},           // suffix
        {"Range: bytes=-" + past + "\r\n", 206, 0, end},           // suffix longer than the body
        {"Range: bytes=-0\r\n", 416, 0, 0},                        // empty suffix
        {"Range: bytes=0-9,20-29,-5\r\n", 200, 0, 0},              // several
        {"Range: bytes=0-9,5-" + far + "\r\n", 200, 0, 0},         // several, overlapping
        {"Range: bytes=abc\r\n", 200, 0, 0},                       // garbage
        {"Range: bytes=5-2\r\n", 200, 0, 0},                       // backwards
        {"Range: bytes=-\r\n", 200, 0, 0},                         // no numbers
        {"Range: bytes=1x-5\r\n", 200, 0, 0},                      // not a number
        {"Range: items=0-9\r\n", 200, 0, 0},                       // another unit
        {"Range: bytes=0-9, x\r\n", 200, 0, 0},                    // garbage after a range
        {"range: BYTES=0-99\r\n", 206, 0, 99},                     // the name and unit in another case
        {"Range: bytes=18446744073709551615-1\r\n", 200, 0, 0},    // backwards, past 64 bits
        {"Range: bytes=0-99\r\nIf-Range: " + etag + "\r\n", 206, 0, 99},           // the current version
        {"Range: bytes=0-99\r\nIf-Range: \"other\"\r\n", 200, 0, 0},               // another version
        {"Range: bytes=0-99\r\nIf-Range: W/" + etag + "\r\n", 200, 0, 0},          // weak: never for a range
        {"Range: bytes=0-99\r\nIf-Range: Sat, 02 Jan 2027 10:00:00 GMT\r\n", 200, 0, 0},  // a date
        {"Range: bytes=" + past + "-\r\nIf-Range: \"other\"\r\n", 200, 0, 0},      // no 416 for another version
        {"Range: bytes=0-99\r\nAccept-Encoding: gzip\r\n", 206, 0, 99},            // a part of the plain bytes
    };
}

double processCpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

class RangeTest : public ServerTest {
protected:
    void expectRangesAnswered(const std::string& path, const std::string& body) {
        const std::string etag = get(port, path, "").header("ETag");
        ASSERT_FALSE(etag.empty());
        const std::string size = std::to_string(body.size());
        for (const RangeCase& c : rangeCases(body.size(), etag)) {
            SCOPED_TRACE(path.substr(0, 20) + " with " + c.headerLines);
            Answer answer = get(port, path, c.headerLines);
            EXPECT_EQ(answer.header("Accept-Ranges"), "bytes");
            EXPECT_EQ(answer.header("Content-Encoding"), "");
            if (c.status == 200) {
                EXPECT_EQ(answer.statusLine, "HTTP/1.1 200 OK");
                EXPECT_EQ(answer.header("Content-Range"), "");
                EXPECT_EQ(answer.header("Content-Length"), size);
                EXPECT_TRUE(answer.body == body) << answer.body.size() << " bytes instead of " << body.size();
            } else if (c.status == 416) {
                EXPECT_EQ(answer.statusLine, "HTTP/1.1 416 Range Not Satisfiable");
                EXPECT_EQ(answer.header("Content-Range"), "bytes */" + size);
            } else {
                EXPECT_EQ(answer.statusLine, "HTTP/1.1 206 Partial Content");
                EXPECT_EQ(answer.header("Content-Range"),
                          "bytes " + std::to_string(c.first) + "-" + std::to_string(c.last) + "/" + size);
                EXPECT_EQ(answer.header("Content-Length"), std::to_string(c.last - c.first + 1));
                EXPECT_TRUE(answer.body == body.substr(c.first, c.last - c.first + 1)) << answer.body.size() << " bytes";
            }
        }
    }
};

TEST_P(RangeTest, APlaysFileAnswersOneRangeWith206AndTheListStaysWholeAndNoWorkerStaysBusy) {
    const std::string name = storage::playFileName("Ranged", "0000", 2);
    const std::string play = playJson("ranged", 10);
    auto uploaded = upload(play, name);
    ASSERT_EQ(uploaded->status, 200);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(upload(playJson("other"), storage::playFileName("Other " + std::to_string(i), "0000", 1))->status, 200);
    const std::string listed = list();
    ASSERT_GT(listed.size(), 200u);

    expectRangesAnswered(playPath(name), play);
    const std::string link = uploaded->get_header_value("Share-Link");
    expectRangesAnswered(link.substr(link.find("/p/")) + ".json", play);
    for (const std::string line : {"Range: bytes=0-99\r\n", "Range: bytes=99999999-\r\n"}) {
        Answer whole = get(port, "/hkdownload.php", line);
        EXPECT_EQ(whole.statusLine, "HTTP/1.1 200 OK") << line;
        EXPECT_TRUE(whole.body == listed) << line;
    }

    expectNormalClientServed("after ranges");
    // A worker still sending an answer would keep a core busy all the while.
    const double before = processCpuSeconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_LT(processCpuSeconds() - before, 0.25) << "the server keeps working with no request";
}

INSTANTIATE_TEST_SUITE_P(, RangeTest, everyStore(), storeName);

// The header alone, for the sizes the server's table does not reach: an empty body, a
// one-byte one.
TEST(ByteRanges, SmallBodies) {
    using Kind = server::RangeChoice::Kind;
    struct Case {
        const char* header;
        std::size_t size;
        Kind kind;
        std::size_t first, last;
    };
    const Case cases[] = {
        {"bytes=0-", 0, Kind::Unsatisfiable, 0, 0}, {"bytes=-5", 0, Kind::Unsatisfiable, 0, 0},
        {"bytes=0-0", 1, Kind::Part, 0, 0},         {"bytes=-5", 1, Kind::Part, 0, 0},
        {"bytes=1-", 1, Kind::Unsatisfiable, 0, 0}, {" bytes = 0-0 ", 1, Kind::Part, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.header) + " of " + std::to_string(c.size));
        const server::RangeChoice choice = server::rangeOf(c.header, c.size);
        EXPECT_EQ(choice.kind, c.kind);
        if (c.kind == Kind::Part) {
            EXPECT_EQ(choice.range.first, c.first);
            EXPECT_EQ(choice.range.last, c.last);
        }
    }
}

}  // namespace
