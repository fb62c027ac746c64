// A long run of the soak's random inputs, then undo all the way back to the start and redo
// all the way forward: after each undo the play is as it was before that step began, and
// after each redo as it was before the next one began.
#include <gtest/gtest.h>

#include <optional>

#include "editor/undo.h"
#include "gui/kit.h"
#include "services/native_alert.h"
#include "soak/inputs.h"
#include "support/dump_diff.h"
#include "support/quiet_start.h"
#include "support/sim_fixture.h"

using nlohmann::json;
using testing_support::dumpDifferences;
using testing_support::Sim;

namespace {

constexpr int kInputs = 1200;

// What a step of the history changes: the play and the editor's show of it, without the
// windows, the modal flags, the timers and the settings the windows change.
json playPart(const json& dump) {
    json out;
    for (const char* key : {"players", "team", "balls", "pylons", "lines", "objects"}) out[key] = dump[key];
    out["bar"] = dump["bar"]["slots"];
    out["state"] = dump["state"];
    for (const char* key : {"windowopen", "showwindow", "menupressed", "timer1", "timer2", "ballinmotion", "playerdown",
                            "touchtimer", "downloadFile", "privateplays", "formationList"})
        out["state"].erase(key);
    for (const char* key : {"redplayers", "blueplayers", "offense", "defense"}) out["settings"][key] = dump["settings"][key];
    // The formation arrows say whether playbook 1 holds a formation: files the history does
    // not take back. They are checked against the files as they are now.
    for (const char* arrow : {"arrow11", "arrow12"}) out["objects"].erase(arrow);
    return out;
}

void expectFormationArrowsFollowTheFiles(const json& dump, const std::string& when) {
    const bool shown = dump["state"]["placeflag"].get<bool>() && !dump["state"]["formationList"].empty();
    for (const char* arrow : {"arrow11", "arrow12"}) EXPECT_EQ(dump["objects"][arrow]["visible"], shown) << arrow << ", " << when;
}

// The exit dialog's "Yes" would end the app, and its history with it: while it shows, the
// run answers "No" (a finger down first lifts away from it).
std::string keepingTheApp(const app::Context& ctx, std::string line, bool fingerDown) {
    if (!ctx.kit->isShowing("WIN_EXIT")) return line;
    return fingerDown ? "up 5 5" : "gui button WIN_EXIT 2";
}

// Closes every window, dialog and alert (as their own close would not: a close can open the
// next, and a message can still be on its way) and lifts a finger that is down.
void clearScreen(Sim& sim, bool fingerDown) {
    if (fingerDown) sim.run("up 5 5");
    app::Context& ctx = sim.ctx();
    for (int round = 0; round < 10 && !editor::canUndoNow(ctx.editor); ++round) {
        while (!ctx.nativeAlerts.empty() && ctx.nativeAlerts.press(1)) {}
        for (auto& w : ctx.kit->describeWidgets()) {
            const std::string kind = w.value("kind", "");
            if ((kind == "window" || kind == "confirm") && w["parent"].is_null()) ctx.kit->destroy(w.value("name", ""));
        }
        if (ctx.kit->keyboard().isOpen()) sim.run("gui outside");
        sim.run("wait 2500");
    }
}

class UndoRandom : public ::testing::TestWithParam<unsigned> {};

}  // namespace

TEST_P(UndoRandom, UndoAllTheWayBackAndRedoAllTheWayForward) {
    Sim sim{testing_support::SimOptions{}, testing_support::kQuietStart};
    sim.enterEditor();
    app::Context& ctx = sim.ctx();
    ctx.history = model::History(100000);  // every step of the run stays
    // The run's undo and redo are the test's: the header's buttons for them are out of reach.
    for (const char* name : {"BUT_UNDO", "BUT_REDO"}) ctx.kit->find(name)->setVisible(false);
    soak::Inputs inputs(GetParam());
    // befores[k]: the play before step k + 1 began. Steps follow one another, so the step
    // kept last is the one begun last before it closed.
    std::vector<json> befores;
    json pending;
    auto collect = [&] {
        if (ctx.history.undoCount() > befores.size()) befores.push_back(pending);
    };
    ctx.hooks.stepBegins = [&] {
        collect();
        pending = playPart(sim.dump());
    };
    bool fingerDown = false;
    for (int i = 0; i < kInputs; ++i) {
        std::string line = keepingTheApp(ctx, inputs.next(ctx, fingerDown), fingerDown);
        sim.driver->run(line);  // a widget gone meanwhile is no fault here
        fingerDown = soak::fingerDownAfter(line, fingerDown);
        collect();
    }
    clearScreen(sim, fingerDown);
    editor::settleChange(ctx.editor);
    collect();
    ASSERT_GE(befores.size(), 20u) << "the run made too few steps to tell";
    const json last = playPart(sim.dump());

    for (size_t k = befores.size(); k-- > 0;) {
        ASSERT_TRUE(editor::undo(ctx.editor)) << "undo of step " << k + 1;
        const json now = sim.dump();
        ASSERT_EQ(dumpDifferences(befores[k], playPart(now)), "") << "undo of step " << k + 1;
        expectFormationArrowsFollowTheFiles(now, "undo of step " + std::to_string(k + 1));
    }
    EXPECT_FALSE(editor::undo(ctx.editor)) << "nothing left to take back";
    for (size_t k = 0; k < befores.size(); ++k) {
        ASSERT_TRUE(editor::redo(ctx.editor)) << "redo of step " << k + 1;
        const json& expected = k + 1 < befores.size() ? befores[k + 1] : last;
        const json now = sim.dump();
        ASSERT_EQ(dumpDifferences(expected, playPart(now)), "") << "redo of step " << k + 1;
        expectFormationArrowsFollowTheFiles(now, "redo of step " + std::to_string(k + 1));
    }
    EXPECT_FALSE(editor::redo(ctx.editor));
}

INSTANTIATE_TEST_SUITE_P(Seeds, UndoRandom, ::testing::Values(1u, 2u, 3u, 4u));
