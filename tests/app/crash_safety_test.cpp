// Kills the driver at random moments while it saves a large play and the settings again and
// again, then checks what the documents directory holds and that the app starts on it.
//
// The driver runs on a virtual clock, so every run writes the same versions of both files;
// the reference runs below stop after each save and keep what it wrote. After a kill, each
// file must be byte for byte one of those versions (or the one the app started from).
//
// KORVALO_CRASH_POINTS sets the number of kills.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "editor/recovery.h"
#include "storage/play_document.h"
#include "storage/play_name.h"
#include "support/quiet_start.h"
#include "support/temp_dir.h"

using nlohmann::json;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

#if defined(KORVALO_SANITIZED)
constexpr int kDefaultKillPoints = 15;
#else
constexpr int kDefaultKillPoints = 40;
#endif
constexpr int kSaveRounds = 12;
const std::string kPlayFile = storage::playFileName("Crash A", storage::kNoTeamPin, 3);

int killPoints() {
    const char* text = std::getenv("KORVALO_CRASH_POINTS");
    return text && std::atoi(text) > 0 ? std::atoi(text) : kDefaultKillPoints;
}

// Start, then `rounds` times: record 2 x 200 more frames, save the play under the same name
// and store a new playback delay through the Settings window.
std::string savingScript(int rounds) {
    std::string script = "wait 2100\ntap 512 25\nwait 100\n";
    for (int round = 1; round <= rounds; ++round) {
        script += "drag 467 260 267 460 200\ndrag 267 460 467 260 200\nwait 50\n"
                  "bar 3\nwait 600\ngui focus PlayName\ngui key CLEAR\ngui keys \"Crash A\"\ngui key OK\n"
                  "gui select LST_PLAYBOOK 3\ngui click BUT_SAVE\nwait 600\ngui button WIN_RESPONSE 2\nwait 300\n"
                  "bar 11\nwait 600\ngui slide WIN_SETTINGS.slider1 " + std::to_string(round + 1) +
                  "\ngui close WIN_SETTINGS\nwait 150\n";
    }
    return script;
}

// The start after a crash: the recovery file left by a kill during recording declined, the
// Load Play window on playbook 3, then the state into dumpFile.
std::string restartScript(const fs::path& dumpFile, bool recovery) {
    return std::string("wait 2100\n") + (recovery ? "gui button WIN_RECOVER 2\nwait 600\n" : "") +
           "bar 2\nwait 600\ngui select LST_PLAYBOOK 3\ndump " + dumpFile.string() + "\n";
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

void startQuietly(const fs::path& docs) {
    fs::create_directories(docs);
    for (const auto& [name, text] : testing_support::kQuietStart) writeFile(docs / name, text);
}

// Starts the driver on docs with the script; its output goes nowhere.
pid_t startDriver(const fs::path& docs, const fs::path& script) {
    pid_t pid = ::fork();
    if (pid == 0) {
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        const std::string sim = KORVALO_BUILD_DIR "/korvalo-sim";
        ::execl(sim.c_str(), sim.c_str(), "--docs", docs.c_str(), script.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

int waitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    return status;
}

// The exit status of a run to its end; -1 when it did not exit by itself.
int runDriver(const fs::path& docs, const fs::path& script) {
    int status = waitFor(startDriver(docs, script));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Kills the run after delay; true when it was still running then.
bool killDuring(const fs::path& docs, const fs::path& script, std::chrono::milliseconds delay) {
    pid_t pid = startDriver(docs, script);
    std::this_thread::sleep_for(delay);
    ::kill(pid, SIGKILL);
    int status = waitFor(pid);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// A kill during a write leaves the writer's temporary file behind.
bool leftTemporaryFile(const fs::path& docs) {
    for (const auto& entry : fs::directory_iterator(docs))
        if (entry.path().filename().string().ends_with(".tmp")) return true;
    return false;
}

struct Versions {
    std::set<std::string> plays, settings;
    std::string lastSettings;
};

class CrashSafety : public ::testing::Test {
protected:
    void SetUp() override {
        writeFile(work.path() / "save.txt", savingScript(kSaveRounds));
        collectVersions();
    }

    // Runs the saving script cut after each round and keeps what each run left.
    void collectVersions() {
        versions.settings.insert(testing_support::kQuietStart.front().second);
        for (int rounds = 0; rounds <= kSaveRounds; ++rounds) {
            TempDir docs;
            startQuietly(docs.path());
            const fs::path script = work.path() / "rounds.txt";
            writeFile(script, savingScript(rounds));
            auto start = std::chrono::steady_clock::now();
            ASSERT_EQ(runDriver(docs.path(), script), 0) << "reference run of " << rounds << " rounds";
            runTime = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
            versions.lastSettings = readFile(docs.path() / "settings.json");
            versions.settings.insert(versions.lastSettings);
            if (fs::exists(docs.path() / kPlayFile)) versions.plays.insert(readFile(docs.path() / kPlayFile));
        }
        ASSERT_EQ(versions.plays.size(), std::size_t(kSaveRounds)) << "every round saves a different play";
    }

    std::size_t largestPlay() const {
        std::size_t largest = 0;
        for (const std::string& play : versions.plays) largest = std::max(largest, play.size());
        return largest;
    }

    // One of the versions the rounds store, or a whole record written while the app starts
    // (it stores the settings a few times there): every key of a stored version.
    bool isWholeSettings(const std::string& bytes) const {
        if (versions.settings.count(bytes)) return true;
        const json settings = json::parse(bytes, nullptr, false), stored = json::parse(versions.lastSettings);
        if (!settings.is_object()) return false;
        for (const auto& [key, value] : stored.items())
            if (!settings.contains(key)) return false;
        return settings.size() == stored.size();
    }

    // Every play file and settings.json in docs is a whole version.
    void expectWholeFiles(const fs::path& docs, int point) {
        for (const auto& entry : fs::directory_iterator(docs)) {
            const std::string name = entry.path().filename().string();
            const std::string bytes = readFile(entry.path());
            if (name == "settings.json") {
                EXPECT_TRUE(isWholeSettings(bytes)) << "kill " << point << ": torn settings.json: " << bytes;
            } else if (name == editor::kRecoveryFile) {
                EXPECT_TRUE(storage::parsePlayDocument(bytes)) << "kill " << point << ": torn recovery file";
            } else if (storage::isPlayFileName(name)) {
                EXPECT_EQ(name, kPlayFile) << "kill " << point << ": a file listed as a play";
                EXPECT_TRUE(versions.plays.count(bytes))
                    << "kill " << point << ": torn play of " << bytes.size() << " bytes";
            }
        }
    }

    // The app starts on docs, lists the play when its file is there and holds the stored delay.
    void expectStart(const fs::path& docs, int point) {
        const bool hasPlay = fs::exists(docs / kPlayFile);
        const json stored = json::parse(readFile(docs / "settings.json"), nullptr, false);
        const fs::path script = work.path() / "restart.txt", dumpFile = work.path() / "restart.json";
        const bool recovery = fs::exists(docs / editor::kRecoveryFile);
        writeFile(script, restartScript(dumpFile, recovery));
        fs::remove(dumpFile);
        ASSERT_EQ(runDriver(docs, script), 0) << "kill " << point << ": the app did not start";
        json dump = json::parse(readFile(dumpFile), nullptr, false);
        ASSERT_FALSE(dump.is_discarded()) << "kill " << point;
        EXPECT_FALSE(fs::exists(docs / editor::kRecoveryFile)) << "kill " << point << ": declined, it goes";
        json plays;
        for (const json& widget : dump["widgets"])
            if (widget["name"] == "LST_PLAYS") plays = widget["entries"];
        EXPECT_EQ(plays, hasPlay ? json::array({"Crash A"}) : json::array()) << "kill " << point;
        if (stored.is_object() && stored.contains("playbackdelay")) {
            EXPECT_EQ(dump["settings"]["playbackdelay"], stored["playbackdelay"]) << "kill " << point;
        }
    }

    TempDir work;
    Versions versions;
    std::chrono::milliseconds runTime{0};
};

TEST_F(CrashSafety, AKilledSaveLeavesTheOldOrTheNewFileAndTheAppStarts) {
    // Kill points spread over a whole run, so that they fall into the saves.
    const int last = std::max(10, static_cast<int>(runTime.count()));
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delay(5, last);
    const int points = killPoints();
    int interrupted = 0, midWrite = 0;
    for (int point = 1; point <= points && !HasFailure(); ++point) {
        TempDir docs;
        startQuietly(docs.path());
        if (killDuring(docs.path(), work.path() / "save.txt", std::chrono::milliseconds(delay(random)))) ++interrupted;
        midWrite += leftTemporaryFile(docs.path());
        expectWholeFiles(docs.path(), point);
        expectStart(docs.path(), point);
    }
    std::cout << "kill points tried: " << points << ", runs interrupted: " << interrupted
              << ", interrupted while writing a file: " << midWrite << " (a run lasts "
              << runTime.count() << " ms, largest play " << largestPlay() << " bytes)\n";
    EXPECT_GT(interrupted, 0) << "no kill landed inside a run";
}

}  // namespace
