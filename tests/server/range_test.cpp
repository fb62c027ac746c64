// Range is not supported: whatever part a request asks for, the answer is the whole body with
// status 200, and no worker is left busy afterwards.
#include <ctime>

#include "server_fixture.h"

using namespace server_testing;

namespace {

struct Answer {
    std::string statusLine;
    std::string head;
    std::string body;
};

// The answer to a GET of path with one more header line, read until the server closes.
Answer get(int port, const std::string& path, const std::string& headerLine) {
    RawConnection connection(port, 3);
    connection.send("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headerLine + "\r\nConnection: close\r\n\r\n");
    const std::string bytes = connection.receiveAll();
    const std::size_t headEnd = bytes.find("\r\n\r\n");
    if (headEnd == std::string::npos) return {bytes.substr(0, bytes.find("\r\n")), bytes, ""};
    return {bytes.substr(0, bytes.find("\r\n")), bytes.substr(0, headEnd + 2), bytes.substr(headEnd + 4)};
}

std::vector<std::string> rangeLines(std::size_t size) {
    const std::string past = std::to_string(size + 100), far = std::to_string(size + 10000);
    return {
        "Range: bytes=0-99",                   // inside
        "Range: bytes=10-10",                  // one byte
        "Range: bytes=100-" + far,             // overlapping the end
        "Range: bytes=0-",                     // open to the end
        "Range: bytes=" + past + "-",          // past the end
        "Range: bytes=" + past + "-" + far,    // past the end, closed
        "Range: bytes=99999999-",              // past the end, far
        "Range: bytes=-100",                   // suffix
        "Range: bytes=-" + past,               // suffix longer than the body
        "Range: bytes=-0",                     // empty suffix
        "Range: bytes=0-9,20-29,-5",           // several
        "Range: bytes=0-9,5-" + far,           // several, overlapping
        "Range: bytes=abc",                    // garbage
        "Range: bytes=5-2",                    // backwards
        "Range: bytes=-",                      // no numbers
        "Range: items=0-9",                    // another unit
        "Range: bytes=0-9, x",                 // garbage after a range
        "range: bytes=0-99",                   // the name in another case
        "Range: bytes=18446744073709551615-1", // numbers past 64 bits
    };
}

class RangeTest : public ServerTest {
protected:
    void expectWholeBodyForEveryRange(const std::string& path, const std::string& body) {
        for (const std::string& line : rangeLines(body.size())) {
            SCOPED_TRACE(path.substr(0, 20) + " with " + line);
            Answer answer = get(port, path, line);
            EXPECT_EQ(answer.statusLine, "HTTP/1.1 200 OK");
            EXPECT_EQ(answer.head.find("Content-Range"), std::string::npos) << answer.head;
            EXPECT_NE(answer.head.find("Content-Length: " + std::to_string(body.size()) + "\r\n"), std::string::npos)
                << answer.head;
            EXPECT_TRUE(answer.body == body) << answer.body.size() << " bytes instead of " << body.size();
        }
    }
};

double processCpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

TEST_P(RangeTest, EveryRangeGetsTheWholePlayAndTheWholeListAndNoWorkerStaysBusy) {
    const std::string name = storage::playFileName("Ranged", "0000", 2);
    const std::string play = playJson("ranged", 10);
    ASSERT_EQ(upload(play, name)->status, 200);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(upload(playJson("other"), storage::playFileName("Other " + std::to_string(i), "0000", 1))->status, 200);
    const std::string listed = list();
    ASSERT_GT(listed.size(), 200u);

    expectWholeBodyForEveryRange(playPath(name), play);
    expectWholeBodyForEveryRange("/hkdownload.php", listed);

    expectNormalClientServed("after ranges");
    // A worker still sending an answer would keep a core busy all the while.
    const double before = processCpuSeconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_LT(processCpuSeconds() - before, 0.25) << "the server keeps working with no request";
}

INSTANTIATE_TEST_SUITE_P(, RangeTest, everyStore(), storeName);

}  // namespace
