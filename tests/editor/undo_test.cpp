// Undo and redo of every kind of change, through the driver: the dump after an undo is the
// dump before the change, and after the redo the dump after it.
#include <gtest/gtest.h>

#include "support/dump_diff.h"
#include "support/quiet_start.h"
#include "support/sim_fixture.h"

using testing_support::dumpDifferences;
using testing_support::Sim;

namespace {

// Red player 1 starts at (467, 260), player 3 at (375, 458); the Start button is at
// (512, 25), the first nudge arrow at (24, 24), the right formation arrow at (274, 24).
constexpr const char* kStart = "tap 512 25\nwait 300\n";
constexpr const char* kRecordDrag = "tap 512 25\nwait 300\ndrag 467 260 560 330 20\nwait 300\n";
constexpr const char* kSave =
    "bar 3\nwait 600\ngui focus PlayName\ngui key CLEAR\ngui keys \"Undo Test\"\ngui key OK\n"
    "gui select LST_PLAYBOOK %d\ngui click BUT_SAVE\nwait 600\ngui button WIN_RESPONSE 2\nwait 300\n";

std::string saveInto(int playbook) {
    char text[512];
    std::snprintf(text, sizeof text, kSave, playbook);
    return text;
}

struct Step {
    const char* name;
    std::string setup;  // brings the editor where the step can be made
    std::string change;
    int steps = 1;      // the steps of the history it makes
};

const std::vector<Step>& steps() {
    static const std::vector<Step> table = {
        {"drag in place mode", "", "drag 467 260 520 300 10"},
        {"ball placed", "", "tap 300 300"},
        {"ball moved", "tap 300 300\nwait 300\n", "drag 300 300 360 340 8"},
        {"ball removed", "tap 300 300\nwait 300\n", "tap 300 300"},
        {"ball given to a player", "", "tap 467 260"},
        {"pylon moved", "bar 4\nwait 600\ngui slide WIN_PLAYERS.slider3 3\ngui close WIN_PLAYERS\nwait 400\n",
         "drag 125 256 220 420 8"},
        {"nudge", "", "tap 24 24"},
        {"Players window rebuild", "",
         "bar 4\nwait 600\ngui slide WIN_PLAYERS.slider1 3\ngui slide WIN_PLAYERS.slider3 2\ngui close WIN_PLAYERS"},
        {"Start", "tap 375 458\n", "tap 512 25"},
        {"drag recorded", kStart, "drag 467 260 560 330 20"},
        {"drag re-recorded", std::string(kRecordDrag) + "bar 5\nwait 300\n", "drag 375 458 300 380 12"},
        {"pass", std::string("tap 467 260\n") + kStart, "tap 375 458"},
        {"shot", std::string("tap 467 260\n") + kStart, "tap 700 420"},
        {"Reset", kRecordDrag, "bar 1"},
        {"Delete Last Frame held", kRecordDrag, "hold 10 12"},
        {"Block choice", kRecordDrag, "down 560 330\nframes 60\nup 560 330\nwait 600\ngui click BUT_BLOCK"},
        {"Move choice", kRecordDrag, "down 560 330\nframes 60\nup 560 330\nwait 600\ngui click BUT_MOVE"},
        {"Reset choice", kRecordDrag, "down 560 330\nframes 60\nup 560 330\nwait 600\ngui click BUT_RESET"},
        {"the cut of opening Load", kRecordDrag, "bar 2\nwait 600\ngui close WIN_LOAD"},
        {"play loaded", std::string(kRecordDrag) + saveInto(2) + "bar 2\nwait 600\ngui close WIN_LOAD\nwait 300\n" + kStart,
         "bar 2\nwait 600\ngui select LST_PLAYBOOK 2\ngui select LST_PLAYS 1\ngui click BUT_LOAD", 2},
        {"formation shown", std::string(kRecordDrag) + saveInto(1) + "bar 1\nwait 300\ndrag 467 260 420 200 6\n",
         "tap 274 24"},
        {"description", "", "bar 15\nwait 600\ngui keyboard WIN_DESC\ngui keys \"Breakout\"\ngui outside\ngui close WIN_DESC"},
        {"freehand stroke", std::string(kRecordDrag) + "bar 16\nwait 300\n", "drag 600 500 700 560 10"},
        // Draw turned on in place mode has enabled Reset: the undo brings the slot back enabled.
        {"freehand stroke in place mode", "bar 16\nwait 300\n", "drag 600 500 700 560 10"},
    };
    return table;
}

class UndoStep : public ::testing::TestWithParam<Step> {};

// Long enough for a flight to land, a window to fade and the modal flags to drop.
constexpr const char* kSettle = "\nwait 2500";

}  // namespace

// The dump but for the Undo and Redo buttons' states, which follow the history itself.
nlohmann::json playShown(nlohmann::json dump) {
    for (auto& w : dump["widgets"])
        if (w["name"] == "BUT_UNDO" || w["name"] == "BUT_REDO") w.erase("enabled");
    return dump;
}

TEST_P(UndoStep, UndoGoesBackAndRedoForward) {
    const Step& step = GetParam();
    Sim sim{testing_support::SimOptions{}, testing_support::kQuietStart};
    sim.enterEditor();
    // The bar has been pressed once (its buttonDown is no longer null).
    sim.run("bar 12\nwait 600\ngui close WIN_HELP\nwait 300");
    sim.run(step.setup + "wait 600");
    auto before = playShown(sim.dump());
    sim.run(step.change + kSettle);
    auto after = playShown(sim.dump());
    ASSERT_FALSE(dumpDifferences(before, after).empty()) << "the step changes nothing";
    auto repeat = [&](const char* command) {
        std::string script;
        for (int k = 0; k < step.steps; ++k) script += std::string(command) + kSettle + "\n";
        sim.run(script);
    };
    repeat("undo");
    EXPECT_EQ(dumpDifferences(before, playShown(sim.dump())), "") << "after the undo";
    repeat("redo");
    EXPECT_EQ(dumpDifferences(after, playShown(sim.dump())), "") << "after the redo";
    repeat("undo");
    EXPECT_EQ(dumpDifferences(before, playShown(sim.dump())), "") << "after a second undo";
}

INSTANTIATE_TEST_SUITE_P(Steps, UndoStep, ::testing::ValuesIn(steps()), [](const auto& info) {
    std::string name;
    for (char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});
