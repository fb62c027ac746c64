// Clients that misbehave: slow senders, idle connections, bodies too large or cut short, and
// uploads racing for one name. The server keeps answering the others and stores only whole
// plays.
#include <atomic>

#include "server_fixture.h"

using namespace server_testing;
using namespace std::chrono_literals;

namespace {

// Sends the server hostile or unlucky traffic, over raw sockets where a proper HTTP client could
// not misbehave. The request builder takes the declared length apart from the body, so a test can
// promise more bytes than it sends. After each kind of trouble the tests check what was stored,
// what was answered, or that a normal client is still served. The whole suite runs once for each
// kind of store.
std::string uploadRequest(const std::string& body, std::size_t declaredLength) {
    return "POST /hkupload.php HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(declaredLength) + "\r\n\r\n" + body;
}

// A play of 50 frames whose every value is the racer's number.
std::string racingPlay(int racer) {
    std::string players = "0";
    // One 0 and then 210 * 50 - 1 = 10499 copies of the racer's number, so bytes mixed from two
    // uploads match neither play.
    for (int i = 1; i < 210 * 50; ++i) {
        players += ',';
        players += std::to_string(racer);
    }
    return R"({"players":[)" + players + "]}";
}

class AbuseTest : public ServerTest {
protected:
    // Looks at both the store's files and the served list, so a play that reached either one
    // counts as stored.
    bool nothingStored() { return storedFiles().empty() && list().empty(); }
};

}  // namespace

TEST_P(AbuseTest, SlowSendersDoNotHoldUpOtherClientsAndAreStoredWhole) {
    constexpr int kSlowClients = 40;  // more than a small pool of workers
    const std::string play = playJson("slow");
    std::vector<std::string> names;
    for (int i = 0; i < kSlowClients; ++i) names.push_back(storage::playFileName("Slow " + std::to_string(i), "0000", 2));
    // Sized before the threads start and never resized; each thread writes only its own element,
    // so no lock is needed. The elements are read after the joins.
    std::vector<std::string> answers(kSlowClients);
    std::vector<std::thread> senders;
    for (int i = 0; i < kSlowClients; ++i) {
        // The index is captured by value because the loop changes it while the threads run. The
        // rest is captured by reference and outlives them, as they are joined below.
        senders.emplace_back([&, i] {
            RawConnection connection(port);
            const std::string body = uploadBody(play, names[i]);
            const std::string request = uploadRequest(body, body.size());
            // Headers byte by byte, then the body in 8 pieces: about 4 s in all.
            for (std::size_t at = 0; at < request.size();) {
                // Rounding up keeps the body to at most 8 pieces: 100 bytes go as seven pieces of
                // 13 and one of 9. substr cuts the last piece at the end of the request.
                std::size_t piece = at < request.size() - body.size() ? 1 : body.size() / 8 + 1;
                // A sender that is cut off leaves its answer empty, which fails the status check
                // after the join.
                if (!connection.send(std::string_view(request).substr(at, piece))) return;
                at += piece;
                std::this_thread::sleep_for(25ms);
            }
            answers[i] = connection.receiveStatusLine();
        });
    }
    // By now each sender is only a few bytes into its headers, so the normal client meets all 40
    // requests unfinished.
    std::this_thread::sleep_for(200ms);
    expectNormalClientServed("during slow senders");
    for (auto& sender : senders) sender.join();
    for (int i = 0; i < kSlowClients; ++i) {
        EXPECT_EQ(answers[i], "HTTP/1.1 200 OK") << "slow client " << i;
        EXPECT_EQ(stored(names[i]), play) << "slow client " << i;
    }
}

TEST_P(AbuseTest, IdleConnectionsDoNotStarveOtherClients) {
    constexpr int kIdle = 200;
    // Holding the connections here keeps them alive until the normal client has been served.
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < kIdle; ++i) {
        idle.push_back(std::make_unique<RawConnection>(port));
        ASSERT_TRUE(idle.back()->connected()) << "idle connection " << i;
    }
    std::this_thread::sleep_for(200ms);
    expectNormalClientServed("beside idle connections");
}

TEST_P(AbuseTest, BodiesBeyondTheLimitAreRefusedWith413AndNotStored) {
    const std::string name = storage::playFileName("Too Big", "0000", 1);
    // The padding alone is 8 MiB, so the JSON around it takes the play over that size. The second
    // case adds 4 MiB of trailing spaces, which JSON allows, so size is the only thing wrong with
    // it.
    const std::string hugePlay = R"({"players":[0],"pad":")" + std::string(8 * 1024 * 1024, 'x') + R"("})";
    struct Case {
        const char* what;
        std::string body;
    } cases[] = {
        {"a play over 8 MiB in a body under 12 MiB", uploadBody(hugePlay, name)},
        {"a body over 12 MiB", uploadBody(hugePlay + std::string(4 * 1024 * 1024, ' '), name)},
    };
    for (const Case& c : cases) {
        auto result = client().Post("/hkupload.php", c.body, "application/x-www-form-urlencoded");
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(result->status, 413) << c.what;
        EXPECT_TRUE(nothingStored()) << c.what;
    }
    // Declared too large and never sent: refused from the headers alone.
    RawConnection connection(port);
    // Only the 11 bytes of "image_file=" follow the headers, so an answer cannot have waited for
    // the declared 13 MiB.
    ASSERT_TRUE(connection.send(uploadRequest("image_file=", 13 * 1024 * 1024)));
    EXPECT_EQ(connection.receiveStatusLine(), "HTTP/1.1 413 Payload Too Large");
    EXPECT_TRUE(nothingStored());
}

TEST_P(AbuseTest, ABodyCutShortIsNotStored) {
    const std::string name = storage::playFileName("Cut Short", "0000", 1);
    // The part sent is a whole upload by itself: only the declared length shows it is cut.
    const std::string body = uploadBody(playJson("cut"), name);
    for (std::size_t missing : {std::size_t(1), std::size_t(100000)}) {
        RawConnection connection(port);
        ASSERT_TRUE(connection.send(uploadRequest(body, body.size() + missing)));
        connection.finishSending();
        std::string answer = connection.receiveStatusLine();
        // No answer at all also passes: what matters is that the client is never told its play was
        // stored.
        EXPECT_FALSE(answer.starts_with("HTTP/1.1 200")) << missing << " bytes missing: " << answer;
        EXPECT_TRUE(nothingStored()) << missing << " bytes missing";
    }
    expectNormalClientServed("after cut bodies");
}

TEST_P(AbuseTest, RacingUploadsOfOneNameLeaveOneOfThemWhole) {
    constexpr int kUploaders = 16;
    const std::string name = storage::playFileName("Contested", "0000", 4);
    std::vector<std::string> plays;
    for (int i = 0; i < kUploaders; ++i) plays.push_back(racingPlay(i));
    // The owner's devices, all with the play's token.
    const std::string token = upload(playJson("first"), name)->get_header_value("Edit-Token");
    // A starting gate: each thread counts itself in and spins until all 16 are there, so the
    // uploads overlap instead of running one after another.
    std::atomic<int> ready = 0;
    std::vector<int> statuses(kUploaders, 0);
    std::vector<std::thread> uploaders;
    for (int i = 0; i < kUploaders; ++i) {
        uploaders.emplace_back([&, i] {
            ++ready;
            while (ready < kUploaders) std::this_thread::yield();
            auto result = upload(plays[i], name, token);
            // A request without a response has no status to read; -1 makes it fail the comparison
            // with 200.
            statuses[i] = result ? result->status : -1;
        });
    }
    for (auto& uploader : uploaders) uploader.join();
    EXPECT_EQ(statuses, std::vector<int>(kUploaders, 200));
    EXPECT_EQ(storedFiles(), std::vector<std::string>{name}) << "no temporary file is left";
    const std::string kept = stored(name);
    // The stored bytes must equal one racer's play exactly. The first play is not in the list, so
    // finding it still there would fail too.
    EXPECT_NE(std::find(plays.begin(), plays.end(), kept), plays.end()) << "stored " << kept.size() << " bytes";
    auto downloaded = download(name);
    ASSERT_TRUE(downloaded);
    EXPECT_EQ(downloaded->body, kept);
}

INSTANTIATE_TEST_SUITE_P(, AbuseTest, everyStore(), storeName);
