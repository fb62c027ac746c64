// The built program: its command line and its start-up line.
#include "program.h"
#include "server_fixture.h"

using namespace server_testing;

namespace {

class BinaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kProgram)) GTEST_SKIP() << kProgram << " is not built";
    }
    TempDir root;
};

TEST_F(BinaryTest, PortZeroPrintsTheChosenAddressAndServesIntoANewDirectory) {
    const std::filesystem::path plays = root.path() / "new" / "plays";
    Program program({"--port", "0", "--dir", plays.string()});

    const std::string line = program.firstLine();
    const std::string prefix = "listening on http://127.0.0.1:";
    ASSERT_TRUE(line.starts_with(prefix)) << line;
    ASSERT_TRUE(line.ends_with("/")) << line;
    const int port = std::stoi(line.substr(prefix.size()));
    EXPECT_TRUE(std::filesystem::is_directory(plays));

    const std::string name = storage::playFileName("Breakout", "0000", 2);
    httplib::Client client("127.0.0.1", port);
    auto result = client.Post("/hkupload.php", uploadBody(playJson("x"), name), "");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(client.Get("/hkdownload.php")->body, name + "~");
    EXPECT_TRUE(std::filesystem::exists(plays / name));
}

TEST_F(BinaryTest, HelpPrintsTheUsageAndBadOptionsAreRefused) {
    Program help({"--help"});
    EXPECT_NE(help.allOutput().find("usage: korvalo-server"), std::string::npos);
    EXPECT_EQ(help.exitCode(), 0);

    for (std::vector<std::string> args : {std::vector<std::string>{"--port", "http"}, {"--port", "70000"}, {"--dir"},
                                          {"--colour", "red"}, {"--db", "mysql://league@db/korvalo"},
                                          {"--dir", "plays", "--db", "postgresql://db/korvalo"},
                                          {"--import-dir", "plays"}}) {
        SCOPED_TRACE(args[0]);
        Program bad(args);
        EXPECT_EQ(bad.exitCode(), 2);
    }
}

}  // namespace
