// The editor through the driver: construction, modes, the command bar and Take Photo.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "gui/kit.h"
#include "support/quiet_start.h"
#include "support/sim_fixture.h"

using testing_support::Sim;
using testing_support::SimOptions;

TEST(EditorScene, AfterStartUpOneBallLiesAtTheCentre) {
    Sim sim{testing_support::SimOptions{}, testing_support::kQuietStart};
    sim.enterEditor();
    auto d = sim.dump();
    EXPECT_EQ(d["state"]["balltotal"], 1);
    EXPECT_EQ(d["state"]["placeflag"], true);
    int shown = 0;
    // Hidden balls can be listed too, so the visible flags are summed instead of taking the list's
    // length.
    for (auto& b : d["balls"]) shown += b["visible"].get<bool>();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(d["balls"][0]["x"], 512);
    EXPECT_EQ(d["balls"][0]["y"], 384);
    EXPECT_EQ(d["balls"][0]["gestures"], true);
    EXPECT_FALSE(d["objects"]["arrow11"]["visible"].get<bool>()) << "no saved play in playbook 1";
    EXPECT_FALSE(d["objects"]["arrow12"]["visible"].get<bool>());
    EXPECT_EQ(d["objects"]["BUT_OK"]["caption"], "Start");
    for (int n = 1; n <= 8; ++n) EXPECT_TRUE(d["objects"]["arrow" + std::to_string(n)]["visible"].get<bool>()) << n;
}

// Red player 1 stands where the 4:3 screen puts him, (467, 260), at that place of the rink.
TEST(EditorScene, RinkSizeAndRedPlayerOneFollowTheScreenShape) {
    struct Case {
        int pw, ph;
        double rinkW, rinkH;
    } cases[] = {
        {768, 1024, 1024, 493},
        {640, 960, 960, 683.0 * 960 / 1024},
        {1080, 1920, 1138, 493 * (2 - 1024.0 / 1138)},
        {1080, 2340, 1387, 493 * (2 - 1024.0 / 1387)},
        {1024, 768, 1024, 493},
    };
    // The rink is as wide as the content and grows in height by a different rule on wide screens.
    // At 1138x640 the height is 493 * (2 - 1024 / 1138), about 542.4. The last case gives its
    // pixels in landscape and must match the first.
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << c.pw << "x" << c.ph);
        Sim sim(SimOptions::pixels(c.pw, c.ph), testing_support::kQuietStart);
        sim.enterEditor();
        auto d = sim.dump();
        auto court = d["objects"]["court2"];
        double screenHeight = d["screen"]["screenHeight"];
        EXPECT_EQ(court["width"], c.rinkW);
        EXPECT_NEAR(court["height"].get<double>(), c.rinkH, 1e-9);
        EXPECT_EQ(court["y"], screenHeight / 2);
        // 137.5 is the rink's top on the 1024x768 screen, 384 - 493 / 2, so the player stands
        // 122.5 below the top there. At 1138x640 the top is about 48.8 and 122.5 scales to about
        // 134.8, which puts him at y 183.6 and x 519.0.
        double top = screenHeight / 2 - c.rinkH / 2;
        EXPECT_NEAR(d["team"][0]["x"].get<double>(), 467 * c.rinkW / 1024, 1e-9);
        EXPECT_NEAR(d["team"][0]["y"].get<double>(), top + (260 - 137.5) * c.rinkH / 493, 1e-9);
    }
}

TEST(EditorScene, PlayerCountsFromTheSettings) {
    // This file takes the place of kQuietStart, so it has to turn showHelp and showMessage off
    // itself. A count of 0 must be kept as given and not be replaced by a default.
    Sim sim(SimOptions{}, {{"settings.json", R"({"redplayers": 3, "blueplayers": 0, "timesrun": 1, "showHelp": false, "showMessage": false})"}});
    sim.enterEditor();
    auto d = sim.dump();
    for (int k = 1; k <= 22; ++k) {
        auto p = d["team"][k - 1];
        bool onRink = k <= 3;
        EXPECT_EQ(p["visible"], onRink) << k;
        if (!onRink) {
            EXPECT_EQ(p["x"], 0) << k;
            EXPECT_EQ(p["y"], 0) << k;
        }
    }
    // With no blue players arrows 5 to 8 stay hidden, although the first test expects all eight.
    for (int n = 5; n <= 8; ++n) EXPECT_FALSE(d["objects"]["arrow" + std::to_string(n)]["visible"].get<bool>()) << n;
    sim.run("tap 512 25");  // Start
    // 22 players with 5 slots make 110; the other 100 slots hold the balls, also 5 to a ball. The
    // size does not shrink with the player counts, so slot numbers stay the same for any settings.
    EXPECT_EQ(sim.dump()["players"][0].size(), 210u) << "every frame holds all 22 player blocks";
}

// Whatever the file holds at first, it must end complete: defaults for a missing or unreadable
// file, the built-in URL in place of another one, and unknown keys kept. A blue count without a
// red one is not used, so 3 becomes 6.
TEST(SettingsAtStartUp, FilesEndAsTheStartUpSequenceSays) {
    const std::string url = KORVALO_BASE_URL;
    struct Case {
        const char* label;
        const char* file;  // nullptr: no settings file
        int red, blue;
        bool keepsExtra;
    } cases[] = {
        {"missing", nullptr, 6, 6, false},
        {"not JSON", "{not json", 6, 6, false},
        {"other URL", R"({"defaultURL": "http://elsewhere.example/", "redplayers": 2, "blueplayers": 1})", 2, 1, false},
        {"blue without red", R"({"blueplayers": 3})", 6, 6, false},
        {"extra key", R"({"redplayers": 4, "blueplayers": 4, "coachNote": "keep me"})", 4, 4, true},
    };
    for (auto c : cases) {
        std::vector<std::pair<std::string, std::string>> files;
        // Without a name no file is laid down at all, which is a different case from a file that
        // does not parse.
        if (c.file) files.push_back({"settings.json", c.file});
        Sim sim(SimOptions{}, files);
        sim.enterEditor();
        auto saved = nlohmann::json::parse(sim.file("settings.json"));
        EXPECT_EQ(saved["defaultURL"], url) << c.label;
        EXPECT_EQ(saved["timesrun"], 1) << c.label << ": added as 0, then this start counted";
        EXPECT_EQ(saved["redplayers"], c.red) << c.label;
        EXPECT_EQ(saved["blueplayers"], c.blue) << c.label;
        EXPECT_EQ(saved["playbookNames"].size(), 9u) << c.label;
        EXPECT_EQ(saved.contains("coachNote"), c.keepsExtra) << c.label;
        // The settings in memory must equal the file just parsed, so a key that reached only one
        // of them shows up here.
        EXPECT_EQ(sim.dump()["settings"], saved) << c.label;
    }
}

TEST(CommandBar, TouchIsBoundToTheSlotWhereItBegan) {
    Sim sim{testing_support::SimOptions{}, testing_support::kQuietStart};
    sim.enterEditor();
    // Slot 1 (Reset) is disabled in place mode; slot 2 (Load) is enabled.
    double y = 768 - 35, x1 = 32, x2 = 96;
    sim.run("down " + std::to_string(x1) + " " + std::to_string(y));
    // During the press the value is the number 0, while after the release it is false. The JSON
    // library treats a number and a boolean as unequal, so the two checks do tell the states
    // apart.
    EXPECT_EQ(sim.dump()["bar"]["buttonDown"], 0);
    sim.run("move " + std::to_string(x2) + " " + std::to_string(y) + "\nup " + std::to_string(x2) + " " + std::to_string(y));
    EXPECT_EQ(sim.ctx().kit->find("WIN_LOAD"), nullptr) << "the release over Load runs no command";
    auto d = sim.dump();
    EXPECT_EQ(d["bar"]["buttonDown"], false);
    EXPECT_EQ(d["state"]["menupressed"], true);
    sim.run("wait 200");
    EXPECT_EQ(sim.state()["menupressed"], false) << "released 200 ms after the command";
}

TEST(CommandBar, StartSwitchesTheSlotsToRecordMode) {
    Sim sim{testing_support::SimOptions{}, testing_support::kQuietStart};
    sim.enterEditor();
    sim.run("tap 512 25");
    auto d = sim.dump();
    EXPECT_EQ(d["state"]["placeflag"], false);
    EXPECT_EQ(d["state"]["tick"], 2);
    // Only slot 4 is disabled in record mode; index 3 here is slot 4 because the slots are
    // numbered from 1.
    const bool record[16] = {true, true, true, false, true, true, true, true, true, true, true, true, true, true, true, true};
    for (int n = 0; n < 16; ++n) EXPECT_EQ(d["bar"]["slots"][n]["enabled"], record[n]) << "slot " << n + 1;
    EXPECT_FALSE(d["objects"]["BUT_OK"]["visible"].get<bool>());
    EXPECT_FALSE(d["objects"]["lblBack"]["visible"].get<bool>());
    for (int n = 1; n <= 8; ++n) EXPECT_FALSE(d["objects"]["arrow" + std::to_string(n)]["visible"].get<bool>());
}

TEST(TakePhoto, SavesOnePictureAndSaysSo) {
    Sim sim{testing_support::SimOptions{}, testing_support::kQuietStart};
    sim.enterEditor();
    sim.run("bar 14");
    auto d = sim.dump();
    ASSERT_EQ(d["alerts"].size(), 1u);
    EXPECT_EQ(d["alerts"][0]["title"], "Success");
    EXPECT_EQ(d["alerts"][0]["message"], "Photo Saved to Gallery");
    EXPECT_EQ(d["alerts"][0]["buttons"], nlohmann::json::array({"OK"}));
    ASSERT_EQ(d["photos"].size(), 1u);
    // The dump lists just a file name, so the folder is joined on to prove that the picture really
    // is on disk.
    EXPECT_TRUE(std::filesystem::exists(sim.photos.path() / d["photos"][0].get<std::string>()));
    EXPECT_EQ(d["bar"]["alpha"], 1);
    sim.run("alert 1");
    EXPECT_TRUE(sim.dump()["alerts"].empty());
}

// The OK lies over the rink: its release must not also tap the rink, in place mode (a ball
// would appear there) or in record mode (a shot).
TEST(TakePhoto, TheAlertsOkReachesNothingUnderIt) {
    // The second script first gives red player 1 a ball and then starts recording. Without a
    // carried ball a tap on the rink shoots nothing, and the record case could not fail.
    for (const char* mode : {"", "tap 467 260\ntap 512 25\nwait 300\n"}) {
        Sim sim{testing_support::SimOptions{}, testing_support::kQuietStart};
        sim.enterEditor();
        // The 300 ms outlast the 200 ms during which a command holds taps back; otherwise a tap
        // leaking through the alert could be swallowed and go unnoticed.
        sim.run(std::string(mode) + "bar 14\nwait 300");
        auto before = sim.dump();
        // Two seconds give a wrongly started shot time to change the frames before the two dumps
        // are compared.
        sim.run("alert 1\nwait 2000");
        auto after = sim.dump();
        EXPECT_TRUE(after["alerts"].empty());
        EXPECT_EQ(after["balls"], before["balls"]);
        EXPECT_EQ(after["players"], before["players"]);
        EXPECT_EQ(after["state"]["balltotal"], before["state"]["balltotal"]);
    }
}

TEST(TakePhoto, AFailedSaveIsNotReportedAsSuccessAndTheDiagnosticsSayWhy) {
    testing_support::SimOptions debug;
    // Without debug the console stays empty and there would be no last line to compare.
    debug.debug = true;
    Sim sim{debug, testing_support::kQuietStart};
    sim.enterEditor();
    std::filesystem::remove_all(sim.photos.path());  // nowhere to save
    sim.run("bar 14");
    auto d = sim.dump();
    ASSERT_EQ(d["alerts"].size(), 1u);
    EXPECT_EQ(d["alerts"][0]["title"], "Photo not saved");
    EXPECT_TRUE(d["photos"].empty());
    // The picture goes to a temporary name first, so the message names that file and not the final
    // one. The removed folder makes its creation fail.
    const std::string temp = (sim.photos.path() / ".Korvalo-0001.png.tmp").string();
    EXPECT_EQ(d["console"].back(), "takePhoto: could not create " + temp + ": No such file or directory");
}
