// The Undo and Redo buttons of the header: a click on one does what Ctrl+Z or Ctrl+Y does
// (the driver's undo and redo), in both modes, and each is disabled at its end of the history.
#include <gtest/gtest.h>

#include "support/dump_diff.h"
#include "support/quiet_start.h"
#include "support/sim_fixture.h"

using testing_support::dumpDifferences;
using testing_support::Sim;

namespace {

// Red player 1 starts at (467, 260); Start is at (512, 25).
constexpr const char* kSteps =
    "wait 2100\n"
    "drag 467 260 520 300 10\nwait 300\n"  // place mode
    "tap 512 25\nwait 300\n"                 // Start
    "drag 520 300 600 330 20\nwait 300\n";  // record mode

struct Buttons {
    bool undo, redo;
    bool operator==(const Buttons&) const = default;
};

Buttons buttons(Sim& sim) {
    Buttons b{};
    const nlohmann::json dump = sim.dump();
    for (const auto& w : dump["widgets"]) {
        if (w["name"] == "BUT_UNDO") b.undo = w["enabled"];
        if (w["name"] == "BUT_REDO") b.redo = w["enabled"];
    }
    return b;
}

}  // namespace

TEST(UndoButtons, DoWhatTheKeysDoAndAreDisabledAtTheEnds) {
    Sim byKeys({}, testing_support::kQuietStart), byButtons({}, testing_support::kQuietStart);
    byKeys.run("wait 2100");
    byButtons.run("wait 2100");
    EXPECT_EQ(buttons(byButtons), (Buttons{false, false})) << "nothing done yet";
    byKeys.run(std::string(kSteps).substr(10));
    byButtons.run(std::string(kSteps).substr(10));
    EXPECT_EQ(buttons(byButtons), (Buttons{true, false}));
    // Three steps back, one by one, then all of them again.
    const Buttons afterUndo[] = {{true, true}, {true, true}, {false, true}};
    for (const Buttons& expected : afterUndo) {
        byKeys.run("undo\nwait 100");
        byButtons.run("gui click BUT_UNDO\nwait 100");
        EXPECT_EQ(dumpDifferences(byKeys.dump(), byButtons.dump()), "");
        EXPECT_EQ(buttons(byButtons), expected);
    }
    byButtons.run("gui click BUT_UNDO\nwait 100");
    EXPECT_EQ(dumpDifferences(byKeys.dump(), byButtons.dump()), "") << "a disabled button does nothing";
    const Buttons afterRedo[] = {{true, true}, {true, true}, {true, false}};
    for (const Buttons& expected : afterRedo) {
        byKeys.run("redo\nwait 100");
        byButtons.run("gui click BUT_REDO\nwait 100");
        EXPECT_EQ(dumpDifferences(byKeys.dump(), byButtons.dump()), "");
        EXPECT_EQ(buttons(byButtons), expected);
    }
    EXPECT_EQ(byButtons.dump()["state"]["placeflag"], false) << "back in record mode, with the drag";
}
