// Uploading a saved play to a real play-sharing server through the driver, and the shared
// progress bar DOWNLOADBAR.
#include <gtest/gtest.h>

#include <optional>

#include "platform/net/base64.h"
#include "sharing/sharing.h"
#include "sharing/transfer_bar.h"
#include "sharing/upload.h"
#include "storage/play_name.h"
#include "storage/share_id.h"
#include "storage/share_links.h"
#include "support/sharing_fixture.h"

using namespace sharing_testing;
using testing_support::Sim;
using testing_support::SimOptions;
using testing_support::TempDir;

namespace {

// These alert texts are compared whole, so rewording one in the app means changing it here too.
// kThanks follows an accepted upload, kRefused an answer from the server outside 2xx, and
// kNoConnection no answer at all.
const std::string kThanks = "Thanks for sharing.";
const std::string kRefused = "Upload failed, please try again later.";
const std::string kNoConnection = "Can't connect to server, please check internet settings and try again.";

SimOptions at(const std::string& url) {
    SimOptions o;
    o.serverUrl = url;
    return o;
}

// Members are destroyed in reverse order, so the app goes first, then the server, then the folder
// the server writes to. The optionals start empty because the tests differ in how the server
// starts, whether there is one, and how many apps run against it.
struct Upload : ::testing::Test {
    TempDir serverDir;
    std::optional<ServerProcess> server;
    std::optional<Sim> sim;

    // The server comes first because the app is given its address at construction.
    void startWithServer() {
        server.emplace(serverDir.path());
        startApp(server->url());
    }
    void startApp(const std::string& url) {
        sim.emplace(at(url));
        enterEditor(*sim);
    }
    // The upload offer answered with button k, then every request to its end.
    void answerOffer(int k) { sim->run("gui button WIN_RESPONSE " + std::to_string(k) + "\nnet"); }
    // The Load window's Upload Play button on the first play of playbook 1: the offer shows.
    void offerFromLoadWindow() { sim->run("bar 2\nwait 600\ngui select LST_PLAYS 1\ngui click BUT_UPLOAD\nwait 600"); }
};

}  // namespace

TEST_F(Upload, YesSendsThePlayFileAsStoredAndThanks) {
    startWithServer();
    const std::string name = recordAndSave(*sim, 2, "0000");
    ASSERT_EQ(name, storage::playFileName("Power Play", "0000", 2));
    const std::string bytes = bytesOf(sim->docs.path() / name);
    const std::string base64 = platform::encodeBase64(bytes);
    // The name's spaces and the Base64 text's "+" and "/" all reach the server unescaped.
    ASSERT_NE(base64.find('+'), std::string::npos);
    // Both asserts are preconditions: without a "+" and a "/" in this text, the size check below
    // would say nothing about escaping them.
    ASSERT_NE(base64.find('/'), std::string::npos);

    answerOffer(1);
    auto d = sim->dump();
    ASSERT_EQ(d["requests"].size(), 1u);
    EXPECT_EQ(d["requests"][0]["method"], "POST");
    EXPECT_EQ(d["requests"][0]["url"], server->url() + "hkupload.php");
    // The whole form body is counted: 11 characters for "image_file=", 16 for "&image_filename=",
    // plus the Base64 text and the name. Percent-escaping would turn each "+", "/" or space into
    // three characters, so a body escaped that way comes out longer and fails here.
    EXPECT_EQ(d["requests"][0]["bytes"], ("image_file=" + base64 + "&image_filename=" + name).size());
    EXPECT_EQ(bytesOf(serverDir.path() / name), bytes);
    EXPECT_EQ(alertText(d), kThanks);
    EXPECT_EQ(count(d, "DOWNLOADBAR"), 0);
    EXPECT_EQ(count(d, "WIN_RESPONSE"), 0);
}

TEST_F(Upload, AfterTheThanksTheShareLinkIsOfferedAndCopiedAndTheLoadWindowOffersItAgain) {
    startWithServer();
    const std::string name = recordAndSave(*sim, 2, "AB12");
    answerOffer(1);
    ASSERT_EQ(alertText(sim->dump()), kThanks) << "the thanks stay as they were";
    ASSERT_EQ(count(sim->dump(), "WIN_LINK"), 0);
    sim->run("gui button WIN_ALERT 1\nwait 300");
    nlohmann::json message = widget(sim->dump(), "WIN_LINK");
    ASSERT_FALSE(message.is_null());
    EXPECT_EQ(message["title"], "Share Link");
    EXPECT_EQ(message["buttons"], nlohmann::json::array({"Copy Link", "Close"}));
    const std::string link = message["caption"];
    ASSERT_TRUE(link.starts_with(server->url() + "p/")) << link;
    // The server's address ends in a slash, so the link is that address, then "p/", then the id;
    // skipping the address's length plus 2 leaves the id alone.
    EXPECT_TRUE(storage::isShareId(link.substr(server->url().size() + 2))) << link;
    EXPECT_EQ(link.find("AB12"), std::string::npos) << "the link never shows the team PIN";
    // Buttons count from 1 in the order of the array above, so 1 copies the link and 2 closes the
    // window.
    sim->run("gui button WIN_LINK 1\nwait 300");
    EXPECT_EQ(sim->dump()["clipboard"], link);
    EXPECT_EQ(sim->state()["windowopen"], false);

    // The Load Play window offers the link of the selected play; a play never shared has none.
    writeFile(sim->docs.path() / storage::playFileName("Local", "0000", 2), playDocument("Local"));
    sim->run("bar 2\nwait 600\ngui select LST_PLAYBOOK 2");
    const nlohmann::json plays = widget(sim->dump(), "LST_PLAYS")["entries"];
    // The test does not rely on how the list sorts its two plays. Rows count from 1, so 3 - shared
    // is the other row: 1 gives 2, and 2 gives 1.
    const int shared = plays[0] == "Power Play" ? 1 : 2;
    sim->run("gui select LST_PLAYS " + std::to_string(3 - shared));
    EXPECT_EQ(widget(sim->dump(), "lblShareLink")["caption"], "");
    EXPECT_EQ(widget(sim->dump(), "BUT_COPYLINK")["enabled"], false);
    sim->run("gui select LST_PLAYS " + std::to_string(shared));
    EXPECT_EQ(widget(sim->dump(), "lblShareLink")["caption"], link);
    // The clipboard already holds this link from the first window, so it is emptied to prove that
    // BUT_COPYLINK fills it.
    sim->ctx().runtime.clipboard().setText("");
    sim->run("gui click BUT_COPYLINK");
    EXPECT_EQ(sim->dump()["clipboard"], link);

    // Uploading it again from there keeps its link.
    sim->run("gui click BUT_UPLOAD\nwait 600");
    answerOffer(1);
    sim->run("gui button WIN_ALERT 1\nwait 300");
    EXPECT_EQ(widget(sim->dump(), "WIN_LINK")["caption"], link);
    EXPECT_EQ(name, storage::playFileName("Power Play", "AB12", 2));

    // A play first shared from there shows its own link at once, with Copy Link enabled.
    sim->run("gui button WIN_LINK 2\nwait 300\ngui select LST_PLAYS " + std::to_string(3 - shared));
    ASSERT_EQ(widget(sim->dump(), "BUT_COPYLINK")["enabled"], false);
    sim->run("gui click BUT_UPLOAD\nwait 600");
    answerOffer(1);
    // The play is not selected again and the thanks alert is not dismissed first, so the end of
    // the upload itself must refresh the label and the button.
    EXPECT_EQ(widget(sim->dump(), "BUT_COPYLINK")["enabled"], true);
    const std::string own = widget(sim->dump(), "lblShareLink")["caption"];
    EXPECT_TRUE(own.starts_with(server->url() + "p/")) << own;
    EXPECT_NE(own, link);
}

// The first upload's edit token is kept with the link and sent again; another device's play
// of that name is refused and the coach told why.
TEST_F(Upload, ItsOwnPlayIsReplacedAndAnotherDevicesPlayOfThatNameGetsTheMessage) {
    startWithServer();
    const std::string name = recordAndSave(*sim, 2, "0000");
    answerOffer(1);
    ASSERT_EQ(alertText(sim->dump()), kThanks);
    // The links file sits in the app's documents folder as a JSON object keyed by play file name;
    // the entry for this play is an object that holds the token.
    const nlohmann::json links = nlohmann::json::parse(bytesOf(sim->docs.path() / storage::kShareLinksFile));
    ASSERT_TRUE(links[name].is_object()) << links.dump();
    EXPECT_GE(links[name]["token"].get<std::string>().size(), 22u) << links.dump();

    const std::string changed = playDocument("Changed");
    // The file changes on disk behind the app, so the server can only receive the new content if
    // the second upload reads the file again.
    writeFile(sim->docs.path() / name, changed);
    sim->run("gui button WIN_ALERT 1\nwait 300\ngui button WIN_LINK 2\nwait 300");
    sim->run("bar 2\nwait 600\ngui select LST_PLAYBOOK 2\ngui select LST_PLAYS 1\ngui click BUT_UPLOAD\nwait 600");
    answerOffer(1);
    EXPECT_EQ(alertText(sim->dump()), kThanks);
    EXPECT_EQ(bytesOf(serverDir.path() / name), changed);
    // The next app starts with a documents folder of its own, without the links file, while the
    // server and its folder live on. It therefore has no token to send for this name.
    sim.reset();

    startApp(server->url());  // another device, with a play of the same name
    writeFile(sim->docs.path() / name, playDocument("Another device's"));
    sim->run("bar 2\nwait 600\ngui select LST_PLAYBOOK 2\ngui select LST_PLAYS 1\ngui click BUT_UPLOAD\nwait 600");
    answerOffer(1);
    EXPECT_EQ(alertText(sim->dump()),
              "A play with this name was shared from another device; save it under another name to share it.");
    EXPECT_EQ(bytesOf(serverDir.path() / name), changed);
}

TEST_F(Upload, AServerThatGivesNoLinkGetsTheThanksAlone) {
    // /dev/null is not a directory, so nothing can be created below it, not even by root.
    server.emplace(serverDir.path(), "/dev/null/shares");  // cannot keep ids, so sends no link
    startApp(server->url());
    recordAndSave(*sim, 2, "0000");
    answerOffer(1);
    ASSERT_EQ(alertText(sim->dump()), kThanks);
    sim->run("gui button WIN_ALERT 1\nwait 300");
    EXPECT_EQ(count(sim->dump(), "WIN_LINK"), 0);
    EXPECT_EQ(sim->state()["windowopen"], false);
}

TEST_F(Upload, TheOfferHoldsTheFlagsUntil200MsAfterItsAnswer) {
    startWithServer();
    recordAndSave(*sim, 2, "0000");
    auto d = sim->dump();
    EXPECT_EQ(d["state"]["windowopen"], true);
    EXPECT_EQ(d["state"]["showwindow"], true);
    auto offer = widget(d, "WIN_RESPONSE");
    EXPECT_EQ(offer["title"], "Action");
    EXPECT_EQ(offer["caption"], "Upload this play?");
    EXPECT_EQ(offer["buttons"], nlohmann::json::array({"Yes", "No"}));

    // The two waits bracket the 200 ms: after 150 ms the flag is still held, and after 250 ms both
    // flags are down.
    sim->run("gui button WIN_RESPONSE 2\nwait 150");
    EXPECT_EQ(sim->state()["showwindow"], true);
    sim->run("wait 100");
    EXPECT_EQ(sim->state()["windowopen"], false);
    EXPECT_EQ(sim->state()["showwindow"], false);
    EXPECT_TRUE(sim->dump()["requests"].empty()) << "No sends nothing";
    EXPECT_TRUE(filesIn(serverDir.path()).empty());
}

TEST_F(Upload, AnAnswerOtherThan2xxIsAFailedUpload) {
    startWithServer();
    // A file under a play's name that is not a play: the server refuses it with 400.
    const std::string name = storage::playFileName("Broken", "0000", 1);
    // No other play is saved in this test, so this is the first row of playbook 1, the one
    // offerFromLoadWindow selects.
    writeFile(sim->docs.path() / name, "not a play");
    offerFromLoadWindow();
    answerOffer(1);
    auto d = sim->dump();
    // One request went out, so the refusal is the server's answer and not a check in the app.
    EXPECT_EQ(d["requests"].size(), 1u);
    EXPECT_EQ(alertText(d), kRefused);
    EXPECT_EQ(count(d, "DOWNLOADBAR"), 0);
    EXPECT_TRUE(filesIn(serverDir.path()).empty());
}

TEST_F(Upload, NoServerListeningIsTheConnectionMessageAndNothingIsLost) {
    startApp(urlWithoutServer());
    const std::string name = recordAndSave(*sim, 2, "0000");
    const std::string bytes = bytesOf(sim->docs.path() / name);
    answerOffer(1);
    auto d = sim->dump();
    EXPECT_EQ(d["requests"].size(), 1u);
    EXPECT_EQ(alertText(d), kNoConnection);
    EXPECT_EQ(count(d, "DOWNLOADBAR"), 0);
    EXPECT_EQ(bytesOf(sim->docs.path() / name), bytes);
    EXPECT_EQ(d["state"]["placeflag"], false) << "the editor keeps the recorded play";
}

TEST_F(Upload, APlayFileThatCannotBeReadSendsNothingAndLeavesNoBar) {
    startWithServer();
    const std::string name = storage::playFileName("Gone", "0000", 1);
    writeFile(sim->docs.path() / name, "{}");
    offerFromLoadWindow();
    std::filesystem::remove(sim->docs.path() / name);  // after the list was built
    answerOffer(1);
    auto d = sim->dump();
    EXPECT_TRUE(d["requests"].empty());
    EXPECT_EQ(count(d, "DOWNLOADBAR"), 0);
    // An unreadable file ends quietly: neither the thanks nor a failure message appears.
    EXPECT_EQ(alertText(d), "");
}

// The bar's steps, event by event, as the listeners take them.
struct TransferBar : ::testing::Test {
    Sim sim;
    void SetUp() override { enterEditor(sim); }
    nlohmann::json bar() { return widget(sim.dump(), "DOWNLOADBAR"); }
    std::string barText() { return bar()["text"].get<std::string>(); }
    // Only the phase is set, with no byte counts, so the bar can move only by counting events.
    services::HttpEvent progress() { return {.phase = services::HttpEvent::Phase::Progress}; }
};

TEST_F(TransferBar, UploadProgressRunsThroughFifthsAndStartsAgain) {
    app::Context& ctx = sim.ctx();
    sharing::beginTransferOnBar(*ctx.kit, ctx.screen, ctx.sharing.state.barTransfers);
    EXPECT_EQ(barText(), "Complete: 0%");
    std::vector<std::string> texts;
    for (int i = 0; i < 6; ++i) {
        // Each progress event adds a fifth, so the fifth event shows 100% and the sixth goes back
        // to 0% instead of passing 100.
        sharing::onUploadAnswer(ctx.sharing, progress(), "");
        texts.push_back(barText());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Complete: 20%", "Complete: 40%", "Complete: 60%", "Complete: 80%",
                                               "Complete: 100%", "Complete: 0%"}));
}

TEST_F(TransferBar, OverlappingTransfersShareOneBarThatTheLastEndRemoves) {
    gui::Kit& kit = *sim.ctx().kit;
    const services::Screen& screen = sim.ctx().screen;
    // The same counter is handed to every begin and end below, which is how overlapping transfers
    // know of each other: two begins need two ends before the bar goes.
    int& transfers = sim.ctx().sharing.state.barTransfers;
    sharing::beginTransferOnBar(kit, screen, transfers);
    sharing::stepTransferBar(kit, 0.4);
    sharing::beginTransferOnBar(kit, screen, transfers);
    EXPECT_EQ(count(sim.dump(), "DOWNLOADBAR"), 1);
    EXPECT_EQ(barText(), "Complete: 40%") << "the second transfer does not restart the bar";
    // From 0.4, two more steps give 0.8 and 1.2: the stored value runs past 1 and only the text is
    // capped. The comparison allows for rounding, since 0.4 + 0.4 + 0.4 in doubles is not exactly
    // 1.2.
    for (double v : {0.8, 1.2}) {
        sharing::stepTransferBar(kit, 0.4);
        EXPECT_DOUBLE_EQ(bar()["value"].get<double>(), v);
    }
    EXPECT_EQ(barText(), "Complete: 100%") << "values above 1 show as 100";
    sharing::endTransferOnBar(kit, transfers);
    EXPECT_EQ(count(sim.dump(), "DOWNLOADBAR"), 1);
    sharing::endTransferOnBar(kit, transfers);
    EXPECT_EQ(count(sim.dump(), "DOWNLOADBAR"), 0);
    // Events of a transfer whose bar is gone do nothing.
    sharing::stepTransferBar(kit, 0.4);
    // An end without a begin must not upset the counter: the next transfer still has to get a new
    // bar at 0%.
    sharing::endTransferOnBar(kit, transfers);
    EXPECT_EQ(count(sim.dump(), "DOWNLOADBAR"), 0);
    sharing::beginTransferOnBar(kit, screen, transfers);
    EXPECT_EQ(barText(), "Complete: 0%");
}
