// The built program: its command line and its start-up line.
#include "program.h"
#include "server_fixture.h"

using namespace server_testing;

namespace {

// Runs the server program as a separate process and judges it from outside, by its output, its
// HTTP answers, its files and its exit code. The tests that serve requests ask for port 0, read
// the chosen port from the first line printed, and only then connect. Each test has a fresh
// temporary directory, and is skipped when the program has not been built.
class BinaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kProgram)) GTEST_SKIP() << kProgram << " is not built";
    }
    TempDir root;
};

TEST_F(BinaryTest, PortZeroPrintsTheChosenAddressAndServesIntoANewDirectory) {
    const std::filesystem::path plays = root.path() / "new" / "plays";
    // Port 0 lets the system pick a free port, so the test cannot collide with another server. The
    // directory's parent does not exist yet either.
    Program program({"--port", "0", "--dir", plays.string()});

    const std::string line = program.firstLine();
    const std::string prefix = "listening on http://127.0.0.1:";
    ASSERT_TRUE(line.starts_with(prefix)) << line;
    ASSERT_TRUE(line.ends_with("/")) << line;
    // stoi stops at the first character that is not a digit, so "41234/" gives 41234.
    const int port = std::stoi(line.substr(prefix.size()));
    EXPECT_TRUE(std::filesystem::is_directory(plays));

    const std::string name = storage::playFileName("Breakout", "0000", 2);
    httplib::Client client("127.0.0.1", port);
    auto result = client.Post("/hkupload.php", uploadBody(playJson("x"), name), "");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    // The list puts a "~" after each name; with one play stored, this is the whole body.
    EXPECT_EQ(client.Get("/hkdownload.php")->body, name + "~");
    EXPECT_TRUE(std::filesystem::exists(plays / name));
}

// SIGTERM: no new connection is taken, the upload under way is answered and stored, and the
// program exits 0.
TEST_F(BinaryTest, SigtermFinishesTheRequestUnderWayAndExitsZero) {
    Program program({"--port", "0", "--dir", (root.path() / "plays").string()});
    const std::string line = program.firstLine();
    const std::string prefix = "listening on http://127.0.0.1:";
    ASSERT_TRUE(line.starts_with(prefix)) << line;
    const int port = std::stoi(line.substr(prefix.size()));

    const std::string name = storage::playFileName("Drained", "0000", 2);
    const std::string body = uploadBody(playJson("drained"), name);
    RawConnection underWay(port, 10);
    // The headers promise the full body but only its first 100 bytes go out, which leaves the
    // request under way when the signal comes. The client does not ask for the connection to
    // close, so the "Connection: close" found below is the server's own doing.
    ASSERT_TRUE(underWay.send("POST /hkupload.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
                              std::to_string(body.size()) + "\r\n\r\n" + body.substr(0, 100)));
    RawConnection idle(port, 10);
    // Gives the program time to take both connections before the signal; one not yet accepted
    // would not test the draining.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    program.signal(SIGTERM);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    EXPECT_FALSE(RawConnection(port).connected()) << "no longer accepting";
    EXPECT_EQ(idle.receiveAll(), "") << "an idle connection is closed without an answer";
    // The rest of the body goes out only after the port is seen to refuse new connections, so the
    // upload is completed during the shutdown.
    ASSERT_TRUE(underWay.send(body.substr(100)));
    const std::string answer = underWay.receiveAll();
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200 OK\r\n")) << answer;
    EXPECT_NE(answer.find("Connection: close"), std::string::npos) << answer;
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(std::filesystem::exists(root.path() / "plays" / name));
}

TEST_F(BinaryTest, HelpPrintsTheUsageAndBadOptionsAreRefused) {
    Program help({"--help"});
    EXPECT_NE(help.allOutput().find("usage: korvalo-server"), std::string::npos);
    EXPECT_EQ(help.exitCode(), 0);

    // The first entry names its type because the compiler cannot deduce the list's type from bare
    // braces. Among the entries, 70000 is past the largest port, 65535, one --dir lacks its value,
    // and another comes together with --db.
    for (std::vector<std::string> args : {std::vector<std::string>{"--port", "http"}, {"--port", "70000"}, {"--dir"},
                                          {"--colour", "red"}, {"--db", "mysql://league@db/korvalo"},
                                          {"--dir", "plays", "--db", "postgresql://db/korvalo"},
                                          {"--import-dir", "plays"}, {"--trusted-proxy", "nginx.local"},
                                          {"--allowed-host", "a\"b"}, {"--connections-per-client", "0"},
                                          {"--uploads-per-minute", "many"}}) {
        SCOPED_TRACE(args[0]);
        Program bad(args);
        EXPECT_EQ(bad.exitCode(), 2);
    }
}

}  // namespace
