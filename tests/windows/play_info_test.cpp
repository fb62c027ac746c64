// The Play Information window: the play's description edited in its text box on the
// keyboard, kept when the window closes.
#include <gtest/gtest.h>

#include "gui/kit.h"
#include "support/windows_fixture.h"

using testing_support::WindowsTest;

namespace {

// Scripted commands drive the window, and each test compares two readings: shown() is the text in
// the box, description() the text the play holds. The two differ while the window is open, because
// typing changes the box and closing hands the text to the play.
struct PlayInformation : WindowsTest {
    void open() { sim.run("bar 15\nwait 600"); }
    // The wait outlasts the window flag, which is still up 80 ms after closing and down at 120 ms.
    void close() { sim.run("gui close WIN_DESC\nwait 150"); }
    std::string shown() { return widget("PlayDesc")["text"]; }
    std::string description() { return sim.state()["playDescription"]; }
    // Opens the window, types the script lines on the keyboard, closes it; the text shown.
    std::string edit(const std::string& keys) {
        open();
        sim.run("gui keyboard WIN_DESC\n" + keys);
        // Read while the window is still open, since the text comes from the box's own entry in
        // the dump.
        std::string text = shown();
        sim.run("gui outside");
        close();
        return text;
    }
};

}  // namespace

TEST_F(PlayInformation, KeysEditTheText) {
    struct Case {
        const char* name;
        // Set straight into the play before the window opens, so no case depends on the one before
        // it.
        const char* before;
        const char* keys;
        // Expected both in the box and in the play. A line break is held as '|', and an accented
        // letter is two bytes in UTF-8: with é typed after "Caf", the first DEL removes both bytes
        // and the second the "f", leaving "Ca".
        const char* after;
    } cases[] = {
        {"DEL on an empty text", "", "gui key DEL", ""},
        {"CLEAR, then a letter", "Old notes", "gui key CLEAR\ngui keys \"a\"", "a"},
        {"characters and spaces are appended", "Go", "gui keys \" Left 2\"", "Go Left 2"},
        {"ENTER adds a line break", "ab", "gui key ENTER\ngui keys \"cd\"", "ab|cd"},
        {"DEL takes one whole accented letter", "Caf\xC3\xA9", "gui key DEL", "Caf"},
        {"an accented letter typed", "Caf", "gui keys \"\xC3\xA9\"\ngui key DEL\ngui key DEL", "Ca"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.ctx().play.description = c.before;
        EXPECT_EQ(edit(c.keys), c.after);
        EXPECT_EQ(description(), c.after);
    }
}

TEST_F(PlayInformation, TheKeyboardAimsAtTheTextBoxWhichShowsLineBreaks) {
    sim.ctx().play.description = "Breakout";
    open();
    EXPECT_EQ(shown(), "Breakout");
    EXPECT_FALSE(sim.dump()["keyboard"]["open"].get<bool>());
    sim.run("gui keyboard PlayDesc");
    EXPECT_EQ(sim.dump()["keyboard"], (nlohmann::json{{"open", true}, {"target", "PlayDesc"}}));
    sim.run("gui key ENTER\ngui keys \"D to D\"");
    auto* box = sim.ctx().kit->find<gui::TextBox>("PlayDesc");
    EXPECT_EQ(box->shownLines(), (std::vector<std::string>{"Breakout", "D to D"}));
    // OK closes the keyboard but not the window, so the play must still hold the old text here.
    sim.run("gui key OK");
    EXPECT_FALSE(sim.dump()["keyboard"]["open"].get<bool>());
    EXPECT_EQ(description(), "Breakout") << "the play's description changes when the window closes";
    close();
    EXPECT_EQ(description(), "Breakout|D to D");
}

TEST_F(PlayInformation, TheTextIsShownAgainAndResetEmptiesIt) {
    edit("gui keys \"Cycle low\"");
    open();
    EXPECT_EQ(shown(), "Cycle low");
    close();
    sim.run("tap 512 25\nwait 150\nbar 1\nwait 300");
    EXPECT_EQ(description(), "");
    open();
    EXPECT_EQ(shown(), "");
}

TEST_F(PlayInformation, OpeningLeavesPlaybackRunningAndTheFlagsFallAfterClosing) {
    recordRun(1, 30);
    sim.ctx().settings.playbackDelayMs = 50;
    sim.run("bar 5\nbar 7\nwait 100");
    // Playback has to be running still after the 100 ms above and the 600 ms that open() waits.
    open();
    auto s = sim.state();
    EXPECT_TRUE(s["timer1"].get<bool>());
    EXPECT_TRUE(s["windowopen"].get<bool>());
    EXPECT_FALSE(s["showwindow"].get<bool>());
    // 80 ms and then 40 more bracket the moment the flag falls, at 80 to 120 ms after closing.
    sim.run("gui close WIN_DESC\nwait 80");
    EXPECT_TRUE(sim.state()["windowopen"].get<bool>());
    sim.run("wait 40");
    EXPECT_FALSE(sim.state()["windowopen"].get<bool>());
}

// The keys of the window reach the text box as they reach a one-line field: the caret
// moves and the text is edited at it.
TEST_F(PlayInformation, WindowKeysMoveTheCaretAndEditAtIt) {
    // The caret starts behind the last character. In "D to D" two Lefts move it from 6 to 4, just
    // after the "o", so Backspace gives "D t D" and Enter gives "D to| D".
    struct Case {
        const char* name;
        const char* keys;
        const char* after;
    } cases[] = {
        {"Home, then typed at the start", "key home\ngui keys \"X\"", "XD to D"},
        {"Left twice, Backspace", "key left\nkey left\nkey deleteBack", "D t D"},
        {"Home, Right, Delete", "key home\nkey right\nkey delete", "Dto D"},
        {"End after Home, ENTER", "key home\nkey end\ngui key ENTER\ngui keys \"go\"", "D to D|go"},
        {"Enter at the caret breaks the line there", "key left\nkey left\nkey enter", "D to| D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.ctx().play.description = "D to D";
        EXPECT_EQ(edit(c.keys), c.after);
        EXPECT_EQ(description(), c.after);
    }
}
