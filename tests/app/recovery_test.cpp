// The recovery file: the working play kept after each settled change and offered back at
// the next start, after Exit or a kill -9 in the middle of recording; declined or saved, it
// goes; a play unchanged since the start, a load or a save leaves none.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "editor/recovery.h"
#include "gui/kit.h"
#include "support/quiet_start.h"
#include "support/sim_fixture.h"

using testing_support::Sim;
namespace fs = std::filesystem;

namespace {

const std::string kStart = "wait 2100\ntap 512 25\nwait 150\n";
const std::string kDrag = "drag 467 260 267 460 60\nwait 50\n";
const std::string kSave =
    "bar 3\nwait 600\ngui focus PlayName\ngui key CLEAR\ngui keys \"Breakout\"\ngui key OK\n"
    "gui select LST_PLAYBOOK 3\ngui click BUT_SAVE\nwait 600\ngui button WIN_RESPONSE 2\nwait 300\n";
const std::string kDescribe =
    "bar 15\nwait 600\ngui keyboard WIN_DESC\ngui keys \"Low cycle\"\ngui outside\ngui close WIN_DESC\nwait 300\n";

struct Recovery : ::testing::Test {
    Sim sim{{}, testing_support::kQuietStart};
    bool hasFile() { return fs::exists(sim.docs.path() / editor::kRecoveryFile); }
    bool asked() { return sim.ctx().kit->isShowing("WIN_RECOVER"); }
    void restart() {
        sim.driver.reset();
        sim.start({});
        sim.run("wait 2100");
    }
    struct Shown {
        std::vector<model::Frame> frames;
        std::string description, name;
        bool operator==(const Shown&) const = default;
    };
    Shown shown() {
        auto& ed = sim.ctx().editor;
        return {ed.play.frames, ed.play.description, ed.playName};
    }
};

}  // namespace

TEST_F(Recovery, AfterExitThePlayComesBackAsItWas) {
    sim.run(kStart + kDrag + kSave + kDrag + kDescribe);
    ASSERT_TRUE(hasFile()) << "the changes after the save are kept";
    Shown before = shown();
    EXPECT_EQ(before.name, "Breakout");
    EXPECT_EQ(before.description, "Low cycle");
    sim.run("key back\nwait 600\ngui button WIN_EXIT 1\nwait 100");
    ASSERT_TRUE(sim.ctx().exited);
    restart();
    ASSERT_TRUE(asked());
    EXPECT_EQ(sim.dump()["widgets"].dump().find("Restore the play you were working on?") != std::string::npos, true);
    sim.run("gui button WIN_RECOVER 1\nwait 600");
    EXPECT_FALSE(asked());
    EXPECT_TRUE(shown() == before);
    EXPECT_TRUE(hasFile()) << "the restored play is still unsaved";
}

TEST_F(Recovery, DeclinedTheFileGoesAndTheNextStartDoesNotAsk) {
    sim.run(kStart + kDrag);
    ASSERT_TRUE(hasFile());
    restart();
    ASSERT_TRUE(asked());
    sim.run("gui button WIN_RECOVER 2\nwait 600");
    EXPECT_FALSE(hasFile());
    EXPECT_TRUE(sim.ctx().editor.play.frames.empty());
    restart();
    EXPECT_FALSE(asked());
}

// A recovery file that cannot be read brings nothing back: the coach is told why, the file
// goes and the next start does not ask.
TEST_F(Recovery, AnUnreadableFileIsRemovedAndTheCoachToldWhy) {
    sim.run(kStart + kDrag);
    ASSERT_TRUE(hasFile());
    sim.driver.reset();
    std::ofstream(sim.docs.path() / editor::kRecoveryFile) << "{\"players\": [1, 2";
    sim.start({});
    sim.run("wait 2100");
    ASSERT_TRUE(asked());
    sim.run("gui button WIN_RECOVER 1\nwait 600");
    EXPECT_FALSE(hasFile());
    EXPECT_TRUE(sim.ctx().editor.play.frames.empty());
    const std::string widgets = sim.dump()["widgets"].dump();
    EXPECT_NE(widgets.find("The play you were working on could not be restored: "), std::string::npos) << widgets;
    restart();
    EXPECT_FALSE(asked());
}

TEST_F(Recovery, SavedOrUnchangedThereIsNoFile) {
    sim.run("wait 2100");
    EXPECT_FALSE(hasFile()) << "the play of the start is no play to keep";
    sim.run(kStart.substr(10) + kDrag);
    EXPECT_TRUE(hasFile());
    sim.run(kSave);
    EXPECT_FALSE(hasFile()) << "saved, it goes";
    sim.run(kDrag);
    EXPECT_TRUE(hasFile());
    sim.run("undo\nwait 50");
    EXPECT_FALSE(hasFile()) << "undone back to the saved play, there is nothing to keep";
    sim.run(kDrag);
    sim.run("bar 2\nwait 600\ngui select LST_PLAYBOOK 3\nwait 300\ngui select LST_PLAYS 1\nwait 300\ngui click BUT_LOAD\nwait 600");
    restart();
    EXPECT_FALSE(asked());
}

// The driver killed with SIGKILL while a drag is being recorded: the next start offers the
// play as it was after the last settled change.
TEST_F(Recovery, AfterAKillInTheMiddleOfRecording) {
    Sim reference{{}, testing_support::kQuietStart};
    reference.run(kStart + kDrag);
    const auto settled = reference.ctx().editor.play.frames;
    ASSERT_FALSE(settled.empty());
    const std::string keptAfterDrag = reference.file(editor::kRecoveryFile);

    const std::string script = (sim.docs.path() / "script.txt").string();
    {
        std::ofstream out(script);
        // A drag back and forth of a million display frames: seconds of work for the driver.
        out << kStart << kDrag << "down 267 460\n";
        for (int i = 0; i < 1000000; ++i) out << "frames 1\nmove " << 267 + (i / 100 % 2 ? 100 - i % 100 : i % 100) << " 460\n";
    }
    sim.driver.reset();
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const std::string bin = KORVALO_BUILD_DIR "/korvalo-sim";
        std::freopen("/dev/null", "w", stdout);
        ::execl(bin.c_str(), bin.c_str(), "--docs", sim.docs.str().c_str(), script.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Killed once the file holds the recorded drag (the virtual clock makes it the reference's).
    while (sim.file(editor::kRecoveryFile) != keptAfterDrag && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the driver was still running";
    ASSERT_TRUE(hasFile());

    sim.start({});
    sim.run("wait 2100");
    ASSERT_TRUE(asked());
    sim.run("gui button WIN_RECOVER 1\nwait 600");
    EXPECT_EQ(sim.ctx().editor.play.frames, settled) << "the drag in progress is lost, nothing before it";
}
