/*
 * Checks a running server's request log line by line, then a line writer shared by several
 * threads. The first test sends an upload, a download and a bad address, stops the server and
 * compares the collected lines with the expected ones. The second has four threads write numbered
 * lines into a temporary file and parses them back.
 */
#include <gmock/gmock.h>

#include <cstdio>

#include "server_fixture.h"

using namespace server_testing;

namespace {

using RequestLogTest = ServerTest;

const std::string kName = storage::playFileName("Breakout", "0000", 1);

TEST_P(RequestLogTest, EachRequestIsOneLineOfMethodPathStatusAndSizesWithoutPlayContent) {
    const std::string content = playJson("Secret tactic");
    const std::string body = uploadBody(content, kName);
    ASSERT_EQ(client().Post("/hkupload.php", body, "")->status, 200);
    ASSERT_EQ(download(kName)->status, 200);
    // "%0A" decodes to a newline; the log has to escape it, or this one request would fill two
    // lines.
    ASSERT_EQ(client().Get("/plays/hockey/two%0Alines")->status, 400);

    stopServer();
    const std::vector<std::string> lines = logLines();
    // Worker threads log after answering, so the lines of quick requests may swap places.
    EXPECT_THAT(lines, ::testing::UnorderedElementsAre(
                           "POST /hkupload.php 200 in=" + std::to_string(body.size()) + " out=3 client=127.0.0.1",
                           "GET /plays/hockey/" + kName + " 200 in=0 out=" + std::to_string(content.size()) +
                               " client=127.0.0.1",
                           "GET /plays/hockey/two\\x0Alines 400 in=0 out=21 client=127.0.0.1"));
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("Secret"), std::string::npos);
        // Sixteen Base64 characters carry the first 12 bytes, here {"name":"Sec, so the encoded
        // form of the content would be noticed too.
        EXPECT_EQ(line.find(base64(content).substr(0, 16)), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(, RequestLogTest, everyStore(), storeName);

// Lines from many threads at once come out whole, each thread's in its order, every one of
// them by the time the writer is gone.
TEST(LineWriterTest, LinesFromManyThreadsComeOutWholeAndInOrder) {
    constexpr int kThreads = 4, kLines = 5000;
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    {
        server::LineWriter writer(out);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&writer, t] {
                for (int i = 0; i < kLines; ++i)
                    writer.write("thread " + std::to_string(t) + " line " + std::to_string(i) + std::string(i % 200, '.'));
            });
        for (std::thread& thread : threads) thread.join();
    }
    std::rewind(out);
    std::vector<int> next(kThreads, 0);
    char line[512];
    while (std::fgets(line, sizeof line, out)) {
        int t = -1, i = -1, end = 0;
        // %n stores how many characters were read but does not count in the result, hence 2; line
        // + end is then the run of dots.
        ASSERT_EQ(std::sscanf(line, "thread %d line %d%n", &t, &i, &end), 2) << line;
        ASSERT_TRUE(t >= 0 && t < kThreads) << line;
        EXPECT_EQ(i, next[t]++) << line;
        EXPECT_EQ(std::string(line + end), std::string(i % 200, '.') + "\n");
    }
    std::fclose(out);
    EXPECT_EQ(next, std::vector<int>(kThreads, kLines));
}

}  // namespace
