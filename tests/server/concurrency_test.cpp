// Many clients at once: uploads, lists and downloads interleaved; nothing is lost and no
// client ever sees part of a play.
#include "server_fixture.h"

using namespace server_testing;

namespace {

constexpr int kClients = 32;
constexpr int kRequests = 5000;  // in all, shared out over the clients
constexpr int kContestedNames = 4;  // names that every client uploads again and again

// Every client uploads from 127.0.0.1, as often as it can.
class ConcurrencyTest : public ServerTest {
protected:
    ConcurrencyTest() : ServerTest(server::Site{.uploadsPerMinute = 1u << 30}) {}
};

std::string ownName(int client, int round) {
    return storage::playFileName("Load " + std::to_string(client) + " " + std::to_string(round),
                                 client % 2 ? "0000" : "T" + std::to_string(100 + client), client % 9 + 1);
}

std::string contestedName(int n) { return storage::playFileName("Contested " + std::to_string(n), "0000", 1); }

// A play of about 24 KB that a reader can check whole: its tag tells what all of it must be.
std::string contestedPlay(int client, int round) {
    const std::string tag = std::to_string(client) + "-" + std::to_string(round);
    std::string players;
    for (int i = 0; i < 4000; ++i) players += tag + ",";
    return R"({"tag":")" + tag + R"(","players":[")" + players + R"("]})";
}

bool isWholeContestedPlay(const std::string& bytes) {
    const std::string head = R"({"tag":")";
    if (!bytes.starts_with(head)) return false;
    std::size_t end = bytes.find('"', head.size());
    if (end == std::string::npos) return false;
    const std::string tag = bytes.substr(head.size(), end - head.size());
    std::size_t dash = tag.find('-');
    if (dash == std::string::npos) return false;
    return bytes == contestedPlay(std::stoi(tag.substr(0, dash)), std::stoi(tag.substr(dash + 1)));
}

struct ClientRecord {
    std::vector<std::string> ownPlays;  // names uploaded with playJson(name) content
    std::vector<std::string> faults;
};

int requestsOf(int client) { return kRequests / kClients + (client < kRequests % kClients ? 1 : 0); }

// The contested plays are one owner's, uploaded again from all of its devices with its tokens.
void runClient(int port, int id, const std::vector<std::string>& contestedTokens, ClientRecord& record) {
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    auto fault = [&](const std::string& what) { record.faults.push_back("client " + std::to_string(id) + ": " + what); };
    for (int round = 0; round < requestsOf(id); ++round) {
        switch (round % 5) {
        case 0: {
            const std::string name = ownName(id, round);
            auto result = client.Post("/hkupload.php", uploadBody(playJson(name), name), "");
            if (!result || result->status != 200) fault("upload of own play failed");
            else record.ownPlays.push_back(name);
            break;
        }
        case 1: {
            const std::string name = contestedName(round % kContestedNames);
            auto result = client.Post("/hkupload.php", {{"Edit-Token", contestedTokens[round % kContestedNames]}},
                                      uploadBody(contestedPlay(id, round), name), "");
            if (!result || result->status != 200) fault("upload of contested play failed");
            break;
        }
        case 2: {
            auto result = client.Get("/hkdownload.php");
            if (!result || result->status != 200) fault("list failed");
            break;
        }
        case 3: {
            auto result = client.Get(playPath(contestedName((round + id) % kContestedNames)));
            if (!result) fault("contested download failed");
            else if (result->status == 200 && !isWholeContestedPlay(result->body)) fault("saw part of a play");
            else if (result->status != 200 && result->status != 404) fault("contested download status");
            break;
        }
        case 4: {
            if (record.ownPlays.empty()) break;
            const std::string& name = record.ownPlays.back();
            auto result = client.Get(playPath(name));
            if (!result || result->status != 200 || result->body != playJson(name)) fault("own play not read back");
            break;
        }
        }
    }
}

TEST_P(ConcurrencyTest, ManyClientsLoseNothingAndNeverSeeHalfAPlay) {
    std::vector<ClientRecord> records(kClients);
    std::vector<std::thread> clients;
    std::vector<std::string> contestedTokens;
    for (int n = 0; n < kContestedNames; ++n)
        contestedTokens.push_back(upload(contestedPlay(0, 0), contestedName(n))->get_header_value("Edit-Token"));
    for (int id = 0; id < kClients; ++id)
        clients.emplace_back(runClient, port, id, std::cref(contestedTokens), std::ref(records[id]));
    for (std::thread& t : clients) t.join();

    std::size_t uploaded = 0;
    for (const ClientRecord& record : records) {
        uploaded += record.ownPlays.size();
        for (const std::string& fault : record.faults) ADD_FAILURE() << fault;
    }

    const std::string listed = list();
    auto reader = client();
    for (int id = 0; id < kClients; ++id) {
        for (const std::string& name : records[id].ownPlays) {
            SCOPED_TRACE(name);
            auto result = reader.Get(playPath(name));
            ASSERT_TRUE(result);
            EXPECT_EQ(result->body, playJson(name));
            if (storage::playTeamPin(name) == storage::kNoTeamPin) {
                EXPECT_NE(listed.find(name + "~"), std::string::npos);
            }
        }
    }
    for (int n = 0; n < kContestedNames; ++n) EXPECT_TRUE(isWholeContestedPlay(stored(contestedName(n))));
    // One log line per request: the first uploads of the contested plays, the clients', the
    // list and the read-backs above.
    stopServer();
    EXPECT_EQ(logLines().size(), kContestedNames + kRequests + 1 + uploaded);
}

INSTANTIATE_TEST_SUITE_P(, ConcurrencyTest, everyStore(), storeName);

}  // namespace
