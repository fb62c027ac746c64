// The built program: its command line and its start-up line.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdio>

#include "server_fixture.h"

using namespace server_testing;

namespace {

const std::string kProgram = KORVALO_BUILD_DIR "/korvalo-server";

// The program run with the arguments, its standard output read through a pipe.
class Program {
public:
    explicit Program(const std::vector<std::string>& args) {
        int out[2];
        if (::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            std::vector<char*> argv{const_cast<char*>(kProgram.c_str())};
            for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            ::execv(kProgram.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        out_ = out[0];
    }
    ~Program() {
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) ::close(out_);
    }

    // The first line written, waiting up to timeoutMs for it.
    std::string firstLine(int timeoutMs = 5000) {
        std::string line;
        char c;
        pollfd pfd{out_, POLLIN, 0};
        while (::poll(&pfd, 1, timeoutMs) == 1 && ::read(out_, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }
    std::string allOutput() {
        std::string text;
        char buffer[256];
        for (ssize_t n; (n = ::read(out_, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
        return text;
    }
    void signal(int number) { ::kill(pid_, number); }
    int exitCode() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    bool exited_ = false;
};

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
    ASSERT_TRUE(underWay.send("POST /hkupload.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
                              std::to_string(body.size()) + "\r\n\r\n" + body.substr(0, 100)));
    RawConnection idle(port, 10);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    program.signal(SIGTERM);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    EXPECT_FALSE(RawConnection(port).connected()) << "no longer accepting";
    EXPECT_EQ(idle.receiveAll(), "") << "an idle connection is closed without an answer";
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

    for (std::vector<std::string> args : {std::vector<std::string>{"--port", "http"}, {"--port", "70000"}, {"--dir"},
                                          {"--colour", "red"}}) {
        SCOPED_TRACE(args[0]);
        Program bad(args);
        EXPECT_EQ(bad.exitCode(), 2);
    }
}

}  // namespace
