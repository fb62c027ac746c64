// The Download Plays window against a real play-sharing server through the driver: the
// list by playbook, the team filter, the download into the documents directory and its
// failures, and requests that end after the window closed.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "editor/editor.h"
#include "sharing/sharing.h"
#include "sharing/upload.h"
#include "storage/play_name.h"
#include "support/sharing_fixture.h"

using namespace sharing_testing;
using storage::playFileName;
using testing_support::Sim;
using testing_support::SimOptions;
using testing_support::TempDir;

namespace {

using Names = std::vector<std::string>;

const std::string kDownloaded = "Play downloaded successfully.";
const std::string kDownloadFailed = "Network error - download failed";
const std::string kNoList = "Can't connect to play server!  Please check your internet settings.";

const std::string kOpen = playFileName("Open Drill", "0000", 1);
const std::string kHawk = playFileName("Hawk Rush", "HAWK", 1);
const std::string kBear = playFileName("Bear Trap", "BEAR", 1);
const std::string kHawk2 = playFileName("Hawk Cycle", "HAWK", 2);

// A coach's app and the server it talks to.
struct Coach {
    TempDir serverDir;
    std::optional<ServerProcess> server;
    std::optional<Sim> sim;

    // A play on the server from its start.
    void share(const std::string& name, const std::string& bytes) { writeFile(serverDir.path() / name, bytes); }
    void shareAll() {
        for (const std::string& name : {kOpen, kHawk, kBear, kHawk2}) share(name, playDocument(name));
    }
    // The server, then the app pointed at `url` (the server's when empty) with the files in
    // its documents directory and the coach's team PIN.
    void start(const std::string& pin = "0000", std::vector<std::pair<std::string, std::string>> docs = {},
               std::string url = "") {
        server.emplace(serverDir.path());
        SimOptions o;
        o.serverUrl = url.empty() ? server->url() : url;
        sim.emplace(o, docs);
        enterEditor(*sim);
        sim->ctx().settings.teamPin = pin;
    }
    void openWindow() { sim->run("bar 13\nwait 600\nnet"); }
    void closeWindow() { sim->run("gui close WIN_DOWNLOAD\nwait 150"); }

    nlohmann::json dump() { return sim->dump(); }
    Names shownPlays() { return widget(dump(), "LST_PLAYS")["entries"].get<Names>(); }
    nlohmann::json check() { return widget(dump(), "CHK_1"); }
    bool downloadEnabled() { return widget(dump(), "BUT_DOWNLOAD")["enabled"].get<bool>(); }
    Names requestUrls() {
        Names urls;
        auto d = dump();
        for (const auto& r : d["requests"]) urls.push_back(r["url"]);
        return urls;
    }
    // Files of the documents directory that start with "." (a download's leftovers).
    Names hiddenDocs() {
        Names hidden;
        for (const std::string& f : filesIn(sim->docs.path()))
            if (f.starts_with(".")) hidden.push_back(f);
        return hidden;
    }
};

struct Download : ::testing::Test, Coach {};

}  // namespace

TEST_F(Download, ASharedPlayIsListedDownloadedWithItsSpacesAndLoadedInRecordMode) {
    // Coach A records a play and uploads it under the team PIN into playbook 1.
    server.emplace(serverDir.path());
    SimOptions o;
    o.serverUrl = server->url();
    Sim coachA(o);
    enterEditor(coachA);
    const std::string name = recordAndSave(coachA, 1, "HAWK");
    coachA.run("gui button WIN_RESPONSE 1\nnet");
    ASSERT_EQ(alertText(coachA.dump()), "Thanks for sharing.");
    const auto framesOfA = coachA.dump()["players"];

    // Coach B of the same team finds it in playbook 1 and downloads it.
    SimOptions ob;
    ob.serverUrl = server->url();
    sim.emplace(ob);
    enterEditor(*sim);
    sim->ctx().settings.teamPin = "HAWK";
    openWindow();
    EXPECT_EQ(shownPlays(), Names{"Power Play"});
    EXPECT_EQ(widget(dump(), "LST_PLAYBOOK")["highlighted"], 1);
    sim->run("gui select LST_PLAYS 1\ngui click BUT_DOWNLOAD\nnet");

    std::string requested = server->url() + "plays/hockey/Power%20Play";
    for (int i = 0; i < 50; ++i) requested += "%20";
    requested += "HAWK_1.json";
    EXPECT_EQ(requestUrls(), (Names{server->url() + "hkdownload.php?team=HAWK", requested}));
    EXPECT_EQ(bytesOf(sim->docs.path() / name), bytesOf(serverDir.path() / name));
    EXPECT_TRUE(hiddenDocs().empty());
    auto d = dump();
    EXPECT_EQ(alertText(d), kDownloaded);
    EXPECT_EQ(count(d, "WIN_DOWNLOAD"), 0);
    EXPECT_EQ(count(d, "DOWNLOADBAR"), 0);
    EXPECT_EQ(d["state"]["placeflag"], true) << "place mode until the deferred load";

    sim->run("wait 60");
    d = dump();
    EXPECT_EQ(d["state"]["placeflag"], false);
    EXPECT_EQ(d["state"]["tick"], 2);
    EXPECT_EQ(d["state"]["playName"], "Power Play");
    EXPECT_EQ(d["state"]["fileName"], name);
    EXPECT_EQ(d["players"], framesOfA);
    EXPECT_EQ(d["state"]["formationList"], Names{name});

    // Back in place mode, the right formation arrow offers it.
    sim->run("gui button WIN_ALERT 1\nwait 300\nbar 1\nwait 300");
    auto arrow = dump()["objects"]["arrow12"];
    ASSERT_EQ(arrow["visible"], true);
    sim->run("tap " + std::to_string(arrow["x"].get<double>()) + " " + std::to_string(arrow["y"].get<double>()));
    d = dump();
    EXPECT_EQ(d["state"]["playName"], "Power Play");
    EXPECT_EQ(d["state"]["placeflag"], true);
    EXPECT_TRUE(d["players"].empty());
}

TEST_F(Download, EachPlaybookShowsItsOwnPlaysAndASelectionEnablesDownload) {
    shareAll();
    start("HAWK");
    sim->ctx().catalogue.playbook = 3;
    openWindow();
    auto w = widget(dump(), "WIN_DOWNLOAD");
    EXPECT_EQ(w["title"], "Download Plays");
    EXPECT_EQ(widget(dump(), "LST_PLAYBOOK")["entries"].size(), 9u);
    EXPECT_EQ(shownPlays(), (Names{"Hawk Rush", "Open Drill"})) << "another team's play is not listed";
    EXPECT_FALSE(downloadEnabled());

    sim->run("gui select LST_PLAYBOOK 2");
    EXPECT_EQ(shownPlays(), Names{"Hawk Cycle"});
    sim->run("gui select LST_PLAYS 1");
    EXPECT_TRUE(downloadEnabled());
    EXPECT_EQ(sim->state()["downloadFile"], kHawk2);
    EXPECT_EQ(sim->state()["fileName"], kHawk2);
    sim->run("gui select LST_PLAYBOOK 4");
    EXPECT_TRUE(shownPlays().empty());
    EXPECT_FALSE(downloadEnabled());
    EXPECT_EQ(sim->state()["playbook"], 3) << "the editor's playbook stays";
}

TEST_F(Download, TheTeamFilterShowsOnlyTheTeamAndKeepsItsStateAcrossOpenings) {
    shareAll();
    start("HAWK");
    openWindow();
    EXPECT_EQ(check()["enabled"], true);
    EXPECT_EQ(check()["checked"], false);
    EXPECT_EQ(check()["caption"], "Only show my team plays.");

    sim->run("gui click CHK_1\nnet");
    EXPECT_EQ(sim->state()["privateplays"], true);
    EXPECT_EQ(shownPlays(), Names{"Hawk Rush"});
    EXPECT_EQ(widget(dump(), "LST_PLAYBOOK")["highlighted"], 1);

    closeWindow();
    openWindow();
    EXPECT_EQ(check()["checked"], true);
    EXPECT_EQ(shownPlays(), Names{"Hawk Rush"});

    sim->run("gui click CHK_1\nnet");
    EXPECT_EQ(sim->state()["privateplays"], false);
    EXPECT_EQ(shownPlays(), (Names{"Hawk Rush", "Open Drill"}));
}

TEST_F(Download, WithoutATeamTheFilterIsOffAndDisabled) {
    shareAll();
    start("HAWK");
    openWindow();
    sim->run("gui click CHK_1\nnet");
    closeWindow();

    sim->ctx().settings.teamPin = "0000";
    openWindow();
    EXPECT_EQ(check()["enabled"], false);
    EXPECT_EQ(check()["checked"], false);
    EXPECT_EQ(sim->state()["privateplays"], false);
    EXPECT_EQ(shownPlays(), Names{"Open Drill"});
    EXPECT_EQ(requestUrls().back(), server->url() + "hkdownload.php") << "no team query without a team";
    sim->run("gui click CHK_1\nnet");
    EXPECT_EQ(sim->state()["privateplays"], false) << "a disabled box does not switch the filter on";
}

TEST_F(Download, ADownloadReplacesTheSavedPlayOfThatNameOnlyWhenTheCoachSaysSo) {
    const std::string mine = playDocument("Hawk Rush", 1, 100);
    for (int answer : {1, 2}) {
        SCOPED_TRACE(answer == 1 ? "Yes" : "No");
        Coach t;
        t.share(kHawk, playDocument("Hawk Rush", 3, 200));
        t.start("HAWK", {{kHawk, mine}});
        t.openWindow();
        t.sim->run("gui select LST_PLAYS 1\ngui click BUT_DOWNLOAD\nnet\nwait 60");
        auto asked = widget(t.dump(), "WIN_REPLACE");
        EXPECT_EQ(asked["caption"], "Replace your play \"Hawk Rush\" with the shared one?");
        EXPECT_EQ(asked["buttons"], nlohmann::json::array({"Yes", "No"}));
        EXPECT_EQ(bytesOf(t.sim->docs.path() / kHawk), mine) << "nothing replaced before the answer";
        t.sim->run("gui button WIN_REPLACE " + std::to_string(answer) + "\nwait 300");
        auto d = t.dump();
        EXPECT_TRUE(t.hiddenDocs().empty());
        EXPECT_EQ(count(d, "DOWNLOADBAR"), 0);
        if (answer == 1) {
            EXPECT_EQ(bytesOf(t.sim->docs.path() / kHawk), bytesOf(t.serverDir.path() / kHawk));
            EXPECT_EQ(d["players"].size(), 3u);
        } else {
            EXPECT_EQ(bytesOf(t.sim->docs.path() / kHawk), mine);
            EXPECT_EQ(count(d, "WIN_DOWNLOAD"), 1) << "the coach may choose another play";
            EXPECT_EQ(d["state"]["placeflag"], true) << "nothing is loaded";
        }
    }
}

TEST_F(Download, TheSamePlayAsTheStoredOneIsLoadedWithoutAsking) {
    share(kHawk, playDocument("Hawk Rush", 3, 200));
    start("HAWK", {{kHawk, playDocument("Hawk Rush", 3, 200)}});
    openWindow();
    sim->run("gui select LST_PLAYS 1\ngui click BUT_DOWNLOAD\nnet\nwait 60");
    EXPECT_EQ(count(dump(), "WIN_REPLACE"), 0);
    EXPECT_EQ(alertText(dump()), kDownloaded);
    EXPECT_EQ(dump()["players"].size(), 3u);
}

TEST_F(Download, AFailedDownloadKeepsTheStoredPlayAndTheWindow) {
    struct Case {
        const char* what;
        std::string served;                      // what the server holds under the name
        std::function<void(Coach&)> breakIt;  // after the list, before the download
    };
    const Case cases[] = {
        {"gone from the server (404)", playDocument("Hawk Rush"),
         [](Coach& t) { std::filesystem::remove(t.serverDir.path() / kHawk); }},
        {"an answer that is not a play", "<html>Service unavailable</html>", [](Coach&) {}},
        {"an empty answer", "", [](Coach&) {}},
        // JSON with a players array at its top, which the app's reader refuses to load
        {"a play nested too deep to load",
         R"({"name":"Hawk Rush","players":[)" + std::string(300, '[') + std::string(300, ']') + "]}", [](Coach&) {}},
        {"no server listening", playDocument("Hawk Rush"), [](Coach& t) { t.server->stop(); }},
        // 840 bytes a frame: past the 8 MiB that the server takes in an upload
        {"a play over 8 MiB", playDocument("Hawk Rush", 10500), [](Coach&) {}},
    };
    const std::string mine = playDocument("Hawk Rush", 1, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Coach t;
        t.share(kHawk, c.served);
        t.start("HAWK", {{kHawk, mine}});
        t.openWindow();
        t.sim->run("gui select LST_PLAYS 1");
        c.breakIt(t);
        t.sim->run("gui click BUT_DOWNLOAD\nnet\nwait 100");
        auto d = t.dump();
        EXPECT_EQ(alertText(d), kDownloadFailed);
        EXPECT_EQ(bytesOf(t.sim->docs.path() / kHawk), mine);
        EXPECT_TRUE(t.hiddenDocs().empty());
        EXPECT_EQ(count(d, "DOWNLOADBAR"), 0);
        EXPECT_EQ(count(d, "WIN_DOWNLOAD"), 1);
        EXPECT_FALSE(t.downloadEnabled());
        EXPECT_EQ(d["state"]["placeflag"], true) << "nothing is loaded";
        EXPECT_EQ(d["state"]["playName"], "");
    }
}

TEST_F(Download, AListThatFailsShowsTheConnectionMessageAndKeepsTheLastLists) {
    shareAll();
    start("HAWK");
    openWindow();
    closeWindow();
    server->stop();
    openWindow();
    EXPECT_EQ(alertText(dump()), kNoList);
    EXPECT_EQ(shownPlays(), (Names{"Hawk Rush", "Open Drill"}));
}

TEST_F(Download, AListAnsweredWithAnErrorStatusIsTheConnectionMessage) {
    shareAll();
    start("0000", {}, "");
    sim.reset();
    SimOptions o;
    o.serverUrl = server->url() + "nowhere/";  // the server answers 404 there
    sim.emplace(o);
    enterEditor(*sim);
    openWindow();
    EXPECT_EQ(requestUrls(), Names{server->url() + "nowhere/hkdownload.php"});
    EXPECT_EQ(alertText(dump()), kNoList);
    EXPECT_TRUE(shownPlays().empty());
}

TEST_F(Download, NoServerListeningForTheList) {
    start("0000", {}, urlWithoutServer());
    openWindow();
    EXPECT_EQ(alertText(dump()), kNoList);
    EXPECT_TRUE(shownPlays().empty());
    EXPECT_EQ(count(dump(), "WIN_DOWNLOAD"), 1);
}

TEST_F(Download, AListAnswerAfterTheWindowClosedOnlyRefillsTheLists) {
    shareAll();
    start();
    // The answer arrives while the Load window shows lists of the same names.
    sim->run("bar 13\nwait 50\ngui close WIN_DOWNLOAD\nwait 150\nbar 2\nwait 600\nnet");
    auto d = dump();
    EXPECT_EQ(count(d, "WIN_DOWNLOAD"), 0);
    EXPECT_EQ(alertText(d), "");
    EXPECT_EQ(widget(d, "LST_PLAYS")["title"], "Play List");
    EXPECT_TRUE(widget(d, "LST_PLAYS")["entries"].empty()) << "the Load window's list is left alone";
    sim->run("gui close WIN_LOAD\nwait 150");
    // The next opening shows them before its own answer arrives.
    sim->run("bar 13\nwait 50");
    EXPECT_EQ(shownPlays(), Names{"Open Drill"});
}

TEST_F(Download, ADownloadThatEndsAfterTheWindowClosedIsStoredAndLoaded) {
    shareAll();
    start("HAWK");
    openWindow();
    sim->run("gui select LST_PLAYS 1\ngui click BUT_DOWNLOAD\ngui close WIN_DOWNLOAD\nnet\nwait 250");
    auto d = dump();
    EXPECT_EQ(bytesOf(sim->docs.path() / kHawk), bytesOf(serverDir.path() / kHawk));
    EXPECT_EQ(alertText(d), kDownloaded);
    EXPECT_EQ(d["state"]["playName"], "Hawk Rush");
    EXPECT_EQ(d["state"]["placeflag"], false);
    EXPECT_EQ(d["state"]["formationList"], Names{kHawk});
    EXPECT_EQ(d["state"]["windowopen"], true) << "the message holds it past the window's release";
}

TEST_F(Download, AnUploadAndADownloadAtOnceShareOneBar) {
    const std::string local = playFileName("Local Play", "0000", 3);
    shareAll();
    start("HAWK", {{local, playDocument("Local Play")}});
    openWindow();
    sim->run("gui select LST_PLAYS 1\ngui click BUT_DOWNLOAD");
    sim->ctx().editor.fileName = local;
    sharing::uploadPlay(sim->ctx().sharing);
    EXPECT_EQ(count(dump(), "DOWNLOADBAR"), 1);
    sim->run("net");
    EXPECT_EQ(count(dump(), "DOWNLOADBAR"), 0);
    EXPECT_EQ(bytesOf(serverDir.path() / local), bytesOf(sim->docs.path() / local));
    EXPECT_EQ(bytesOf(sim->docs.path() / kHawk), bytesOf(serverDir.path() / kHawk));
}
