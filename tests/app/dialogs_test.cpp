// The exit confirmation, the message and notification dialogs, and the modal flags.
#include <gtest/gtest.h>

#include "editor/command_bar.h"
#include "gui/kit.h"
#include "services/modal.h"
#include "support/quiet_start.h"
#include "support/sim_fixture.h"

using testing_support::Sim;

namespace {

// Each test gets its own simulator, started on the quiet-start files and already in the editor, so
// flags and dialogs do not carry over between tests.
struct Dialogs : ::testing::Test {
    Sim sim{testing_support::SimOptions{}, testing_support::kQuietStart};
    void SetUp() override { sim.enterEditor(); }
    // Buttons count from 1, so 1 is "Yes" in the exit dialog. EXPECT_NE does not stop the test,
    // hence the fallback point instead of reading through a null dialog.
    gui::Point buttonOf(const std::string& dialog, int k) {
        auto* d = sim.ctx().kit->find<gui::ConfirmDialog>(dialog);
        EXPECT_NE(d, nullptr) << dialog;
        return d ? *d->buttonPoint(k) : gui::Point{};
    }
    std::string at(gui::Point p) { return std::to_string(p.x) + " " + std::to_string(p.y); }
    // Takes a fresh dump on each call, so the count reflects the commands run just before.
    int count(const std::string& name) {
        auto d = sim.dump();
        int n = 0;
        for (auto& w : d["widgets"]) n += w["name"] == name;
        return n;
    }
    // What the coach's editor holds, without clocks and widgets.
    nlohmann::json editor() {
        auto d = sim.dump();
        return {d["state"], d["team"], d["balls"], d["pylons"], d["players"], d["settings"], d["bar"]["slots"]};
    }
};

}  // namespace

TEST_F(Dialogs, BackKeyOpensOneExitConfirmation) {
    // The second press comes while the dialog is already open and must not stack another one.
    sim.run("key back\nkey back");
    EXPECT_EQ(count("WIN_EXIT"), 1);
    auto d = sim.dump();
    for (auto& w : d["widgets"]) {
        if (w["name"] != "WIN_EXIT") continue;
        EXPECT_EQ(w["kind"], "confirm");
        EXPECT_EQ(w["title"], "Action");
        EXPECT_EQ(w["caption"], "Exit");
        EXPECT_EQ(w["buttons"], nlohmann::json::array({"Yes", "No"}));
    }
}

TEST_F(Dialogs, NoLeavesTheEditorAsItWas) {
    // Taken before the back key, so the comparison covers both opening and closing the dialog.
    auto before = editor();
    sim.run("key back\nwait 600\ngui button WIN_EXIT 2\nwait 300");
    EXPECT_EQ(count("WIN_EXIT"), 0);
    EXPECT_EQ(editor(), before);
    EXPECT_EQ(sim.dump()["exited"], false);
}

TEST_F(Dialogs, YesEndsTheAppOnThePressBeforeTheRelease) {
    sim.run("key back\nwait 600");
    // Only the press is sent, with no release, so the exit can come from the press alone.
    sim.run("down " + at(buttonOf("WIN_EXIT", 1)));
    EXPECT_EQ(sim.dump()["exited"], true);
    EXPECT_TRUE(sim.driver->device().exitRequested);
}

TEST_F(Dialogs, MessageKeepsWindowOpenSetOverAPendingWindowRelease) {
    auto& ctx = sim.ctx();
    // Two timers overlap: the closed window's release falls at 100 ms and the message sets the
    // flag at 200 ms. The check at 150 ms therefore sees false and the one at 200 ms sees true.
    ctx.modal.windowOpen = ctx.modal.showWindow = true;
    ctx.modal.releaseAllAfter(ctx.runtime, 100);  // a window has just closed
    services::showAlert(*ctx.kit, ctx.modal, "Play saved");
    sim.run("wait 150");
    EXPECT_EQ(sim.state()["windowopen"], false) << "the closed window's release fired";
    sim.run("wait 50");
    EXPECT_EQ(sim.state()["windowopen"], true) << "set again 200 ms after the message opened";
    sim.run("gui button WIN_ALERT 1");
    EXPECT_EQ(count("WIN_ALERT"), 0);
    // The checks at 190 and 210 ms after Okay bracket the 200 ms release.
    sim.run("wait 190");
    EXPECT_EQ(sim.state()["windowopen"], true);
    sim.run("wait 20");
    EXPECT_EQ(sim.state()["windowopen"], false) << "cleared 200 ms after Okay";
}

TEST_F(Dialogs, NotificationClearsWindowOpenOnThePressOfOk) {
    services::showMessage(*sim.ctx().kit, sim.ctx().modal, "Problem saving pay");
    // The flag is up at once here, while showAlert sets it 200 ms after opening.
    EXPECT_EQ(sim.state()["windowopen"], true);
    sim.run("down " + at(buttonOf("WIN_MESSAGE", 1)));
    EXPECT_EQ(sim.state()["windowopen"], false);
    EXPECT_EQ(count("WIN_MESSAGE"), 0);
}

TEST_F(Dialogs, ASecondMessageReplacesTheFirst) {
    services::showAlert(*sim.ctx().kit, sim.ctx().modal, "first");
    services::showAlert(*sim.ctx().kit, sim.ctx().modal, "second");
    // The count alone would also pass if the second message were dropped, so the caption is
    // checked too.
    EXPECT_EQ(count("WIN_ALERT"), 1);
    auto d = sim.dump();
    for (auto& w : d["widgets"]) {
        if (w["name"] == "WIN_ALERT") {
            EXPECT_EQ(w["caption"], "second");
        }
    }
}

TEST_F(Dialogs, ACommandClosesAShowingMessageWithoutItsRelease) {
    services::showAlert(*sim.ctx().kit, sim.ctx().modal, "hello");
    // Waits past the 200 ms at which the alert sets the flag, so that the command closes a message
    // that already holds it.
    sim.run("wait 250");
    editor::onCommandRelease(sim.ctx().editor, 0);  // the dialog covers the bar, so the dispatch is called directly
    EXPECT_EQ(count("WIN_ALERT"), 0);
    sim.run("wait 210");
    EXPECT_EQ(sim.state()["windowopen"], false) << "closed by the command, it still releases the flag";
}
