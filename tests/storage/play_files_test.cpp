// Saving and loading play files in the real editor, on real files.
#include <gtest/gtest.h>

#include "editor/editor.h"
#include "editor/load_play.h"
#include "editor/modes.h"
#include "editor/path_lines.h"
#include "storage/play_files.h"
#include "support/play_fixture.h"
#include "windows/save_window.h"

namespace {

using model::Slot;
using nlohmann::json;
using editor::loadPlay;
using storage::playFileName;
using windows::saveCurrentPlay;

// The tests drive saveCurrentPlay and loadPlay through the fixture's editor context, then check
// both the files on disk and the state left in the editor, the play and the settings.
class PlayFiles : public play_testing::PlayFixture {
protected:
    // The slot as a load gives it back: an absent slot comes back as 0.
    static Slot stored(const model::Frame& f, int n) {
        // Saving writes 0 where a slot is absent, so a round trip cannot give the absence back.
        // Comparisons with recorded frames have to go through this mapping.
        Slot s = f.get(n);
        return s.isAbsent() ? Slot::number(0) : s;
    }
    // Sets the three inputs the file name is built from, then saves. The ASSERT leaves only this
    // helper: after a failed save the calling test records the failure and runs on.
    void save(const std::string& name, const std::string& pin, int playbook) {
        ctx.editor.saveName = name;
        ctx.settings.teamPin = pin;
        ctx.catalogue.playbook = playbook;
        ASSERT_TRUE(saveCurrentPlay(ctx.editor).ok()) << name;
    }
    // Gives null while no message is open, so tests check for null before reading the title or
    // caption.
    const gui::ConfirmDialog* notification() const { return ctx.kit->find<gui::ConfirmDialog>("WIN_MESSAGE"); }
};

// ---- Saving

TEST_F(PlayFiles, TheFileNameIsTheNamePaddedTo60ThenPinUnderscorePlaybookAndJson) {
    struct Case {
        std::string saveName, pin;
        int playbook;
        std::string file, pinAfter;
    } cases[] = {
        {"Breakout 1-2", "0000", 3, "Breakout 1-2" + std::string(48, ' ') + "0000_3.json", "0000"},
        {std::string(60, 'x'), "AB12", 7, std::string(60, 'x') + "AB12_7.json", "AB12"},  // no spaces
        {"PP", "AB", 2, "PP" + std::string(58, ' ') + "0000_2.json", "0000"},  // a PIN still being typed
        {"PP", "", 9, "PP" + std::string(58, ' ') + "0000_9.json", "0000"},
    };
    // One recording serves all four saves, as a save leaves the play in place.
    record(2);
    for (const Case& c : cases) {
        save(c.saveName, c.pin, c.playbook);
        // The length is 60 for the padded name, 4 for the PIN, 1 for the underscore, 1 for a
        // one-digit playbook and 5 for ".json": 71 in all.
        EXPECT_EQ(c.file.size(), 71u);
        EXPECT_EQ(ctx.editor.fileName, c.file);
        EXPECT_TRUE(exists(c.file)) << c.file;
        // A PIN that is too short is replaced by 0000 in the settings too, not just in the file
        // name: "AB" and the empty PIN both end up as "0000".
        EXPECT_EQ(ctx.settings.teamPin, c.pinAfter);
    }
    EXPECT_EQ(completions, 4);
    EXPECT_EQ(playFiles().size(), 4u) << "no temporary file is left behind";
}

TEST_F(PlayFiles, APinSaveRemovesTheNoTeamCopyButANoTeamSaveKeepsThePinCopy) {
    // Both names share the play name and the playbook and differ only in the PIN, which is what
    // makes them copies of one play.
    const std::string noTeam = playFileName("Cycle", "0000", 3), team = playFileName("Cycle", "K9x2", 3);
    record(2);
    // The three saves build on each other, so their order matters. The first leaves the 0000 file,
    // the second writes K9x2 and removes the 0000 file, and the third adds the 0000 file again
    // without touching K9x2.
    save("Cycle", "0000", 3);
    EXPECT_EQ(playFiles(), std::set<std::string>{noTeam});
    save("Cycle", "K9x2", 3);
    EXPECT_EQ(playFiles(), std::set<std::string>{team});
    save("Cycle", "0000", 3);
    EXPECT_EQ(playFiles(), (std::set<std::string>{noTeam, team})) << "listed twice in playbook 3";
}

TEST_F(PlayFiles, AFailedWriteKeepsThePlayStoredBeforeAndDoesNotPassAsASave) {
    const std::string noTeam = playFileName("Cycle", "0000", 3), team = playFileName("Cycle", "K9x2", 3);
    struct Case {
        const char* what;
        std::string pin;
        std::vector<std::string> before;  // files holding the old play
    } cases[] = {
        {"PIN 0000: the file to be replaced", "0000", {noTeam}},
        {"another PIN: its file and the 0000 copy", "K9x2", {noTeam, team}},
    };
    // Sixty frames of 210 values are 12,600 values. At two bytes or more each, with the comma,
    // that is over 25,000 bytes against a limit of 4096, so the write has to fail part way.
    record(60);  // far more than the limit below
    ctx.isDebug = true;
    for (const Case& c : cases) {
        // The old content is a plain marker and not a play, as it is only compared byte for byte
        // afterwards. It is written before the size limit applies.
        for (const auto& f : c.before) write(f, "old play");
        ctx.editor.saveName = "Cycle";
        ctx.settings.teamPin = c.pin;
        ctx.catalogue.playbook = 3;
        // A successful save sets fileName to the new file, so this marker shows whether a failed
        // one touched it.
        ctx.editor.fileName = "earlier";
        device.console.clear();
        {
            // The limit lives only in this inner block, so that the checks below and the next
            // case's own writes run without it.
            play_testing::FileSizeLimit diskFull(4096);
            const model::Result<> saved = saveCurrentPlay(ctx.editor);
            EXPECT_FALSE(saved.ok()) << c.what;
            // The data goes first to a hidden file named after the target. The error names that
            // file, which shows that the write failed before anything took the place of the stored
            // play.
            const std::string temp = at("." + playFileName("Cycle", c.pin, 3) + ".tmp").string();
            EXPECT_EQ(saved.error, "could not write " + temp + ": File too large") << c.what;
            EXPECT_EQ(device.console, std::vector<std::string>{"savePlay: " + saved.error}) << c.what;
        }
        // In the K9x2 case the 0000 copy has to survive as well: it may be removed only once the
        // new file is in place.
        for (const auto& f : c.before) EXPECT_EQ(read(f), "old play") << c.what;
        EXPECT_EQ(playFiles().size(), c.before.size()) << c.what << ": no new file, no temporary";
        EXPECT_EQ(ctx.editor.fileName, "earlier") << c.what;
        EXPECT_EQ(completions, 0) << c.what << ": no completion step, no upload offer";
        ASSERT_NE(notification(), nullptr) << c.what;
        EXPECT_EQ(notification()->title(), "Notification");
        // The user sees only the reason, while the path of the temporary file stays in the result
        // and on the console.
        EXPECT_EQ(notification()->caption(), "The play could not be saved: file too large.");
        // The dialog is destroyed so that the next case finds its own message and not this one.
        ctx.kit->destroy("WIN_MESSAGE");
    }
}

TEST_F(PlayFiles, AnEmptyNameWritesNothing) {
    record(2);
    // The save helper is not used here because it asserts success.
    ctx.editor.saveName = "";
    EXPECT_FALSE(saveCurrentPlay(ctx.editor).ok());
    EXPECT_TRUE(playFiles().empty());
    EXPECT_EQ(completions, 0);
    ASSERT_NE(notification(), nullptr);
    EXPECT_EQ(notification()->caption(), "The play could not be saved: a play needs a name.");
}

TEST_F(PlayFiles, TheDocumentHoldsTheNameDescriptionSettingsAndPlayerImages) {
    record(1);
    ctx.play.description = "Weak side \"overload\"";
    // The two flags get opposite values, so writing one under the other's key would show up in
    // showOffence and showDefense below.
    ctx.settings.lineup.redToFormation = false;
    ctx.settings.lineup.blueToFormation = true;
    ctx.play.players[3].image = 12;
    save("Overload", "0000", 2);
    json doc = document(ctx.editor.fileName);
    EXPECT_EQ(doc["name"], "Overload");
    EXPECT_EQ(doc["description"], "Weak side \"overload\"");
    // The type is checked separately because nlohmann compares 1 and 1.0 as equal, so the value
    // check alone would accept a fraction.
    EXPECT_TRUE(doc["field"].is_number_integer());
    EXPECT_EQ(doc["field"], 1);
    EXPECT_EQ(doc["playerstyle"], 1);
    EXPECT_EQ(doc["showOffence"], false);
    EXPECT_EQ(doc["showDefense"], true);
    ASSERT_EQ(doc["lines"].size(), 22u);
    // Players are numbered from 1 but stored from 0 in both lists, so player 4's image is entry 3.
    for (int k = 1; k <= 22; ++k) EXPECT_EQ(doc["lines"][k - 1], ctx.play.players[k - 1].image) << k;
    EXPECT_EQ(doc["lines"][3], 12);
}

TEST_F(PlayFiles, EveryFrameIsWrittenAs210ValuesAndReadBackExactly) {
    record(2);
    model::Frame& second = ctx.play.frames[1];
    const double exact[] = {0.1, 1.0 / 3, 1e-7, 123456.789, -2.5, 100000.0, 1e20};
    // Seven values go into three ball slots, so later ones overwrite earlier ones and 1e20, -2.5
    // and 100000 remain. The next line gives each of the seven a player of its own, 8 to 14.
    for (int i = 0; i < 7; ++i) second.set(model::ballBase(2) + 1 + i % 3, Slot::number(exact[i]));
    for (int i = 0; i < 7; ++i) second.set(model::playerBase(8 + i) + model::player_slot::x, Slot::number(exact[i]));
    second.set(model::ballBase(3) + model::ball_slot::x, Slot());  // a carried ball has no position
    // This frame is shorter than the others. The writer has to fill slots 161 to 210, since the
    // document has no frame marks and the reader simply cuts the list every 210 values.
    ctx.play.frames.push_back(model::captureFlightFrame(ctx.play));  // 160 slots
    ASSERT_EQ(ctx.play.frames[2].size(), 160);
    const std::vector<model::Frame> saved = ctx.play.frames;
    save("Three", "0000", 4);

    json players = document(ctx.editor.fileName)["players"];
    ASSERT_EQ(players.size(), 630u);
    // Frame 3 starts at index 2 x 210 = 420 and slots count from 1, so slot 161 is at index 580.
    for (int n = 161; n <= 210; ++n) EXPECT_EQ(players[420 + n - 1], 0) << "flight frame slot " << n;
    EXPECT_EQ(players[210 + model::ballBase(3) + model::ball_slot::x - 1], 0) << "absent slot";
    // Whole numbers come without a fraction ("100", not "100.0"), as integers.
    for (const json& v : players) {
        ASSERT_TRUE(v.is_boolean() || v.is_number()) << v;
        if (!v.is_number()) continue;
        double d = v.get<double>();
        // Whole values below 1e16 have to be integers in the file and all others floating point:
        // 100000.0 becomes an integer, while 1e20 is whole but too large and stays a double.
        EXPECT_EQ(v.is_number_integer(), std::trunc(d) == d && std::fabs(d) < 1e16) << v;
    }

    // The frames are cleared so that the comparison below sees what the load read, not what was
    // recorded. The copy in saved was taken before the save for the same reason.
    ctx.play.frames.clear();
    ASSERT_TRUE(loadPlay(ctx.editor, ctx.editor.fileName).ok());
    ASSERT_EQ(ctx.play.frames.size(), 3u);
    for (int f = 0; f < 3; ++f) {
        // The flight frame comes back with 210 slots although it had 160 when saved, its added
        // slots holding 0.
        ASSERT_EQ(ctx.play.frames[f].size(), 210) << "frame " << f + 1;
        for (int n = 1; n <= 210; ++n) EXPECT_EQ(ctx.play.frames[f].get(n), stored(saved[f], n)) << "frame " << f + 1 << " slot " << n;
    }
}

// ---- Loading

TEST_F(PlayFiles, ANormalLoadShowsFrameOneInRecordModeWithTickTwoAndTheFileName) {
    record(3);
    ctx.play.description = "Saved";
    save("Power play", "0000", 7);
    const std::string file = ctx.editor.fileName;
    const model::Frame first = ctx.play.frames[0];
    json doc = document(file);
    // The name inside the document is changed so that "Power play" can only come from the file
    // name, with the padding, PIN and playbook taken off.
    doc["name"] = "Not the name shown";
    write(file, doc.dump());

    struct Case {
        bool showLines;
        bool linesDrawn;
    } cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        // The state a load has to set is first moved away from the expected result: place mode on,
        // no frames, player 1 at x 900, frame 7, player 5 focused and both texts empty.
        editor::placeModeOn(ctx.editor);
        ctx.play.frames.clear();
        ctx.play.players[0].x = 900;
        ctx.play.currentFrame = 7;
        ctx.editor.focusedPlayer = 5;
        ctx.editor.playName = "";
        ctx.play.description = "";
        ctx.settings.showLines = c.showLines;
        editor::clearPathLines(ctx.editor);

        ASSERT_TRUE(loadPlay(ctx.editor, file).ok());
        EXPECT_FALSE(ctx.editor.inPlaceMode);
        EXPECT_FALSE(ctx.kit->find("BUT_OK")->visible()) << "record mode hides Start";
        EXPECT_EQ(ctx.play.frames.size(), 3u);
        // The play shows frame 1, but the current frame is already 2. The two checks belong
        // together: neither follows from the other.
        EXPECT_EQ(ctx.play.currentFrame, 2);
        EXPECT_EQ(ctx.play.players[0].x, first.get(model::playerBase(1) + model::player_slot::x).num()) << "frame 1 shown";
        EXPECT_EQ(ctx.editor.playName, "Power play");
        EXPECT_EQ(ctx.play.description, "Saved");
        EXPECT_EQ(ctx.editor.focusedPlayer, 0);
        EXPECT_EQ(!ctx.editor.view.drawnLines.empty(), c.linesDrawn);
        EXPECT_EQ(ctx.editor.fileName, file) << "a load leaves fileName alone";
    }
}

TEST_F(PlayFiles, AFormationLoadTakesFrameOnesLayoutAndNoFrames) {
    record(3);
    save("Box", "0000", 1);
    const std::string file = ctx.editor.fileName;
    // The layout is kept in a copy, because the frames are cleared before the load and a formation
    // load does not bring them back.
    const model::Frame first = ctx.play.frames[0];
    editor::placeModeOn(ctx.editor);
    ctx.play.frames.clear();
    ctx.play.players[0].x = 900;
    // Switched off beforehand so that the load has to set the gestures itself, as the loop below
    // expects.
    ctx.editor.ballGestures[1] = false;
    ctx.editor.playName = "";
    editor::clearPathLines(ctx.editor);

    ASSERT_TRUE(loadPlay(ctx.editor, file, true).ok());
    EXPECT_TRUE(ctx.play.frames.empty());
    EXPECT_TRUE(ctx.editor.inPlaceMode);
    EXPECT_EQ(ctx.play.currentFrame, 1);
    EXPECT_EQ(ctx.play.players[0].x, first.get(model::playerBase(1) + model::player_slot::x).num());
    EXPECT_EQ(ctx.editor.playName, "Box");
    EXPECT_TRUE(ctx.editor.view.drawnLines.empty()) << "a formation draws no lines";
    for (const model::Ball& b : ctx.play.balls) EXPECT_EQ(ctx.editor.ballGestures[size_t(b.index)], b.visible) << "ball " << b.index;
    // With this ball known to be visible, the loop above has compared at least one true value and
    // not just a row of falses.
    EXPECT_TRUE(ctx.play.balls[0].visible);
}

TEST_F(PlayFiles, LinesEntriesBelow70BecomePlayerImagesOnlyFromAFullSetOf22) {
    struct Case {
        json entry4;
        size_t count;
        // Every image is reset to 3 before each load, so 3 means that the entry was not taken.
        int image4;  // player 4's image afterwards; 3 = unchanged
    } cases[] = {
        {12, 22, 12}, {75, 22, 3}, {69, 22, 69}, {70, 22, 3}, {12.0, 22, 12}, {12.5, 22, 3},
        {"12", 22, 3}, {-4, 22, 3}, {12, 21, 3}, {12, 23, 3},
    };
    record(2);
    save("Looks", "0000", 2);
    const std::string file = ctx.editor.fileName;
    json doc = document(file);
    // The count is judged for the list as a whole, the values one by one. With 22 entries, 69 is
    // taken and 70 is not, 12.0 counts as 12 and 12.5 is passed over; with 21 or 23 entries even a
    // valid 12 is ignored.
    for (const Case& c : cases) {
        json lines = json::array();
        for (size_t i = 0; i < c.count; ++i) lines.push_back(2);
        lines[3] = c.entry4;
        doc["lines"] = lines;
        write(file, doc.dump());
        for (model::Player& p : ctx.play.players) p.image = 3;
        ASSERT_TRUE(loadPlay(ctx.editor, file).ok()) << c.entry4;
        EXPECT_EQ(ctx.play.players[3].image, c.image4) << c.entry4 << " in " << c.count;
        // The other entries hold 2, so player 1 takes 2 whenever there are 22 entries, even in the
        // cases where entry 4 is rejected.
        EXPECT_EQ(ctx.play.players[0].image, c.count == 22 ? 2 : 3);
    }
}

TEST_F(PlayFiles, LoadingCopiesShowOffenceAndShowDefenseIntoTheSettings) {
    record(2);
    save("Sides", "0000", 2);
    const std::string file = ctx.editor.fileName;
    json doc = document(file);
    // The flags are edited in the stored document. A load therefore changes the lineup settings
    // too, not only the play on screen.
    doc["showOffence"] = false;
    doc["showDefense"] = false;
    write(file, doc.dump());
    ASSERT_TRUE(loadPlay(ctx.editor, file).ok());
    EXPECT_FALSE(ctx.settings.lineup.redToFormation);
    EXPECT_FALSE(ctx.settings.lineup.blueToFormation);
}

// A document nobody wrote as the app does loads its whole frames, or changes nothing at all.
TEST_F(PlayFiles, OddDocumentsLoadTheirWholeFramesOrChangeNothing) {
    auto withPlayers = [this](const json& players) { return playDocument(players).dump(); };
    json withoutPlayers = playDocument(json::array());
    withoutPlayers.erase("players");
    json values = framesJson(2);
    json short1 = framesJson(1);
    // One value short of a frame, 210 - 1 = 209, leaves no whole frame, and that counts as a
    // failed load.
    short1.erase(short1.size() - 1);
    json twoAndABit = framesJson(2);
    // 420 + 100 = 520 values hold two whole frames, and the last 100 are dropped.
    for (int i = 0; i < 100; ++i) twoAndABit.push_back(0);

    struct Case {
        const char* what;
        std::string text;
        int frames;  // 0: nothing changes
    } cases[] = {
        {"players missing", withoutPlayers.dump(), 0},
        {"players empty", withPlayers(json::array()), 0},
        {"players not an array", withPlayers(5), 0},
        {"209 values", withPlayers(short1), 0},
        {"520 values", withPlayers(twoAndABit), 2},
        {"no other key", json{{"players", values}}.dump(), 2},
        {"not JSON", R"({"players": [1, 2, 3)", 0},
        {"an array", values.dump(), 0},
        {"a number", "42", 0},
        {"an empty file", "", 0},
        {"players in a nested object", json{{"x", playDocument(values)}}.dump(), 0},
    };
    const std::string file = playFileName("Odd", "0000", 2);
    for (const Case& c : cases) {
        write(file, c.text);
        editor::placeModeOn(ctx.editor);
        // A single blank frame stands for the play before the load. Documents that load give two
        // frames, so the count alone tells a changed play from an untouched one.
        ctx.play.frames.assign(1, model::Frame(model::kFrameSlots));
        ctx.play.currentFrame = 1;
        ctx.editor.playName = "Before";
        ctx.play.description = "Before";
        ctx.settings.lineup.redToFormation = true;
        // The frame count also stands for the expected result: 0 means that the load has to report
        // failure.
        ASSERT_EQ(loadPlay(ctx.editor, file).ok(), c.frames > 0) << c.what;
        // A refused document may not leave half its content behind, so loadPlay has to know that
        // there is a whole frame before it changes the mode, name, description or settings.
        if (c.frames == 0) {
            EXPECT_EQ(ctx.play.frames.size(), 1u) << c.what;
            EXPECT_TRUE(ctx.editor.inPlaceMode) << c.what;
            EXPECT_EQ(ctx.play.currentFrame, 1) << c.what;
            EXPECT_EQ(ctx.editor.playName, "Before") << c.what;
            EXPECT_EQ(ctx.play.description, "Before") << c.what;
            EXPECT_TRUE(ctx.settings.lineup.redToFormation) << c.what;
        } else {
            EXPECT_EQ(ctx.play.frames.size(), size_t(c.frames)) << c.what;
            for (const auto& f : ctx.play.frames) EXPECT_EQ(f.size(), 210) << c.what;
            EXPECT_EQ(ctx.play.currentFrame, 2) << c.what;
        }
    }
    EXPECT_FALSE(loadPlay(ctx.editor, playFileName("Missing", "0000", 2)).ok());
}

TEST_F(PlayFiles, ValuesThatAreNeitherNumbersNorBooleansLoadAsAbsentSlots) {
    json values = framesJson(1);
    // Indexes 0 to 3 are slots 1 to 4. Index 4 is left as framesJson made it, which is why slot 5
    // is expected to be true, and index 5 is slot 6.
    values[0] = "text";
    values[1] = nullptr;
    values[2] = json::array({1, 2});
    values[3] = json{{"a", 1}};
    values[5] = 2.5;
    const std::string file = playFileName("Types", "0000", 2);
    write(file, playDocument(values).dump());
    ASSERT_TRUE(loadPlay(ctx.editor, file).ok());
    // If [1, 2] counted as two values, everything behind it would move up by one and 2.5 would
    // land in slot 7. The checks of slots 5 and 6 would catch that.
    ASSERT_EQ(ctx.play.frames.size(), 1u) << "a nested value is one slot";
    const model::Frame& f = ctx.play.frames[0];
    for (int n = 1; n <= 4; ++n) EXPECT_TRUE(f.get(n).isAbsent()) << n;
    EXPECT_EQ(f.get(5), Slot::boolean(true));
    EXPECT_EQ(f.get(6), Slot::number(2.5));
    EXPECT_EQ(f.get(210), Slot::number(1));
}

// Files written by other builds of the app: keys in any order, whole numbers with a fraction.
TEST_F(PlayFiles, FilesOfOtherBuildsLoadTheSame) {
    record(3);
    save("Other builds", "0000", 5);
    const std::string file = ctx.editor.fileName;
    ASSERT_TRUE(loadPlay(ctx.editor, file).ok());
    // The expected frames come from a load and not from the recording, because absent slots turn
    // into 0 on the way through the file.
    const std::vector<model::Frame> expected = ctx.play.frames;

    // The ordered type keeps keys in the order they were inserted, where plain nlohmann json sorts
    // them, so a different key order could not be written with it.
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(read(file));
    nlohmann::ordered_json backwards = nlohmann::ordered_json::object();
    std::vector<std::string> keys;
    // Each key goes in at the front, which leaves the list in reverse order.
    for (auto& [k, v] : doc.items()) keys.insert(keys.begin(), k);
    for (const auto& k : keys) backwards[k] = doc[k];
    nlohmann::ordered_json fractions = doc;
    for (auto& v : fractions["players"])
        if (v.is_number()) v = v.get<double>();  // written as "100.0"
    // Makes sure that the text really holds values such as "100.0". Without them the second round
    // would only repeat the integer form and test nothing new.
    ASSERT_NE(fractions.dump().find(".0,"), std::string::npos);

    for (const auto& text : {backwards.dump(), fractions.dump()}) {
        write(file, text);
        ctx.play.frames.clear();
        ASSERT_TRUE(loadPlay(ctx.editor, file).ok());
        EXPECT_EQ(ctx.play.frames, expected);
    }
}

}  // namespace
