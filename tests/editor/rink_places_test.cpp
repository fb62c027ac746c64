// A play means the same places on the rink on every device shape: the start layout, and a
// play recorded on one shape, saved and loaded on another. Places are read as fractions of
// the rink picture the driver shows (court2), so they are compared across screens.
#include <gtest/gtest.h>

#include <string>

#include "support/quiet_start.h"
#include "support/rink_shapes.h"
#include "support/sim_fixture.h"

using namespace testing_support;

namespace {

// Every player that a frame puts on the rink, at the same rink place in both.
void expectSamePlaces(const nlohmann::json& framesA, const RinkRect& rinkA, const nlohmann::json& framesB,
                      const RinkRect& rinkB) {
    ASSERT_EQ(framesA.size(), framesB.size());
    for (size_t f = 0; f < framesA.size(); ++f)
        for (int k = 1; k <= 22; ++k) {
            const auto &a = framesA[f], &b = framesB[f];
            size_t x = size_t(5 * (k - 1) + 1);
            if (a[x + 3] != true || a[x] == 0) continue;
            SCOPED_TRACE(testing::Message() << "frame " << f + 1 << " player " << k);
            expectNear(rinkA.placeOf(a[x], a[x + 1]), rinkB.placeOf(b[x], b[x + 1]));
        }
}

}  // namespace

// The start layout, and the red team nudged right and up with the header's arrows.
TEST(RinkPlaces, TheStartLayoutAndItsNudgesStandAtTheSameRinkPlacesOnEveryShape) {
    const std::string nudges = "tap 174 24\ntap 174 24\ntap 24 24\n";
    Sim reference(SimOptions::pixels(768, 1024), kQuietStart);
    reference.enterEditor();
    const nlohmann::json expected = reference.dump();
    reference.run(nudges);
    const nlohmann::json expectedNudged = reference.dump();
    const RinkRect expectedRink = RinkRect::of(expected);
    auto expectSameTeam = [&](const nlohmann::json& want, const nlohmann::json& shown, const RinkRect& rink) {
        for (int k = 1; k <= 22; ++k) {
            const auto &a = want["team"][k - 1], &b = shown["team"][k - 1];
            ASSERT_EQ(a["visible"], b["visible"]) << "player " << k;
            if (a["visible"] == true) expectNear(expectedRink.placeOf(a["x"], a["y"]), rink.placeOf(b["x"], b["y"]));
        }
    };
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        Sim sim(SimOptions::pixels(shape.w, shape.h), kQuietStart);
        sim.enterEditor();
        const nlohmann::json shown = sim.dump();
        const RinkRect rink = RinkRect::of(shown);
        expectSameTeam(expected, shown, rink);
        const auto& ball = shown["balls"][0];
        expectNear(expectedRink.placeOf(expected["balls"][0]["x"], expected["balls"][0]["y"]), rink.placeOf(ball["x"], ball["y"]));
        sim.run(nudges);
        const nlohmann::json nudged = sim.dump();
        expectSameTeam(expectedNudged, nudged, rink);
        // The nudge itself is the same length of rink, not of screen.
        auto moved = [](const RinkRect& r, const nlohmann::json& from, const nlohmann::json& to) {
            Place a = r.placeOf(from["team"][0]["x"], from["team"][0]["y"]), b = r.placeOf(to["team"][0]["x"], to["team"][0]["y"]);
            return Place{b.u - a.u, b.v - a.v};
        };
        Place want = moved(expectedRink, expected, expectedNudged), got = moved(rink, shown, nudged);
        EXPECT_NEAR(got.u, want.u, 1e-9);
        EXPECT_NEAR(got.v, want.v, 1e-9);
    }
    EXPECT_EQ(expectedNudged["team"][0]["x"], 477);
    EXPECT_EQ(expectedNudged["team"][0]["y"], 255);
}

// Each shape's play loaded on the next shape of the table (the last one's on the first), and
// a 16:9 play on a 4:3 screen: every frame holds the same rink places, and the editor shows
// frame 1 there.
TEST(RinkPlaces, APlayMadeOnOneShapeLoadsAtTheSameRinkPlacesOnAnother) {
    std::vector<std::pair<Shape, Shape>> pairs;
    for (size_t i = 0; i < std::size(kShapes); ++i) pairs.push_back({kShapes[i], kShapes[(i + 1) % std::size(kShapes)]});
    pairs.push_back({kShapes[4], kShapes[0]});
    for (const auto& [made, loaded] : pairs) {
        SCOPED_TRACE(std::string(made.name) + " loaded on " + loaded.name);
        Sim maker(SimOptions::pixels(made.w, made.h), kQuietStart);
        maker.enterEditor();
        const RinkRect makerRink = RinkRect::of(maker.dump());
        maker.run(recordAndSaveShapes(makerRink, maker.dump()["screen"]["screenWidth"]));
        const nlohmann::json recorded = maker.dump();
        ASSERT_GT(recorded["players"].size(), 40u) << "the recording made a play";
        const std::string file = maker.file(kShapesFile);
        ASSERT_FALSE(file.empty()) << "saved";
        if (made.w == 768 && made.h == 1024) {
            // A 4:3 screen writes its places exactly as it holds them.
            nlohmann::json written = nlohmann::json::parse(file)["players"], held = nlohmann::json::array();
            for (const auto& frame : recorded["players"])
                for (size_t n = 0; n < 210; ++n) held.push_back(n < frame.size() && !frame[n].is_null() ? frame[n] : nlohmann::json(0));
            EXPECT_EQ(written, held);
        }

        Sim viewer(SimOptions::pixels(loaded.w, loaded.h), {kQuietStart[0], {kShapesFile, file}});
        viewer.enterEditor();
        viewer.run(kLoadShapes);
        const nlohmann::json shown = viewer.dump();
        const RinkRect rink = RinkRect::of(shown);
        expectSamePlaces(recorded["players"], makerRink, shown["players"], rink);
        const auto& first = recorded["players"][0];
        for (int k = 1; k <= 22; ++k) {
            size_t x = size_t(5 * (k - 1) + 1);
            if (first[x + 3] != true || first[x] == 0) continue;
            SCOPED_TRACE(testing::Message() << "shown player " << k);
            const auto& p = shown["team"][k - 1];
            EXPECT_EQ(p["visible"], true);
            expectNear(makerRink.placeOf(first[x], first[x + 1]), rink.placeOf(p["x"], p["y"]));
        }
    }
}
