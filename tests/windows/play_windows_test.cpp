// The Load Play, Move Play and Save Play windows through the driver, on real play files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "editor/editor.h"
#include "storage/play_name.h"
#include "support/play_fixture.h"
#include "support/quiet_start.h"
#include "support/sim_fixture.h"
#include "windows/move_window.h"

using nlohmann::json;
using testing_support::Sim;
using testing_support::SimOptions;

namespace {

std::string number(int n) { return std::to_string(n); }

// Builds the expected file name by filling the name with spaces to 60 characters: "Cycle" gets 55
// of them before "0000_3.json", 71 in all. The name must not be longer than 60, because the
// subtraction is unsigned.
std::string padded(const std::string& name, const std::string& rest) {
    return name + std::string(60 - name.size(), ' ') + rest;
}

// One value for each of the four buttons that actionButtons() reads.
const std::vector<bool> kEnabled(4, true), kDisabled(4, false);

// The app is held by pointer so that a test can replace it with a new start on chosen documents.
// Tests reach it through sim() and the helpers, which look it up on every call; a reference kept
// across a replacement would point to a destroyed app. Actions go in as script lines, and results
// are read from the dump, the state or the files on disk.
struct PlayWindows : ::testing::Test {
    std::unique_ptr<Sim> app = std::make_unique<Sim>(SimOptions{}, testing_support::kQuietStart);

    void SetUp() override { sim().enterEditor(); }

    Sim& sim() { return *app; }
    // The next start of the app, on the documents this one left.
    void restart() {
        // The contents are copied into memory first, because the assignment below destroys the old
        // app. The copies are passed where the first start passes kQuietStart.
        std::vector<std::pair<std::string, std::string>> files;
        for (const auto& e : std::filesystem::directory_iterator(sim().docs.path()))
            files.push_back({e.path().filename().string(), sim().file(e.path().filename().string())});
        app = std::make_unique<Sim>(SimOptions{}, files);
        sim().enterEditor();
    }
    void run(const std::string& script) { sim().run(script); }
    json dump() { return sim().dump(); }
    json state() { return sim().state(); }
    // The widget's entry of the dump; null when it does not exist.
    json widget(const std::string& name) {
        json d = dump();
        for (json& w : d["widgets"])
            if (w["name"] == name) return w;
        return nullptr;
    }
    bool showing(const std::string& name) { return sim().ctx().kit->isShowing(name); }
    static std::string at(const json& object) {
        return number(object["x"].get<int>()) + " " + number(object["y"].get<int>());
    }
    void tapOn(const json& object) { run("tap " + at(object) + "\nwait 100"); }

    // Start, then `frames` - 1 recorded steps of player 1 to the right.
    void record(int frames) {
        // Positions come from the dump taken before Start is tapped. Start captures frame 1 and
        // the drag adds one frame per step, so record(5) drags 20 to the right in 4 steps, and
        // record(1) drags nothing.
        json d = dump();
        tapOn(d["objects"]["BUT_OK"]);
        int x = d["team"][0]["x"], y = d["team"][0]["y"];
        if (frames > 1)
            run("drag " + at(d["team"][0]) + " " + number(x + 5 * (frames - 1)) + " " + number(y) + " " +
                number(frames - 1) + "\nwait 100");
        // A failed ASSERT in a helper returns from the helper only; the calling test runs on.
        ASSERT_EQ(dump()["players"].size(), size_t(frames));
    }
    // Replaces the field's text through the on-screen keyboard, which then closes.
    void typeInto(const std::string& field, const std::string& text) {
        // CLEAR comes first because typed characters are added to the text already in the field.
        run("gui focus " + field + "\ngui key CLEAR\ngui keys \"" + text + "\"\ngui key OK");
    }
    void openSave() { run("bar 3\nwait 600"); }
    // Saves through the Save Play window and declines the upload offer.
    void saveAs(const std::string& name, const std::string& pin, int playbook) {
        // The fields are filled before the click, which saves with what they hold. The wait after
        // the click gives the upload offer time to appear, and the one after declining it lets the
        // window flags fall before the next step.
        openSave();
        typeInto("PlayName", name);
        typeInto("teamCode", pin);
        run("gui select LST_PLAYBOOK " + number(playbook) + "\ngui click BUT_SAVE\nwait 600");
        ASSERT_TRUE(showing("WIN_RESPONSE")) << "the upload offer follows a save";
        run("gui button WIN_RESPONSE 2\nwait 300");
    }
    void openLoad() { run("bar 2\nwait 600"); }
    // Opens the Load Play window on the playbook and selects its play k.
    void selectPlay(int playbook, int k) {
        // Rows count from 1, and the playbook must be chosen first because it decides which plays
        // are listed.
        openLoad();
        run("gui select LST_PLAYBOOK " + number(playbook) + "\ngui select LST_PLAYS " + number(k));
    }
    void loadPlay(int playbook, int k) {
        selectPlay(playbook, k);
        run("gui click BUT_LOAD\nwait 300");
    }

    // Names the play files alone, leaving out other documents such as settings.json.
    std::set<std::string> playFiles() {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(sim().docs.path()))
            if (storage::isPlayFileName(e.path().filename().string())) names.insert(e.path().filename().string());
        return names;
    }
    bool exists(const std::string& file) { return std::filesystem::exists(sim().docs.path() / file); }
    json document(const std::string& file) { return json::parse(sim().file(file)); }
    // The order of the names here is the order of the values in the result.
    std::vector<bool> actionButtons() {
        std::vector<bool> enabled;
        for (const char* b : {"BUT_LOAD", "BUT_UPLOAD", "BUT_MOVE", "BUT_DELETE"}) enabled.push_back(widget(b)["enabled"]);
        return enabled;
    }
    // True while at least one of the three flags is up, so a false result means that nothing holds
    // the editor.
    bool anyFlag() {
        json s = state();
        return s["windowopen"].get<bool>() || s["showwindow"].get<bool>() || s["menupressed"].get<bool>();
    }
};

}  // namespace

// ---- Save Play

TEST_F(PlayWindows, SavingWritesThe71CharacterFileWith210ValuesPerFrame) {
    record(5);
    saveAs("Power Play 1", "0000", 3);
    const std::string file = "Power Play 1" + std::string(48, ' ') + "0000_3.json";
    // 60 for the padded name, 4 for the PIN, then "_", the playbook digit and ".json" make 71.
    ASSERT_EQ(file.size(), 71u);
    EXPECT_EQ(playFiles(), std::set<std::string>{file});
    json doc = document(file);
    // The file holds the frames as one flat list, 1050 values for 5 frames, while the dump gives
    // one array per frame.
    EXPECT_EQ(doc["players"].size(), 210u * 5);
    EXPECT_EQ(doc["name"], "Power Play 1");
    json d = dump();
    EXPECT_EQ(d["state"]["fileName"], file);
    EXPECT_EQ(d["state"]["playName"], "Power Play 1");
    EXPECT_EQ(d["objects"]["playname"]["caption"], "Power Play 1");
    EXPECT_EQ(d["state"]["placeflag"], false) << "a save leaves the editor in record mode";
}

TEST_F(PlayWindows, APinSaveReplacesTheNoTeamFileAndANoTeamSaveKeepsThePinFile) {
    record(2);
    const std::string noTeam = padded("Power Play 1", "0000_3.json"), team = padded("Power Play 1", "AB12_3.json");
    saveAs("Power Play 1", "0000", 3);
    EXPECT_EQ(playFiles(), std::set<std::string>{noTeam});
    // The same name and playbook with a PIN takes the place of the file with 0000. The reverse
    // does not hold: the save with 0000 below adds a second file beside the PIN one.
    saveAs("Power Play 1", "AB12", 3);
    EXPECT_EQ(playFiles(), std::set<std::string>{team});
    saveAs("Power Play 1", "0000", 3);
    EXPECT_EQ(playFiles(), (std::set<std::string>{noTeam, team}));
    openLoad();
    run("gui select LST_PLAYBOOK 3");
    // The list shows names without the PIN, so the two files look alike in it.
    EXPECT_EQ(widget("LST_PLAYS")["entries"], json::array({"Power Play 1", "Power Play 1"}));
}

TEST_F(PlayWindows, NamesAreSavedUnderTheirFirst60Characters) {
    const std::string sixty = "Sixty characters make a name that fills the name part of its";
    ASSERT_EQ(sixty.size(), 60u);
    struct Case {
        std::string typed, file;
    } cases[] = {
        {sixty, sixty + "0000_2.json"},
        {sixty + " and ten", sixty + "0000_2.json"},  // 70 characters
        {"Trailing  ", padded("Trailing", "0000_2.json")},
    };
    record(2);
    for (const Case& c : cases) {
        // The first two cases lead to the same file name, so a file left by the first would let
        // the second pass without writing anything.
        for (const auto& f : playFiles()) std::filesystem::remove(sim().docs.path() / f);
        saveAs(c.typed, "0000", 2);
        EXPECT_EQ(playFiles(), std::set<std::string>{c.file}) << c.typed;
        // Spaces at the end of a typed name cannot be told from the padding, so "Trailing  " must
        // be stored under the name that its file name gives back.
        EXPECT_EQ(document(c.file)["name"], storage::shownPlayName(c.file)) << c.typed;
    }
}

TEST_F(PlayWindows, ANeverSavedPlayOpensWithAnEmptyNameAndSaveDisabled) {
    record(2);
    openSave();
    EXPECT_EQ(widget("WIN_SAVE")["title"], "Save Play");
    EXPECT_EQ(widget("PlayName")["text"], "");
    EXPECT_EQ(widget("BUT_SAVE")["enabled"], false);
    EXPECT_EQ(widget("teamCode")["text"], "0000");
    EXPECT_EQ(widget("LST_PLAYBOOK")["entries"].size(), 9u);
    // Rows are counted from 1, so this is the first playbook.
    EXPECT_EQ(widget("LST_PLAYBOOK")["highlighted"], 1);
    EXPECT_TRUE(state()["windowopen"].get<bool>() && state()["showwindow"].get<bool>());
    // A single character is enough to enable the button, and deleting it disables the button
    // again: the state follows the text at each key.
    run("gui focus PlayName\ngui keys \"P\"");
    EXPECT_EQ(widget("BUT_SAVE")["enabled"], true);
    run("gui key DEL");
    EXPECT_EQ(widget("BUT_SAVE")["enabled"], false);
}

TEST_F(PlayWindows, AfterALoadTheWindowHoldsTheLoadedNameAndPlaybook) {
    record(3);
    saveAs("Cycle", "0000", 5);
    saveAs("Other", "0000", 2);  // playbook 2 is current now
    // The load must bring back both values, since the save before it left "Other" and playbook 2
    // current.
    loadPlay(5, 1);
    openSave();
    EXPECT_EQ(widget("PlayName")["text"], "Cycle");
    EXPECT_EQ(widget("BUT_SAVE")["enabled"], true);
    EXPECT_EQ(widget("LST_PLAYBOOK")["highlighted"], 5);
    EXPECT_EQ(state()["saveName"], "Cycle");
}

TEST_F(PlayWindows, AnEmptyNameIsRefusedAndNothingIsWritten) {
    record(2);
    openSave();
    typeInto("PlayName", "   ");  // only spaces: no name to show
    // The button looks only at whether the field is empty, and three spaces are not empty. The
    // refusal therefore has to come from the click.
    ASSERT_EQ(widget("BUT_SAVE")["enabled"], true);
    run("gui click BUT_SAVE");
    EXPECT_EQ(widget("WIN_ALERT")["title"], "Message");
    EXPECT_EQ(widget("WIN_ALERT")["caption"], "Please enter a name for this play before saving.");
    EXPECT_TRUE(playFiles().empty());
    run("gui button WIN_ALERT 1");
    EXPECT_TRUE(showing("WIN_SAVE")) << "the window stays open";
}

TEST_F(PlayWindows, ThePinFieldKeepsFourCharactersAndGetsItsTextBackWhenEmptied) {
    record(2);
    openSave();
    // The fifth character is dropped, and the setting takes the four that remain.
    typeInto("teamCode", "AB12C");
    EXPECT_EQ(widget("teamCode")["text"], "AB12");
    EXPECT_EQ(dump()["settings"]["defaultTeam"], "AB12");
    // The field may stay empty while it is being edited; the old PIN returns when OK ends the
    // edit.
    run("gui focus teamCode\ngui key CLEAR");
    EXPECT_EQ(widget("teamCode")["text"], "");
    run("gui key OK");
    EXPECT_EQ(widget("teamCode")["text"], "AB12");
    // Without CLEAR the field still holds its four characters, so the letters x and y find no
    // room, and the signs are not accepted in any case.
    run("gui focus teamCode\ngui keys \"x-y!\"\ngui outside");
    EXPECT_EQ(widget("teamCode")["text"], "AB12") << "only letters and digits, never more than four";
}

TEST_F(PlayWindows, ClosingAfterAPinChangeWritesNoPlayButStoresThePin) {
    record(2);
    openSave();
    typeInto("teamCode", "K9x2");
    run("gui close WIN_SAVE");
    EXPECT_FALSE(showing("WIN_SAVE"));
    EXPECT_TRUE(playFiles().empty());
    // The PIN belongs to the settings, so closing the window stores it although no play was saved.
    EXPECT_EQ(json::parse(sim().file("settings.json"))["defaultTeam"], "K9x2");
    // 99 ms and then 2 more stand on either side of the 100 ms release: a flag lowered too early
    // or too late fails one of the two checks.
    run("wait 99");
    EXPECT_EQ(state()["windowopen"], true);
    run("wait 2");
    EXPECT_FALSE(anyFlag()) << "all three lowered 100 ms after closing";
}

TEST_F(PlayWindows, TheUploadOfferKeepsTheFlagsRaisedUntilItIsAnswered) {
    record(2);
    openSave();
    typeInto("PlayName", "Offer");
    run("gui click BUT_SAVE");
    EXPECT_FALSE(showing("WIN_SAVE"));
    EXPECT_EQ(widget("WIN_RESPONSE")["caption"], "Upload this play?");
    // 150 ms is past the release that closing the Save window set off, so flags still up here show
    // that the offer holds them itself.
    run("wait 150");
    EXPECT_TRUE(state()["windowopen"].get<bool>() && state()["showwindow"].get<bool>())
        << "raised again after the Save window's 100 ms release";
    run("gui button WIN_RESPONSE 2\nwait 210");
    EXPECT_FALSE(state()["windowopen"].get<bool>() || state()["showwindow"].get<bool>());
}

TEST_F(PlayWindows, WithoutAnUploadOfferTheEditorIsFreedAfterTheSave) {
    // With this hook empty no offer follows the save, and so no answer will come to lower the
    // flags.
    sim().ctx().hooks.offerUpload = nullptr;
    record(2);
    openSave();
    typeInto("PlayName", "No offer");
    run("gui click BUT_SAVE\nwait 150");
    EXPECT_EQ(playFiles().size(), 1u);
    EXPECT_TRUE(widget("WIN_RESPONSE").is_null());
    EXPECT_FALSE(anyFlag()) << "nothing shows, so nothing may hold the editor";
}

TEST_F(PlayWindows, AFailedWriteKeepsTheWindowOpenAndTheStoredPlay) {
    record(2);
    saveAs("Cycle", "0000", 3);
    const std::string file = padded("Cycle", "0000_3.json");
    const std::string before = sim().file(file);
    loadPlay(3, 1);
    // The play in memory must outgrow the limit set below, or the write would succeed.
    run("drag " + at(dump()["team"][0]) + " 200 400 40\nwait 100");  // far more than 4096 bytes now
    openSave();
    {
        // The limit lasts for this block, so the second attempt further down can write the whole
        // file.
        play_testing::FileSizeLimit diskFull(4096);
        run("gui click BUT_SAVE");
    }
    // Compared byte for byte: a write that fails halfway must not cut or replace the play stored
    // before.
    EXPECT_EQ(sim().file(file), before);
    EXPECT_EQ(playFiles(), std::set<std::string>{file});
    EXPECT_TRUE(showing("WIN_SAVE")) << "no completion step";
    EXPECT_EQ(widget("WIN_MESSAGE")["caption"], "The play could not be saved: file too large.");
    // As long as saveAs() waits for the offer, so its absence here is not merely a matter of
    // timing.
    run("wait 600");
    EXPECT_TRUE(widget("WIN_RESPONSE").is_null()) << "no upload offer";
    run("gui button WIN_MESSAGE 1\ngui click BUT_SAVE\nwait 600");
    EXPECT_TRUE(showing("WIN_RESPONSE")) << "the next save goes through";
    EXPECT_EQ(document(file)["players"].size(), 210 * dump()["players"].size());
}

TEST_F(PlayWindows, SavingIntoPlaybookOneMakesTheFormationArrowsOfferThePlay) {
    record(2);
    saveAs("Box", "0000", 1);
    // The list is already updated by the save, with no restart, and it holds full file names,
    // padding included.
    EXPECT_EQ(state()["formationList"], json::array({padded("Box", "0000_1.json")}));
    run("bar 1\nwait 300");  // Reset: place mode
    EXPECT_EQ(dump()["objects"]["arrow12"]["visible"], true);
}

// A window closed by the release of its button, with another opened at once (the Save
// window and the upload offer), must not leave the next tap on the editor unanswered.
TEST_F(PlayWindows, TheFirstTapAfterASaveReachesTheEditor) {
    record(2);
    saveAs("Tap", "0000", 2);
    openLoad();
    run("gui close WIN_LOAD\nwait 300");  // place mode, where a tap gives a player the ball
    // The player must start without the ball, or the check after the tap would prove nothing.
    ASSERT_EQ(dump()["team"][1]["hasball"], 0);
    tapOn(dump()["team"][1]);
    EXPECT_NE(dump()["team"][1]["hasball"], 0);
}

// ---- Load Play

TEST_F(PlayWindows, OpeningLoadCutsThePlayToFrameOneInPlaceMode) {
    // A long recording makes the cut plain: 40 frames become 1 as soon as the window opens, and
    // closing it without loading does not bring the others back.
    record(40);
    openLoad();
    json d = dump();
    EXPECT_EQ(d["players"].size(), 1u);
    EXPECT_EQ(d["state"]["tick"], 1);
    EXPECT_EQ(d["state"]["placeflag"], true);
    EXPECT_EQ(d["state"]["windowopen"], true);
    EXPECT_EQ(widget("WIN_LOAD")["title"], "Load Play");
    EXPECT_EQ(actionButtons(), kDisabled);
    run("gui close WIN_LOAD");
    EXPECT_EQ(state()["showwindow"], false) << "at once";
    EXPECT_EQ(state()["windowopen"], true);
    run("wait 101");
    EXPECT_FALSE(anyFlag());
    d = dump();
    EXPECT_EQ(d["players"].size(), 1u);
    EXPECT_EQ(d["state"]["placeflag"], true);
}

TEST_F(PlayWindows, LoadingShowsFrameOneInRecordModeWithTheFileName) {
    record(4);
    const json recorded = dump()["players"];
    saveAs("Power Play 1", "0000", 3);
    const std::string file = padded("Power Play 1", "0000_3.json");
    json doc = document(file);
    // The stored name is made to differ from the file name, so the caption checked below can come
    // only from the file name.
    doc["name"] = "Not the name shown";
    std::ofstream(sim().docs.path() / file) << doc.dump();
    run("bar 1\nwait 300");
    loadPlay(3, 1);
    json d = dump();
    EXPECT_FALSE(showing("WIN_LOAD"));
    EXPECT_EQ(d["state"]["placeflag"], false);
    // The tick is already 2 while the rink shows frame 1: it stands on the next frame to record.
    EXPECT_EQ(d["state"]["tick"], 2);
    EXPECT_EQ(d["players"].size(), 4u);
    EXPECT_EQ(d["objects"]["playname"]["caption"], "Power Play 1");
    // The second value of a frame is player 1's x, so this compares the rink with the first
    // recorded frame.
    EXPECT_EQ(d["team"][0]["x"], recorded[0][1]) << "frame 1 is shown";
    EXPECT_EQ(d["state"]["fileName"], file);
    EXPECT_EQ(d["state"]["listPos"], 1);
}

TEST_F(PlayWindows, ASaveAndLoadKeepsEveryFrameWithAbsentSlotsAsZero) {
    // Re-recorded over the ball, player 1 picks it up: the later frames hold no position for it.
    json d = dump();
    tapOn(d["objects"]["BUT_OK"]);
    // The first drag takes player 1 away from its place and the second, after bar 5, leads it onto
    // the ball. That produces frames with empty slots.
    run("drag " + at(d["team"][0]) + " 467 200 12\nwait 100\nbar 5\nwait 300");
    run("drag " + at(d["team"][0]) + " " + at(d["balls"][0]) + " 12\nwait 100");
    const json recorded = dump()["players"];
    int absent = 0;
    for (const json& frame : recorded)
        for (const json& v : frame) absent += v.is_null();
    // Without an empty slot in the recording, the comparison below would not test how absent
    // positions are stored.
    ASSERT_GT(absent, 0);
    saveAs("Round trip", "0000", 4);
    run("bar 1\nwait 300");
    loadPlay(4, 1);
    const json loaded = dump()["players"];
    ASSERT_EQ(loaded.size(), recorded.size());
    for (size_t f = 0; f < recorded.size(); ++f) {
        ASSERT_EQ(loaded[f].size(), 210u) << "frame " << f + 1;
        for (size_t n = 0; n < recorded[f].size(); ++n) {
            // An empty slot is null in the recorded play and comes back from the file as 0; other
            // values must return unchanged.
            json expected = recorded[f][n].is_null() ? json(0) : recorded[f][n];
            EXPECT_EQ(loaded[f][n], expected) << "frame " << f + 1 << " slot " << n + 1;
        }
    }
}

TEST_F(PlayWindows, TheArrowsStepThroughThePlaysOfPlaybookOne) {
    record(2);
    for (const char* name : {"A", "B", "C"}) saveAs(name, "0000", 1);
    // A new start builds the formation list from the directory, whose order need not be the order
    // of saving. The expected names are therefore taken from the list itself.
    restart();
    // The formations come in the directory's listing order.
    const json formations = state()["formationList"];
    std::vector<std::string> order;
    for (const json& f : formations) order.push_back(storage::shownPlayName(f.get<std::string>()));
    ASSERT_EQ(order.size(), 3u);
    const json objects = dump()["objects"];
    struct Step {
        const char* arrow;
        // Counted from 1. The steps go 1, 2, back to 1, and then backwards past the start to 3, so
        // the last one checks the wrap.
        int index;
    } steps[] = {{"arrow12", 1}, {"arrow12", 2}, {"arrow11", 1}, {"arrow11", 3}};
    for (const Step& s : steps) {
        tapOn(objects[s.arrow]);
        json d = dump();
        EXPECT_EQ(d["objects"]["playname"]["caption"], order[size_t(s.index - 1)]) << s.arrow;
        EXPECT_EQ(d["state"]["placeflag"], true);
        EXPECT_TRUE(d["players"].empty()) << "a formation brings no frames";
    }
    tapOn(objects["BUT_OK"]);
    EXPECT_EQ(dump()["players"].size(), 1u) << "Start captures a new frame 1";
}

TEST_F(PlayWindows, TheWindowsOpenOnTheCurrentPlaybookWhichAFormationMakesOne) {
    record(2);
    saveAs("Box", "0000", 1);
    saveAs("Drill", "0000", 6);
    restart();
    openLoad();
    // Choosing a playbook makes it current even when the window is closed without loading; the
    // next opening checks this, and that no play stays selected.
    run("gui select LST_PLAYBOOK 6\ngui close WIN_LOAD\nwait 300");
    openLoad();
    EXPECT_EQ(widget("LST_PLAYBOOK")["highlighted"], 6);
    EXPECT_EQ(widget("LST_PLAYS")["entries"], json::array({"Drill"}));
    EXPECT_TRUE(widget("LST_PLAYS")["highlighted"].is_null());
    run("gui close WIN_LOAD\nwait 300");
    tapOn(dump()["objects"]["arrow12"]);
    // Stepping to a formation moves the current playbook from 6 to 1, because formations are plays
    // of playbook 1.
    EXPECT_EQ(state()["playbook"], 1);
    openLoad();
    EXPECT_EQ(widget("LST_PLAYBOOK")["highlighted"], 1);
    EXPECT_EQ(widget("LST_PLAYS")["entries"], json::array({"Box"}));
    run("gui close WIN_LOAD\nwait 300");
    tapOn(dump()["objects"]["arrow12"]);  // the formation again, for the Save window
    tapOn(dump()["objects"]["BUT_OK"]);
    openSave();
    EXPECT_EQ(widget("LST_PLAYBOOK")["highlighted"], 1);
    EXPECT_EQ(widget("PlayName")["text"], "Box");
}

TEST_F(PlayWindows, SelectingAPlayEnablesTheButtonsAndAnotherPlaybookDisablesThem) {
    record(2);
    saveAs("First", "0000", 2);
    saveAs("Second", "0000", 2);
    selectPlay(2, 2);
    EXPECT_EQ(actionButtons(), kEnabled);
    // The name is read from the list because nothing here fixes the order in which the two plays
    // appear.
    const std::string second = widget("LST_PLAYS")["entries"][1];
    // Selecting a row already sets the file name, before any button is pressed.
    EXPECT_EQ(state()["fileName"], padded(second, "0000_2.json"));
    EXPECT_EQ(state()["listPos"], 2);
    run("gui select LST_PLAYBOOK 4");
    EXPECT_EQ(actionButtons(), kDisabled);
    EXPECT_EQ(state()["playbook"], 4);
    EXPECT_TRUE(widget("LST_PLAYS")["entries"].empty());
}

TEST_F(PlayWindows, DeletingByGestureRemovesTheFileAtOnce) {
    record(2);
    saveAs("Keep", "0000", 2);
    saveAs("Drop", "0000", 2);
    // A play is selected first, which enables the buttons, so finding them disabled after the
    // deletion shows a real change.
    selectPlay(2, 1);
    // Finds the row that holds "Drop", whichever order the list has.
    const int drop = widget("LST_PLAYS")["entries"][0] == "Drop" ? 1 : 2;
    run("gui swipe LST_PLAYS\ngui delete LST_PLAYS " + number(drop));
    EXPECT_FALSE(exists(padded("Drop", "0000_2.json")));
    EXPECT_TRUE(exists(padded("Keep", "0000_2.json")));
    EXPECT_EQ(widget("LST_PLAYS")["entries"], json::array({"Keep"}));
    EXPECT_TRUE(widget("LST_PLAYS")["highlighted"].is_null());
    EXPECT_EQ(actionButtons(), kDisabled);
    // Going to another playbook and back fills the list again, which would show a play removed
    // from the list but not from the disk.
    run("gui quitedit LST_PLAYS\ngui select LST_PLAYBOOK 3\ngui select LST_PLAYBOOK 2");
    EXPECT_EQ(widget("LST_PLAYS")["entries"], json::array({"Keep"})) << "the deleted play does not come back";
}

TEST_F(PlayWindows, TheDeleteButtonAsksFirst) {
    record(2);
    saveAs("Drop", "0000", 2);
    const std::string file = padded("Drop", "0000_2.json");
    selectPlay(2, 1);
    run("gui click BUT_DELETE\nwait 600");
    EXPECT_EQ(widget("WIN_RESPONSE")["caption"], "Delete this play?");
    EXPECT_EQ(widget("WIN_RESPONSE")["buttons"], json::array({"Yes", "No"}));
    // "No" must leave the file, the selected row and the buttons as they were, so that the same
    // play can be deleted by the next click without selecting it again.
    run("gui button WIN_RESPONSE 2");
    EXPECT_TRUE(exists(file));
    EXPECT_EQ(widget("LST_PLAYS")["entries"], json::array({"Drop"}));
    EXPECT_EQ(widget("LST_PLAYS")["highlighted"], 1);
    EXPECT_EQ(actionButtons(), kEnabled);
    run("gui click BUT_DELETE\nwait 600\ngui button WIN_RESPONSE 1");
    EXPECT_FALSE(exists(file));
    EXPECT_TRUE(widget("LST_PLAYS")["entries"].empty());
    EXPECT_EQ(actionButtons(), kDisabled);
    EXPECT_TRUE(showing("WIN_LOAD"));
}

// ---- Move Play

TEST_F(PlayWindows, MovingFromPlaybookTwoToSevenChangesOnlyThePlaybookDigit) {
    record(2);
    saveAs("Breakout", "AB12", 2);
    const std::string from = padded("Breakout", "AB12_2.json"), to = padded("Breakout", "AB12_7.json");
    // Kept to show that a move renames the play without touching its contents.
    const std::string bytes = sim().file(from);
    selectPlay(2, 1);
    run("gui click BUT_MOVE\nwait 600");
    EXPECT_EQ(widget("WIN_MOVE")["title"], "Move Play");
    json destinations = widget("LST_PLAYBOOK2");
    EXPECT_EQ(destinations["title"], "Select Destination Playbook");
    const auto& names = sim().ctx().settings.playbookNames;
    json expected = json::array();
    // With playbook 2 left out the rows are 1, 3, 4, 5, 6, 7, 8, 9. Rows and playbook numbers
    // therefore differ from the second row on, and row 6 means playbook 7.
    for (int n = 1; n <= 9; ++n)
        if (n != 2) expected.push_back(names[size_t(n - 1)]);
    EXPECT_EQ(destinations["entries"], expected) << "its own playbook is not offered";
    EXPECT_EQ(widget("BUT_MOVE2")["enabled"], false);

    run("gui select LST_PLAYBOOK2 6");  // the sixth destination: playbook 7
    // Holds the playbook number, not the row.
    EXPECT_EQ(state()["itemNum"], 7);
    run("gui click BUT_MOVE2");
    EXPECT_EQ(playFiles(), std::set<std::string>{to});
    EXPECT_EQ(sim().file(to), bytes);
    EXPECT_FALSE(showing("WIN_MOVE"));
    EXPECT_TRUE(showing("WIN_LOAD"));
    EXPECT_TRUE(widget("LST_PLAYS")["entries"].empty()) << "gone from playbook 2 at once";
    EXPECT_EQ(actionButtons(), kDisabled);
    // Of the flags, this one falls at once and menupressed is down after the release time, but
    // windowopen must stay up for the Load Play window behind.
    EXPECT_EQ(state()["showwindow"], false);
    run("wait 101");
    EXPECT_EQ(state()["windowopen"], true) << "the Load Play window is still open";
    EXPECT_EQ(state()["menupressed"], false);
    run("gui select LST_PLAYBOOK 7");
    EXPECT_EQ(widget("LST_PLAYS")["entries"], json::array({"Breakout"}));
}

TEST_F(PlayWindows, AMoveThatCannotBeWrittenLeavesThePlayWhereItWas) {
    record(40);
    saveAs("Breakout", "0000", 2);
    const std::string from = padded("Breakout", "0000_2.json");
    // The file must be larger than the limit, or the move would succeed. 40 frames hold 8400
    // values, and a digit and a separator for each already make more than 16000 bytes.
    ASSERT_GT(sim().file(from).size(), 4096u);
    selectPlay(2, 1);
    // Row 4 is playbook 5, as playbook 2 is not among the destinations.
    run("gui click BUT_MOVE\nwait 600\ngui select LST_PLAYBOOK2 4");
    {
        play_testing::FileSizeLimit diskFull(4096);
        run("gui click BUT_MOVE2");
    }
    // One file under the old name: no part of a new file is left, and the old one is not removed
    // before the new one is complete.
    EXPECT_EQ(playFiles(), std::set<std::string>{from});
    EXPECT_TRUE(showing("WIN_MOVE"));
    EXPECT_EQ(widget("moveProblem")["caption"], "Not moved: the play stays where it was.");
    run("gui close WIN_MOVE");
    // The list behind must not have dropped the play, and its selection must still stand so that
    // the move can be tried again.
    EXPECT_EQ(widget("LST_PLAYS")["entries"], json::array({"Breakout"}));
    EXPECT_EQ(widget("LST_PLAYS")["highlighted"], 1);
    EXPECT_EQ(actionButtons(), kEnabled);
}

// ---- Every window fits the screen, and the fields stay above the keyboard

TEST(PlayWindowLayout, WindowsFitAndTheFieldsStayAboveTheKeyboard) {
    // Each size needs an app of its own, since the screen is fixed when it starts. That is why
    // this test does not use the fixture, whose app starts with the default options.
    for (auto [w, h] : {std::pair{640, 960}, std::pair{768, 1024}, std::pair{1080, 1920}}) {
        Sim sim(SimOptions::pixels(w, h), testing_support::kQuietStart);
        sim.enterEditor();
        editor::Editor& ed = sim.ctx().editor;
        const std::string screen = number(w) + "x" + number(h);
        // Checks the window's frame against the screen, then the lower right corner of each widget
        // in the window against that frame. The texts name the widget and the screen size, as one
        // test covers three sizes.
        auto fits = [&](const char* name) {
            const gui::Window* window = ed.kit->find<gui::Window>(name);
            gui::Box f = window->frame();
            EXPECT_TRUE(f.left >= 0 && f.top >= 0 && f.right() <= ed.screen.width() && f.bottom() <= ed.screen.height())
                << name << " at " << screen;
            for (const gui::Widget* child : ed.kit->widgets()) {
                if (child->window() != window) continue;
                // A widget's box is relative to its own place, so its corner is converted before
                // it is compared with the frame.
                gui::Point corner = child->toContent(child->box().width, child->box().height);
                EXPECT_TRUE(corner.x <= f.right() && corner.y <= f.bottom()) << child->name() << " at " << screen;
            }
        };
        sim.run("tap " + number(ed.screen.width() / 2) + " 25\nbar 3\nwait 600");
        fits("WIN_SAVE");
        for (const char* field : {"PlayName", "teamCode"}) {
            auto* input = ed.kit->find<gui::TextInput>(field);
            // The lower edge of the field may touch the top of the keyboard but not pass it, so
            // the text being typed stays in view.
            EXPECT_LE(input->toContent(0, input->box().height).y, ed.kit->keyboard().area().top)
                << field << " at " << screen;
        }
        sim.run("gui close WIN_SAVE\nwait 300\nbar 2\nwait 600");
        fits("WIN_LOAD");
        ed.fileName = storage::playFileName("Any", "0000", 9);  // the play Move Play is for
        // Opened directly because no play is saved or selected here, and the button that normally
        // leads to it is disabled without a selection.
        windows::showWindowMove(ed);
        fits("WIN_MOVE");
    }
}

// A play loaded where the Players settings ask for more players shows only its own: the
// slots its frame 1 leaves out stay off the rink, through playback too, and the settings
// stay as the coach set them.
TEST_F(PlayWindows, ALoadedPlayShowsOnlyItsOwnPlayers) {
    auto settings = [](int red, int blue) {
        return json{{"showHelp", false}, {"showMessage", false}, {"redplayers", red}, {"blueplayers", blue}}.dump();
    };
    // Collects the indexes of the visible players, in the order of the dump.
    auto onRink = [this] {
        std::vector<int> shown;
        const json team = dump()["team"];
        for (const json& p : team)
            if (p["visible"].get<bool>()) shown.push_back(p["index"]);
        return shown;
    };
    // Three red players have indexes 1 to 3 and two blue ones 12 and 13, so the blue side starts
    // at 12 however few red players there are.
    const std::vector<int> own = {1, 2, 3, 12, 13};
    // The player counts have to be in the settings file when the app starts, so the app made by
    // the fixture is replaced.
    app = std::make_unique<Sim>(SimOptions{}, std::vector<std::pair<std::string, std::string>>{{"settings.json", settings(3, 2)}});
    sim().enterEditor();
    ASSERT_EQ(onRink(), own);
    record(4);
    saveAs("Three on two", "0000", 1);
    std::vector<std::pair<std::string, std::string>> files = {{"settings.json", settings(6, 6)}};
    // Only the play files are carried over. restart() would bring the old settings.json along as
    // well, and the counts would stay at 3 and 2.
    for (const std::string& f : playFiles()) files.push_back({f, sim().file(f)});
    app = std::make_unique<Sim>(SimOptions{}, files);
    sim().enterEditor();
    // All 12 players are out before the load, so the five seen afterwards are the work of the
    // load.
    ASSERT_EQ(onRink().size(), 12u);
    loadPlay(1, 1);
    EXPECT_EQ(onRink(), own);
    // Playback and the return after it draw the players again, and neither may bring back the
    // slots that the play leaves out.
    run("bar 9\nbar 7\nwait 500\nbar 5\nwait 100");
    EXPECT_EQ(onRink(), own);
    // Read from the settings rather than the rink: loading hides players without lowering the
    // counts.
    EXPECT_EQ(dump()["settings"]["redplayers"], 6);
    EXPECT_EQ(dump()["settings"]["blueplayers"], 6);
}
