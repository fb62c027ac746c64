#include "server_fixture.h"

using namespace server_testing;

namespace {

using DownloadTest = ServerTest;

const std::string kName = storage::playFileName("Breakout", "AB12", 4);

TEST_P(DownloadTest, APlayIsFoundUnderAnyPercentEncodingOfItsName) {
    const std::string content = playJson("Breakout", 5);
    ASSERT_EQ(upload(content, kName)->status, 200);

    const std::string appPath = playPath(kName);
    const std::string allEncoded = "/plays/hockey/%42reakout" + appPath.substr(std::string("/plays/hockey/Breakout").size());
    for (const std::string& path : {appPath, allEncoded}) {
        SCOPED_TRACE(path);
        auto result = client().Get(path);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200);
        EXPECT_EQ(result->body, content);
        EXPECT_EQ(result->get_header_value("Content-Type"), "application/json");
    }
}

// Plays and lists come gzipped to a client that accepts gzip among others, never in another
// coding, and give back the same bytes.
TEST_P(DownloadTest, AnswersAreGzippedForClientsThatAcceptCompression) {
    const std::string content = playJson("Breakout", 50);
    ASSERT_EQ(upload(content, kName)->status, 200);
    auto accepting = client();
    const httplib::Headers headers = {{"Accept-Encoding", "br, gzip, deflate"}};

    auto play = accepting.Get(playPath(kName), headers);
    auto listed = accepting.Get("/hkdownload.php?team=AB12", headers);

    ASSERT_TRUE(play && listed);
    EXPECT_EQ(play->get_header_value("Content-Encoding"), "gzip");
    EXPECT_EQ(play->body, content);
    EXPECT_EQ(listed->get_header_value("Content-Encoding"), "gzip");
    EXPECT_EQ(listed->body, kName + "~");
}

TEST_P(DownloadTest, AMissingPlayIs404) {
    auto result = download(kName);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 404);
}

// A secret file beside the play directory that a name reaching outside it would find.
TEST(DirectoryStoreDownload, NamesThatAreNotPlayFileNamesNeverReachOutsideTheDirectory) {
    TempDir dir;
    const std::filesystem::path outside = dir.path() / "outside";
    const std::filesystem::path plays = dir.path() / "plays";
    std::filesystem::create_directory(outside);
    std::filesystem::create_directory(plays);
    const std::string secretName = kName.substr(0, 60) + "AB12_4.json";
    std::ofstream(outside / secretName) << "secret";
    std::ofstream(plays / "notes.txt") << "secret";

    server::DirectoryStore store(plays);
    server::PlayServer other(store, [](const std::string&) {});
    int otherPort = other.bind("127.0.0.1", 0);
    ASSERT_GT(otherPort, 0);
    std::thread serving([&] { EXPECT_TRUE(other.run()); });
    while (!other.isRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    const std::string climbing = "../outside/" + secretName;
    const std::string paths[] = {
        "/plays/hockey/notes.txt",
        playPath(climbing),
        "/plays/hockey/..%2Foutside%2F" + playPath(secretName).substr(14),
        "/plays/hockey/%2E%2E%2F%2E%2E%2Fetc%2Fpasswd",
        "/plays/hockey/" + std::string(71, '.'),
        playPath(kName.substr(0, 70)),
        playPath(kName + " "),
        "/plays/hockey/",
        "/plays/hockey/Bad%00name",
    };
    httplib::Client client("127.0.0.1", otherPort);
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        auto result = client.Get(path);
        ASSERT_TRUE(result);
        EXPECT_TRUE(result->status == 400 || result->status == 404) << result->status;
        EXPECT_EQ(result->body.find("secret"), std::string::npos);
    }
    other.stop();
    serving.join();
}

INSTANTIATE_TEST_SUITE_P(, DownloadTest, everyStore(), storeName);

}  // namespace
