// The app on documents that a coach cannot have made: plays it refuses, names that are not
// UTF-8, counters at their end, settings too large to read.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>

#include <nlohmann/json.hpp>

#include "editor/editor.h"
#include "gui/kit.h"
#include "storage/play_name.h"
#include "storage/settings.h"
#include "support/quiet_start.h"
#include "support/sharing_fixture.h"
#include "support/sim_fixture.h"

using sharing_testing::alertText;
using sharing_testing::playDocument;
using testing_support::kQuietStart;
using testing_support::Sim;
using testing_support::SimOptions;

namespace {

// Records a play of a few frames, then loads the first listed play of playbook 1.
void recordThenLoadFirstPlay(Sim& sim) {
    sim.run("wait 2100\ntap 512 25\nwait 300\ndrag 467 260 567 260 10\nwait 300");
    sim.run("bar 2\nwait 600\ngui select LST_PLAYS 1\ngui click BUT_LOAD\nwait 300");
}

}  // namespace

// A listed play that the reader refuses: the coach is told why, the debug console names the
// file, and the play on the rink stays as the Load command left it.
TEST(HostileDocuments, ARefusedPlayIsReportedWithWhyAndTheCurrentPlayStays) {
    const std::string name = storage::playFileName("Broken", "0000", 1);
    struct Case {
        const char* what;
        const char* content;  // null: a FIFO
        const char* why;
    } cases[] = {
        {"cut short", "[1, 2, 3", "the file is damaged"},
        {"JSON, not a play", "[1, 2, 3]", "it is not a play file"},
        {"a record without frames", R"({"name": "x"})", "it is not a play file"},
        {"a FIFO", nullptr, "the file cannot be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto files = kQuietStart;
        if (c.content) files.push_back({name, c.content});
        SimOptions debug;
        debug.debug = true;
        Sim sim{debug, files};
        if (!c.content) {
            ASSERT_EQ(::mkfifo((sim.docs.path() / name).c_str(), 0644), 0);
        }
        recordThenLoadFirstPlay(sim);
        nlohmann::json d = sim.dump();
        EXPECT_EQ(alertText(d), std::string("This play could not be read: ") + c.why + ".");
        EXPECT_EQ(d["console"].back(), "loadPlay: " + (sim.docs.path() / name).string() + ": " + c.why);
        EXPECT_EQ(sim.ctx().play.frames.size(), 1u) << "frame 1 of the play recorded before";
        EXPECT_TRUE(sim.ctx().editor.inPlaceMode);
        EXPECT_FALSE(sim.ctx().kit->isShowing("WIN_LOAD"));
    }
}

// Play names whose bytes are not UTF-8, one cut inside its last character at byte 60: the
// dump writes them as U+FFFD.
TEST(HostileDocuments, TheDumpWritesBytesThatAreNotUtf8AsReplacementCharacters) {
    for (std::string shown : {std::string("Caf\xe9 play"), std::string(59, 'a') + "\xc3"}) {
        auto files = kQuietStart;
        const std::string name = shown + std::string(60 - shown.size(), ' ') + "0000_1.json";
        files.push_back({name, playDocument("x", 2)});
        Sim sim{SimOptions{}, files};
        sim.run("wait 2100\nbar 2\nwait 600\ngui select LST_PLAYS 1\ngui click BUT_LOAD\nwait 300");
        ASSERT_EQ(sim.ctx().play.frames.size(), 2u);
        sim::Result r = sim.driver->run("dump " + (sim.docs.path() / "dump.json").string());
        ASSERT_EQ(r.kind, sim::Outcome::Ok) << r.error;
        EXPECT_NE(sim.file("dump.json").find("\xef\xbf\xbd"), std::string::npos);
    }
}

// A start count at the largest number stays there instead of wrapping round.
TEST(HostileDocuments, TheStartCountStopsAtItsLargestValue) {
    Sim sim{SimOptions{}, {{"settings.json", R"({"showHelp": false, "showMessage": false, "timesrun": 2147483647})"}}};
    sim.enterEditor();
    EXPECT_EQ(sim.ctx().settings.timesRun, INT_MAX);
    EXPECT_EQ(nlohmann::json::parse(sim.file("settings.json"))["timesrun"], INT_MAX);
}

// Settings over 1 MiB: a message, the defaults, and the file as it was.
TEST(HostileDocuments, SettingsTooLargeToReadAreReportedAndKept) {
    const std::string big = R"({"showHelp": false, "lastplay": ")" + std::string(storage::kMaxSettingsBytes, 'x') + "\"}";
    Sim sim{SimOptions{}, {{"settings.json", big}}};
    sim.enterEditor();
    EXPECT_EQ(alertText(sim.dump()), storage::kSettingsTooLargeMessage);
    sim.run("gui button WIN_ALERT 1\nwait 300\nbar 11\nwait 600\ngui close WIN_SETTINGS\nwait 300");
    EXPECT_EQ(sim.file("settings.json"), big);
}
