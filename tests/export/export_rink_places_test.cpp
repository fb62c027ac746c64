// The export draws a play made on any device shape at the rink places the coach saw: each
// player is found in the exported picture of frame 1 as what changes when he alone is shown,
// against the rink picture where a 4:3 screen shows it (the export's content area is one).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "support/export_fixture.h"
#include "support/rink_shapes.h"

using namespace testing_support;

namespace {

bool differs(const unsigned char* a, const unsigned char* b) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(a[c]) - int(b[c])) > 24) return true;
    return false;
}

// The centre of what differs between two pictures of one size.
std::optional<std::pair<double, double>> centreOfChange(const Rgb& a, const Rgb& b) {
    int left = a.width, right = -1, top = a.height, bottom = -1;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (differs(a.at(x, y), b.at(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return std::nullopt;
    return std::pair{(left + right + 1) / 2.0, (top + bottom + 1) / 2.0};
}

// The play with frame 1 showing only player `shown` (0: nobody), no balls and no pylons.
std::string onlyPlayer(const nlohmann::json& doc, int shown) {
    nlohmann::json changed = doc;
    auto& v = changed["players"];
    for (int k = 1; k <= 22; ++k)
        if (k != shown) v[size_t(5 * (k - 1) + 4)] = false;
    for (int b = 1; b <= 10; ++b) v[size_t(110 + 5 * (b - 1) + 3)] = false;
    for (int j = 1; j <= 10; ++j) v[size_t(160 + 5 * (j - 1) + 2)] = false;
    return changed.dump();
}

Rgb exportFirstFrame(const TempDir& dir, const std::string& text, const std::string& name) {
    std::string play = (dir.path() / (name + ".json")).string(), png = (dir.path() / (name + ".png")).string();
    std::ofstream(play) << text;
    EXPECT_EQ(exportPlay(shellQuoted(play) + " -o " + shellQuoted(png) + " --frames 1-1 --no-lines").status, 0) << name;
    return readPng(png);
}

}  // namespace

TEST(ExportRinkPlaces, APlayMadeOnAnyShapeShowsEachPlayerAtHisRinkPlace) {
    Sim fourThree(SimOptions::pixels(768, 1024), kQuietStart);
    fourThree.enterEditor();
    const RinkRect rink = RinkRect::of(fourThree.dump());
    for (const Shape& shape : {kShapes[4], kShapes[5], kShapes[6]}) {
        SCOPED_TRACE(shape.name);
        Sim maker(SimOptions::pixels(shape.w, shape.h), kQuietStart);
        maker.enterEditor();
        const RinkRect makerRink = RinkRect::of(maker.dump());
        maker.run(recordAndSaveShapes(makerRink, maker.dump()["screen"]["screenWidth"]));
        const nlohmann::json first = maker.dump()["players"][0];
        const nlohmann::json doc = nlohmann::json::parse(maker.file(kShapesFile));

        TempDir dir;
        const Rgb nobody = exportFirstFrame(dir, onlyPlayer(doc, 0), "nobody");
        ASSERT_EQ(nobody.width, 1024) << "a pixel a content unit";
        int found = 0;
        for (int k = 1; k <= 22; ++k) {
            size_t x = size_t(5 * (k - 1) + 1);
            if (first[x + 3] != true || first[x] == 0) continue;
            SCOPED_TRACE(testing::Message() << "player " << k);
            auto centre = centreOfChange(nobody, exportFirstFrame(dir, onlyPlayer(doc, k), "player" + std::to_string(k)));
            ASSERT_TRUE(centre) << "drawn";
            expectNear(makerRink.placeOf(first[x], first[x + 1]), rink.placeOf(centre->first, centre->second));
            ++found;
        }
        EXPECT_EQ(found, 12);
    }
}

// The in-app export of a play on a 16:9 screen draws what korvalo-export draws from its file.
TEST(ExportRinkPlaces, TheInAppExportOnAWideScreenIsTheFilesExport) {
    Sim maker(SimOptions::pixels(844, 1500), kQuietStart);
    maker.enterEditor();
    maker.run(recordAndSaveShapes(RinkRect::of(maker.dump()), maker.dump()["screen"]["screenWidth"]));
    maker.run("export gif");
    const auto videos = maker.dump()["videos"];
    ASSERT_EQ(videos.size(), 1u);
    TempDir dir;
    const std::string fromFile = (dir.path() / "file.gif").string();
    ASSERT_EQ(exportPlay(shellQuoted((maker.docs.path() / kShapesFile).string()) + " -o " + shellQuoted(fromFile)).status, 0);
    const std::string inApp = (dir.path() / "app.png").string(), exported = (dir.path() / "file.png").string();
    ASSERT_TRUE(decodeFrame((maker.videos.path() / videos[0].get<std::string>()).string(), 0, inApp));
    ASSERT_TRUE(decodeFrame(fromFile, 0, exported));
    const Rgb a = readPng(inApp), b = readPng(exported);
    EXPECT_GT(psnr(a, b, 0, a.height), 40);
}
