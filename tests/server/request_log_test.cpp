#include <gmock/gmock.h>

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
    ASSERT_EQ(client().Get("/plays/hockey/two%0Alines")->status, 400);

    stopServer();
    const std::vector<std::string> lines = logLines();
    // Worker threads log after answering, so the lines of quick requests may swap places.
    EXPECT_THAT(lines, ::testing::UnorderedElementsAre(
                           "POST /hkupload.php 200 in=" + std::to_string(body.size()) + " out=3",
                           "GET /plays/hockey/" + kName + " 200 in=0 out=" + std::to_string(content.size()),
                           "GET /plays/hockey/two\\x0Alines 400 in=0 out=21"));
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("Secret"), std::string::npos);
        EXPECT_EQ(line.find(base64(content).substr(0, 16)), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(, RequestLogTest, everyStore(), storeName);

}  // namespace
