// The exit confirmation, the message and notification dialogs, and the modal flags.
#include <gtest/gtest.h>

#include <functional>

#include "editor/command_bar.h"
#include "gui/kit.h"
#include "services/modal.h"
#include "support/quiet_start.h"
#include "support/sim_fixture.h"

using testing_support::Sim;

namespace {

// Gives each test its own simulator, already in the editor. Tests drive it with script lines,
// whose waits move the clock the modal timers run on, and read the outcome from dumps.
struct Dialogs : ::testing::Test {
    Sim sim{testing_support::SimOptions{}, testing_support::kQuietStart};
    void SetUp() override { sim.enterEditor(); }
    // k counts from 1, so Yes is 1 and No is 2 in the exit dialog, and it must be a button the
    // dialog has. A missing dialog fails the test and gives the origin, so the null pointer is not
    // followed.
    gui::Point buttonOf(const std::string& dialog, int k) {
        auto* d = sim.ctx().kit->find<gui::ConfirmDialog>(dialog);
        EXPECT_NE(d, nullptr) << dialog;
        return d ? *d->buttonPoint(k) : gui::Point{};
    }
    std::string at(gui::Point p) { return std::to_string(p.x) + " " + std::to_string(p.y); }
    // Counts rather than looks up, so a dialog opened twice shows as 2.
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
    sim.run("key back");
    // Needed besides the loop, which checks nothing when no widget has this name.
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
    auto before = editor();
    sim.run("key back\nwait 600\ngui button WIN_EXIT 2\nwait 300");
    EXPECT_EQ(count("WIN_EXIT"), 0);
    EXPECT_EQ(editor(), before);
    EXPECT_EQ(sim.dump()["exited"], false);
}

TEST_F(Dialogs, YesEndsTheAppOnThePressBeforeTheRelease) {
    sim.run("key back\nwait 600");
    // Sends the press alone, with no release, so the exit can only come from the press.
    sim.run("down " + at(buttonOf("WIN_EXIT", 1)));
    EXPECT_EQ(sim.dump()["exited"], true);
    EXPECT_TRUE(sim.driver->device().exitRequested);
}

TEST_F(Dialogs, MessageKeepsWindowOpenSetOverAPendingWindowRelease) {
    auto& ctx = sim.ctx();
    ctx.modal.windowOpen = ctx.modal.windowOpening = true;
    // Counting from here, this release is due at 100 ms and the alert's own setting of windowOpen
    // at 200 ms. The checks at 150 and 200 ms see the flag first cleared, then set again.
    ctx.modal.releaseAllAfter(ctx.runtime, 100);  // a window has just closed
    services::showAlert(*ctx.kit, ctx.modal, "Play saved");
    sim.run("wait 150");
    EXPECT_EQ(sim.state()["windowopen"], false) << "the closed window's release fired";
    sim.run("wait 50");
    EXPECT_EQ(sim.state()["windowopen"], true) << "set again 200 ms after the message opened";
    sim.run("gui button WIN_ALERT 1");
    EXPECT_EQ(count("WIN_ALERT"), 0);
    // The release after Okay is due at 200 ms; the checks at 190 and 210 ms stand on either side
    // of it.
    sim.run("wait 190");
    EXPECT_EQ(sim.state()["windowopen"], true);
    sim.run("wait 20");
    EXPECT_EQ(sim.state()["windowopen"], false) << "cleared 200 ms after Okay";
}

// Unlike the alert, this dialog sets the flag as it opens and clears it on the press, so no waits
// are needed between the steps.
TEST_F(Dialogs, NotificationClearsWindowOpenOnThePressOfOk) {
    services::showMessage(*sim.ctx().kit, sim.ctx().modal, "Problem saving pay");
    EXPECT_EQ(sim.state()["windowopen"], true);
    sim.run("down " + at(buttonOf("WIN_MESSAGE", 1)));
    EXPECT_EQ(sim.state()["windowopen"], false);
    EXPECT_EQ(count("WIN_MESSAGE"), 0);
}

TEST_F(Dialogs, ASecondMessageReplacesTheFirst) {
    services::showAlert(*sim.ctx().kit, sim.ctx().modal, "first");
    services::showAlert(*sim.ctx().kit, sim.ctx().modal, "second");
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
    // Longer than the 200 ms after which the alert sets windowOpen. With a shorter wait the flag
    // might not be set yet, and finding it cleared at the end would prove little.
    sim.run("wait 250");
    editor::onCommandRelease(sim.ctx().editor, 0);  // the dialog covers the bar, so the dispatch is called directly
    EXPECT_EQ(count("WIN_ALERT"), 0);
    sim.run("wait 210");
    EXPECT_EQ(sim.state()["windowopen"], false) << "closed by the command, it still releases the flag";
}

// The back key closes the window on top as its close box does; only with nothing open does it
// ask to exit.
TEST_F(Dialogs, BackKeyClosesTheWindowOnTop) {
    struct Case {
        const char* what;
        const char* open;  // from place mode
        int backs = 1;     // presses that close what opened
    } cases[] = {
        {"Load", "bar 2"},
        {"Players", "bar 4"},
        {"Settings", "bar 11"},
        {"Help", "bar 12"},
        // No server answers: the list's failure shows its message over the window, and the
        // first press closes that.
        {"Download", "bar 13\nwait 600\nnet", 2},
        {"Description", "bar 15"},
        {"Save", "tap 512 25\nwait 300\nbar 3"},
    };
    testing_support::SimOptions noServer;
    noServer.serverUrl = "http://127.0.0.1:9/";  // nothing listens there
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new simulator for each window, so that no flag or widget left by one case can decide
        // the next.
        Sim fresh{noServer, testing_support::kQuietStart};
        fresh.enterEditor();
        fresh.run(std::string(c.open) + "\nwait 700");
        // Stops the test if nothing opened, since the back key would then ask to exit and the
        // checks below would mislead.
        ASSERT_TRUE(fresh.ctx().kit->modalShowing());
        for (int i = 0; i < c.backs; ++i) fresh.run("key back\nwait 700");
        EXPECT_FALSE(fresh.ctx().kit->modalShowing()) << fresh.dump()["widgets"].dump();
        EXPECT_FALSE(fresh.ctx().modal.windowOpen);
        // One press more than the window needed. That only this one brings up WIN_EXIT shows that
        // the earlier presses were used up by what was open.
        fresh.run("key back\nwait 700");
        EXPECT_TRUE(fresh.ctx().kit->isShowing("WIN_EXIT")) << "nothing open: the back key asks";
    }
}

// Enter presses a dialog's default button (its first), the back key its cancel button (its
// last); a one-button dialog takes both.
TEST_F(Dialogs, EnterAndBackAnswerEachDialog) {
    // One row for each dialog: show opens it, and enterDid and backDid tell whether the key had
    // the effect of the button it stands for. For the one-button dialogs that is only that the app
    // goes on running.
    struct Case {
        const char* what;
        std::function<void(Sim&)> show;
        const char* name;
        std::function<bool(Sim&)> enterDid, backDid;
    };
    auto exited = [](Sim& s) { return s.dump()["exited"].get<bool>(); };
    auto stayed = [](Sim& s) { return !s.dump()["exited"].get<bool>(); };
    // The question's callback stores the button number here, 1 for Enter and 2 for back; 0 means
    // not answered. It is declared before the cases because their lambdas hold it by reference.
    int answered = 0;
    const std::vector<Case> cases = {
        {"exit", [](Sim& s) { s.run("key back"); }, "WIN_EXIT", exited, stayed},
        {"question", [&answered](Sim& s) { services::showQuestion(*s.ctx().kit, "Sure?", [&answered](int k) { answered = k; }); },
         "WIN_RESPONSE", [&answered](Sim&) { return answered == 1; }, [&answered](Sim&) { return answered == 2; }},
        {"message", [](Sim& s) { services::showAlert(*s.ctx().kit, s.ctx().modal, "Play saved"); }, "WIN_ALERT", stayed, stayed},
        {"notification", [](Sim& s) { services::showMessage(*s.ctx().kit, s.ctx().modal, "Note"); }, "WIN_MESSAGE", stayed, stayed},
    };
    for (const Case& c : cases) {
        for (const char* key : {"enter", "back"}) {
            SCOPED_TRACE(testing::Message() << c.what << ", " << key);
            Sim fresh{testing_support::SimOptions{}, testing_support::kQuietStart};
            fresh.enterEditor();
            // Cleared for each run, or the answer of an earlier run could pass for this one's.
            answered = 0;
            c.show(fresh);
            fresh.run("wait 600");
            ASSERT_TRUE(fresh.ctx().kit->isShowing(c.name));
            fresh.run(std::string("key ") + key + "\nwait 300");
            EXPECT_FALSE(fresh.ctx().kit->isShowing(c.name));
            // The key is turned into a std::string so that the text is compared and not the
            // pointers.
            EXPECT_TRUE((key == std::string("enter") ? c.enterDid : c.backDid)(fresh));
            // A back key that closed the dialog and was then also handled by the editor would show
            // up here as an exit question.
            EXPECT_FALSE(fresh.ctx().kit->isShowing("WIN_EXIT")) << "the key answered the dialog only";
        }
    }
}
