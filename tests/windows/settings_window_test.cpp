// The Settings window: the team PIN on the on-screen keyboard, the playback delay and the
// two switches, and what its close does to playback and the lines.
#include <gtest/gtest.h>

#include "editor/editor.h"
#include "support/play_fixture.h"
#include "support/windows_fixture.h"

using testing_support::WindowsTest;

namespace {

// Drives the settings window through scripted input and compares three views of a value: the
// widget, the settings in memory from sim.dump(), and the settings file. open() and close() let
// the script wait before a test looks, because some effects of a close come later than the close
// itself. The PIN is checked in memory once the keyboard has closed, the slider and switches while
// the window is still open, and the file after the window closes. The remaining tests follow a
// close further, to the lines on the rink, the playback rate, the window flags and a failing save.
struct SettingsWindow : WindowsTest {
    void open() { sim.run("bar 11\nwait 600"); }
    void close() { sim.run("gui close WIN_SETTINGS\nwait 150"); }
    std::string pinField() { return widget("teamCode")["text"]; }
    std::string pin() { return sim.dump()["settings"]["defaultTeam"]; }
};

}  // namespace

TEST_F(SettingsWindow, OpensWithTheStoredValuesAndStopsPlaybackForGood) {
    restartWith(R"({"showHelp": false, "showMessage": false, "playbackdelay": 50, "defaultTeam": "Hawk"})");
    recordRun(1, 20);
    sim.run("bar 5\nbar 7\nwait 120");
    // Playback must be seen running first, or the two later checks for a stopped timer1 would pass
    // even if it had never started.
    ASSERT_TRUE(sim.state()["timer1"].get<bool>());
    // Read just before opening, so the last check demands that no frame passed while the window
    // opened, closed and stayed closed for 500 ms.
    int tick = sim.state()["tick"];
    open();
    EXPECT_FALSE(sim.state()["timer1"].get<bool>()) << "opening stops the playback";
    EXPECT_EQ(pinField(), "Hawk");
    EXPECT_EQ(widget("WIN_SETTINGS.slider1")["value"], 50);
    EXPECT_EQ(widget("CHK_1")["checked"], true);
    EXPECT_EQ(widget("CHK_2")["checked"], false);
    close();
    sim.run("wait 500");
    EXPECT_FALSE(sim.state()["timer1"].get<bool>()) << "closing does not resume it";
    EXPECT_EQ(sim.state()["tick"], tick);
}

TEST_F(SettingsWindow, PinEditing) {
    // The rows start from a restart without a stored PIN, where the field reads 0000 and is
    // already full. Field, memory and file agree in all rows but the last: there abc stays in the
    // field and in memory until the close, which turns it into 0000.
    struct Case {
        const char* name;
        const char* keys;      // script lines while the keyboard is open on the field
        const char* field;     // the field when the keyboard has closed
        const char* inMemory;  // defaultTeam then
        const char* stored;    // settings.json after the window closed
    } cases[] = {
        {"four characters block a fifth", "gui keys \"a\"\ngui key OK", "0000", "0000", "0000"},
        {"a new PIN after CLEAR", "gui key CLEAR\ngui keys \"Hawk\"\ngui keys \"s\"\ngui key OK", "Hawk", "Hawk",
         "Hawk"},
        {"DEL makes room", "gui key DEL\ngui keys \"7\"\ngui key OK", "0007", "0007", "0007"},
        {"a full field refuses a key at the caret", "key home\ngui keys \"7\"\ngui key OK", "0000", "0000", "0000"},
        {"only letters and digits", "gui key CLEAR\ngui keys \"a-b c!d\"\ngui key OK", "abcd", "abcd", "abcd"},
        {"an emptied field takes back its text", "gui key CLEAR\ngui key OK", "0000", "0000", "0000"},
        {"a touch outside closes the keyboard too", "gui key CLEAR\ngui keys \"Zz9x\"\ngui outside", "Zz9x", "Zz9x",
         "Zz9x"},
        {"three characters are stored as no PIN", "gui key CLEAR\ngui keys \"abc\"\ngui key OK", "abc", "abc", "0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restartWith(R"({"showHelp": false, "showMessage": false})");
        open();
        sim.run("gui focus teamCode");
        // Without this check, keys sent to a closed keyboard would change nothing, and the rows
        // that expect 0000 would pass for the wrong reason.
        ASSERT_EQ(sim.dump()["keyboard"], (nlohmann::json{{"open", true}, {"target", "teamCode"}}));
        sim.run(c.keys);
        EXPECT_FALSE(sim.dump()["keyboard"]["open"].get<bool>());
        EXPECT_EQ(pinField(), c.field);
        // Read before close(), so that what the keyboard stores is told apart from what the
        // window's close stores.
        EXPECT_EQ(pin(), c.inMemory);
        close();
        EXPECT_EQ(settingsFile()["defaultTeam"], c.stored);
        // The close corrects memory as well as the file: for the last row pin() goes from abc to
        // 0000 here.
        EXPECT_EQ(pin(), c.stored);
    }
}

TEST_F(SettingsWindow, ResetPinStoresNoPin) {
    // Starts from a real PIN, so the 0000 found later can come only from the reset button.
    restartWith(R"({"showHelp": false, "showMessage": false, "defaultTeam": "Hawk"})");
    open();
    sim.run("gui click BUT_RESET");
    EXPECT_EQ(pinField(), "0000");
    EXPECT_EQ(pin(), "0000");
    close();
    EXPECT_EQ(settingsFile()["defaultTeam"], "0000");
}

TEST_F(SettingsWindow, SlidersAndSwitchesReachTheSettingsFileAtClose) {
    open();
    sim.run("gui slide WIN_SETTINGS.slider1 -10");
    EXPECT_EQ(widget("WIN_SETTINGS.slider1")["value"], 1) << "the delay stops at 1";
    sim.run("gui slide WIN_SETTINGS.slider1 80");
    EXPECT_EQ(sim.dump()["settings"]["playbackdelay"], 50);
    // CHK_2 is pressed three times and must end at true, so a switch that flips at each press went
    // from false through true and false. CHK_1 is pressed once and ends at false.
    sim.run("gui slide WIN_SETTINGS.slider1 17\ngui click CHK_1\ngui click CHK_2\ngui click CHK_2\ngui click CHK_2");
    auto s = sim.dump()["settings"];
    EXPECT_EQ(s["playbackdelay"], 17);
    EXPECT_EQ(s["showLines"], false);
    EXPECT_EQ(s["showMessage"], true);
    // At this point memory already holds 17 while the file still holds 1.
    EXPECT_EQ(settingsFile()["playbackdelay"], 1) << "stored only when the window closes";
    close();
    auto f = settingsFile();
    EXPECT_EQ(f["playbackdelay"], 17);
    EXPECT_EQ(f["showLines"], false);
    EXPECT_EQ(f["showMessage"], true);
}

TEST_F(SettingsWindow, ShowLinesOffRemovesEverythingAndOnRedrawsOnlyThePaths) {
    recordRun(1, 10);
    sketch();
    // Both kinds of line must exist beforehand, otherwise the check for an empty list after
    // switching off would prove nothing.
    ASSERT_GT(countLines("segment"), 0);
    ASSERT_GT(countLines("stroke"), 0);
    open();
    sim.run("gui click CHK_1");
    close();
    EXPECT_TRUE(lines().empty());
    open();
    sim.run("gui click CHK_1");
    close();
    EXPECT_GT(countLines("segment"), 0);
    // The recorded path returns with its segments and two arm lines, while the sketched stroke is
    // gone for good once the lines have been switched off.
    EXPECT_EQ(countLines("arm"), 2);
    EXPECT_EQ(countLines("stroke"), 0);
}

TEST_F(SettingsWindow, ClosingKeepsOneRinkPicture) {
    open();
    close();
    int rinks = 0;
    // The comparison gives 0 or 1, so the sum counts the children named court2.
    for (const auto& o : sim.ctx().editor.scene->children()) rinks += o->name == "court2";
    EXPECT_EQ(rinks, 1);
    // The picture must also be the first child and the very object that editor.rink points to, so
    // a redraw that replaced it without updating the pointer would fail here.
    EXPECT_EQ(sim.ctx().editor.scene->children().front().get(), sim.ctx().editor.rink);
}

TEST_F(SettingsWindow, TheDelayAppliesFromTheNextPlay) {
    recordRun(1, 30);
    open();
    sim.run("gui slide WIN_SETTINGS.slider1 50");
    close();
    sim.run("bar 5\nbar 7");
    int start = sim.state()["tick"];
    // At 50 ms a frame, frames fall at 50, 100, 150 and 200 ms. The extra 5 ms keeps the check
    // clear of the fourth frame, and the fifth is not due until 250.
    sim.run("wait 205");
    EXPECT_EQ(sim.state()["tick"].get<int>() - start, 4) << "one frame every 50 ms";
}

TEST_F(SettingsWindow, TheSettingsAndPlayersWindowsHoldTheFlagsUntil100MsAfterClosing) {
    for (const char* name : {"WIN_SETTINGS", "WIN_PLAYERS"}) {
        SCOPED_TRACE(name);
        sim.run(std::string(name) == "WIN_SETTINGS" ? "bar 11\nwait 600" : "bar 4\nwait 600");
        auto s = sim.state();
        EXPECT_TRUE(s["windowopen"].get<bool>());
        EXPECT_TRUE(s["showwindow"].get<bool>());
        // After 80 ms the window itself is gone but windowopen is still set. The further 40 ms
        // below bring the total to 120, past the 100 ms hold, and then the flags must be clear.
        sim.run("gui close " + std::string(name) + "\nwait 80");
        EXPECT_FALSE(exists(name));
        EXPECT_TRUE(sim.state()["windowopen"].get<bool>());
        sim.run("wait 40");
        s = sim.state();
        EXPECT_FALSE(s["windowopen"].get<bool>());
        EXPECT_FALSE(s["showwindow"].get<bool>());
        EXPECT_FALSE(s["menupressed"].get<bool>());
    }
}

// A settings save that fails (here the file-size limit a full disk would give) tells the
// coach what failed, in plain words.
TEST_F(SettingsWindow, AFailedSaveSaysWhy) {
    open();
    {
        // The limit lives as long as this block, so the first close runs under it and the second
        // close, further down, can save normally.
        play_testing::FileSizeLimit diskFull(16);
        close();
    }
    EXPECT_EQ(widget("WIN_ALERT")["caption"], "Your settings could not be saved: file too large.");
    // The first alert has to be dismissed before the second close, or the final check would find
    // the old alert and take it for a new one.
    sim.run("gui button WIN_ALERT 1\nwait 300\nbar 11\nwait 600");
    close();
    EXPECT_TRUE(widget("WIN_ALERT").is_null()) << "a save that works says nothing";
}
