/*
 * Checks what the app settles at start-up, before any editing: content size and scale, the system
 * bar mode, the change from splash to editor, and the console lines. Most tests build a Sim,
 * optionally feed it script lines with run, and compare values from dump. One test calls the
 * engine's size functions directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/startup.h"
#include "services/screen_metrics.h"
#include "support/sim_fixture.h"

using testing_support::Sim;
using testing_support::SimOptions;

// Pixel sizes go in as portrait and come out as landscape content. 800x1280 has ratio 1.6, so 1024
// wide gives 640 high; 480x800 keeps 640 high, and 640 * 800 / 480 = 1066.7 rounds up to 1067.
TEST(ContentArea, ScreenSizeTabletRuleAndScale) {
    struct Case {
        int pw, ph;
        int width, height;
        bool tablet;
        double scale;
    } cases[] = {
        {768, 1024, 1024, 768, true, 1.25},
        {1536, 2048, 1024, 768, true, 1.25},
        {640, 960, 960, 683, false, 1.5},
        {800, 1280, 1024, 640, true, 1.25},
        {1080, 1920, int(std::ceil(640.0 * 16 / 9)), 640, true, 1.25},
        {480, 800, 1067, 640, false, 1.5},
    };
    for (auto c : cases) {
        Sim sim(SimOptions::pixels(c.pw, c.ph));
        auto s = sim.dump()["screen"];
        std::string label = std::to_string(c.pw) + "x" + std::to_string(c.ph);
        EXPECT_EQ(s["screenWidth"], c.width) << label;
        EXPECT_EQ(s["screenHeight"], c.height) << label;
        EXPECT_EQ(s["xCoord50"], c.width / 2.0) << label;
        EXPECT_EQ(s["yCoord50"], c.height / 2.0) << label;
        // A screen that is no tablet reports null here, not false, so a plain comparison with
        // false would fail.
        if (c.tablet)
            EXPECT_EQ(s["isTablet"], true) << label;
        else
            EXPECT_TRUE(s["isTablet"].is_null()) << label;
        EXPECT_EQ(s["GUIScale"], c.scale) << label;
        EXPECT_EQ(s["theme"], "theme_1");
        EXPECT_EQ(s["statusBarHidden"], true);
        EXPECT_EQ(s["idleTimerDisabled"], true);
    }
}

// Content and physical size share the width of 960 but not the height: 683 against 960 / 1.5 =
// 640.
TEST(ContentArea, LetterboxedPortraitAxesForRatioOnePointFive) {
    engine::ContentArea a = engine::contentAreaFor(640, 960);
    EXPECT_EQ(a.portraitWidth, 683);
    EXPECT_EQ(a.portraitHeight, 960);
    engine::PhysicalSize p = engine::physicalScreenSize(a);
    EXPECT_EQ(p.width, 960);
    EXPECT_EQ(p.height, 640);
}

// Versions must compare as numbers: as text, "10" would sort before "4.4".
TEST(SystemBars, AndroidVersionDecidesTheMode) {
    struct Case {
        const char* platform;
        const char* version;
        const char* expected;  // nullptr: unchanged
    } cases[] = {
        {"Android", "4.4.2", "immersive"}, {"Android", "4.3", "lowProfile"}, {"Android", "10", "immersive"},
        {"Android", "5.0", "immersive"},   {"Android", "x.y", "lowProfile"}, {"Android", "", "lowProfile"},
        {"iPhone OS", "10", nullptr},      {"Linux", "4.4", nullptr},
    };
    for (auto c : cases) {
        Sim sim(SimOptions::on(c.platform, c.version));
        auto bars = sim.dump()["screen"]["systemBars"];
        if (c.expected)
            EXPECT_EQ(bars, c.expected) << c.platform << " " << c.version;
        else
            EXPECT_TRUE(bars.is_null()) << c.platform << " " << c.version;
    }
}

TEST(Splash, ShowsUntil2000MsThenTheEditor) {
    Sim sim;
    EXPECT_EQ(sim.dump()["scene"], "splash");
    sim.run("wait 1990");
    EXPECT_EQ(sim.dump()["scene"], "splash");
    sim.run("wait 20");
    EXPECT_EQ(sim.dump()["scene"], "korvalo");
}

TEST(Splash, TapEntersTheEditorAtOnceAndTheTimerThenDoesNothing) {
    Sim sim;
    sim.run("wait 100\ntap 512 384");
    auto d = sim.dump();
    EXPECT_EQ(d["scene"], "korvalo");
    EXPECT_EQ(d["time"], 100);
    // Runs on to 3100 ms, past the 2000 ms at which the splash would have ended by itself.
    sim.run("wait 3000");
    EXPECT_EQ(sim.dump()["scene"], "korvalo");
}

TEST(Diagnostics, SilentUnlessDebug) {
    Sim quiet;
    EXPECT_TRUE(quiet.dump()["console"].empty());
    EXPECT_EQ(quiet.dump()["screen"]["isDebug"], false);
    SimOptions debug;
    debug.debug = true;
    Sim loud(debug);
    auto console = loud.dump()["console"];
    ASSERT_EQ(console.size(), 2u);
    EXPECT_EQ(console[0], "Content size: 1024 x 768");
}
