/*
 * Checks what the spawn functions put on the rink and what Start then writes of it into frame 1.
 * build() makes players, balls and pylons from the lineup settings and the screen shape, so a test
 * changes those first and builds afterwards. The model objects hold places and visibility, while
 * the sprites in the editor's view hold draw order and sheet frames; the tests that read the scene
 * sync it first. The last test repeats the spawning steps on a play that is already built.
 */
#include <algorithm>

#include "editor/editor.h"
#include "editor/spawn.h"
#include "model/looks.h"
#include "support/model_fixture.h"

using namespace model;
using namespace editor;
using model_testing::ModelFixture;

namespace {

struct EntitiesTest : ModelFixture {};

// Position of an object among the scene's children, bottom first.
int drawIndex(const engine::DisplayObject* o) {
    // Only siblings can be compared this way: the index counts within the object's own parent, and
    // a higher one is drawn later, on top.
    const auto& kids = o->parent()->children();
    auto it = std::find_if(kids.begin(), kids.end(), [o](const engine::ObjectPtr& c) { return c.get() == o; });
    return int(it - kids.begin());
}

}  // namespace

// On a 4:3 screen red 1 and blue 1 start at their places shifted by (-40, 60); on every other
// shape at the same places of the rink (its width, and its height from its top).
TEST_F(EntitiesTest, StartPlacesStandWhereTheFourThreeScreenPutsThemOnTheRink) {
    struct Case {
        int pw, ph;
        // The flag adds the (-40, 60) shift to red only: 507 - 40 = 467 and 200 + 60 = 260. Blue's
        // expected place is the same either way.
        bool offense;
        double red1x, red1y, blue1x, blue1y;  // on the 4:3 screen
    } cases[] = {
        {768, 1024, true, 467, 260, 654, 461},    // 4:3
        {1080, 1920, true, 467, 260, 654, 461},   // 16:9
        {1080, 2340, true, 467, 260, 654, 461},   // 19.5:9
        {640, 960, true, 467, 260, 654, 461},     // ratio 1.5 exactly
        {1024, 768, true, 467, 260, 654, 461},    // held upright: taller than wide
        {768, 1024, false, 507, 200, 654, 461},   // red stays at its place
        {1080, 1920, false, 507, 200, 654, 461},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pw << "x" << c.ph << " offense " << c.offense);
        // The lists are emptied so that player(1) and player(12) are the ones built for this
        // shape.
        ctx.play.players.clear();
        ctx.play.balls.clear();
        ctx.settings.lineup.redToFormation = c.offense;
        build(c.pw, c.ph);
        double w = ctx.screen.width(), h = ctx.screen.height();
        // The height grows with width but levels off: 1024 gives 493, and 1280 gives 493 * (2 -
        // 0.8) = 591.6. Narrower screens scale their own height by the width instead.
        double rinkHeight = w > 1024 ? 493 * (2 - 1024 / w) : w < 1024 ? h * w / 1024 : 493;
        double top = (h - rinkHeight) / 2;
        // 137.5 is the rink's top on the 4:3 screen, (768 - 493) / 2. On a 1280 x 768 screen the
        // top is 88.2, so y 260 becomes 88.2 + 122.5 * 1.2 = 235.2 and x 467 becomes 583.75.
        auto onScreen = [&](double x, double y) { return std::pair{x * w / 1024, top + (y - 137.5) * rinkHeight / 493}; };
        auto [rx, ry] = onScreen(c.red1x, c.red1y);
        auto [bx, by] = onScreen(c.blue1x, c.blue1y);
        EXPECT_NEAR(player(1).x, rx, 1e-9);
        EXPECT_NEAR(player(1).y, ry, 1e-9);
        EXPECT_NEAR(player(12).x, bx, 1e-9);
        EXPECT_NEAR(player(12).y, by, 1e-9);
    }
    ctx.play.players.clear();
    ctx.play.balls.clear();
    // The last case left the flag false, which would put red 1 at (507, 200).
    ctx.settings.lineup.redToFormation = true;
    build();
    EXPECT_EQ(player(1).x, 467) << "on 4:3 exactly the shifted place";
    EXPECT_EQ(player(1).y, 260);
}

TEST_F(EntitiesTest, PlayersWithoutAPlaceStayHiddenAtTheOrigin) {
    // All 22 players are made whatever the counts are; the counts decide only who gets a place and
    // shows.
    ctx.settings.lineup.redPlayers = 3;
    ctx.settings.lineup.bluePlayers = 0;
    build();
    ASSERT_EQ(ctx.play.players.size(), 22u);
    for (int k = 1; k <= 22; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(player(k).index, k);
        bool placed = k <= 3;
        EXPECT_EQ(player(k).visible, placed);
        if (!placed) {
            EXPECT_EQ(player(k).x, 0);
            EXPECT_EQ(player(k).y, 0);
            EXPECT_EQ(player(k).look, k <= 11 ? kRedPlain : kBluePlain);
        }
    }
    EXPECT_EQ(player(2).x, 414 - 40);
    EXPECT_EQ(player(2).y, 249 + 60);
    EXPECT_EQ(player(3).look, 7);

    startRecording(ctx.editor);
    // Hidden players keep their slots too, so the frame has its full size and slot positions do
    // not depend on the lineup.
    ASSERT_EQ(frame(1).size(), kFrameSlots);
    for (int k = 4; k <= 22; ++k) EXPECT_FALSE(frame(1).get(playerBase(k) + player_slot::visible).isTrue()) << k;
    EXPECT_TRUE(frame(1).get(playerBase(3) + player_slot::visible).isTrue());
}

TEST_F(EntitiesTest, CountsAboveSixFillOnlyTheSixPlaces) {
    // Red has eleven players but six start places, so players 7 to 11 stay hidden even though nine
    // were asked for.
    ctx.settings.lineup.redPlayers = 9;
    build();
    for (int k = 1; k <= 6; ++k) EXPECT_TRUE(player(k).visible) << k;
    for (int k = 7; k <= 11; ++k) EXPECT_FALSE(player(k).visible) << k;
}

TEST_F(EntitiesTest, BallsLieAbovePlayersAbovePylons) {
    ctx.play.pylonsShown = 2;
    build();
    const view::PlaySprites& sprites = ctx.editor.view.sprites;
    // The children's order is read below, so the scene must be up to date with the model first.
    rt.stage().syncScene();
    int topPylon = 0, lowestPlayer = 1 << 30, topPlayer = 0, lowestBall = 1 << 30;
    for (int j = 1; j <= 10; ++j) topPylon = std::max(topPylon, drawIndex(sprites.pylon(j)));
    for (int k = 1; k <= 22; ++k) {
        lowestPlayer = std::min(lowestPlayer, drawIndex(sprites.player(k)));
        topPlayer = std::max(topPlayer, drawIndex(sprites.player(k)));
    }
    for (int b = 1; b <= 10; ++b) lowestBall = std::min(lowestBall, drawIndex(sprites.ball(b)));
    // Comparing the topmost of one kind with the lowest of the next proves that the layers do not
    // mix at all.
    EXPECT_LT(topPylon, lowestPlayer);
    EXPECT_LT(topPlayer, lowestBall);

    ASSERT_EQ(ctx.play.balls.size(), 10u);
    EXPECT_EQ(ball(3).x, 150);
    EXPECT_EQ(ball(3).y, 768 / 2.0 + 100);
    EXPECT_FALSE(ball(3).visible);
    EXPECT_EQ(sprites.ball(3)->sheetFrame(), kBallFrame);
    EXPECT_EQ(sprites.pylon(1)->sheetFrame(), kPylonFrame);
    EXPECT_EQ(sprites.player(1)->sheet().file, "player_tiles.png");
}

TEST_F(EntitiesTest, PlayersWindowRebuildsTenPylonsAndStartRecordsTheShownOnes) {
    build();
    // Set after build(), so only the rebuild below can bring the three pylons into view.
    ctx.play.pylonsShown = 3;
    resetPlayers(ctx.editor);
    addPlayers(ctx.editor);
    addPylons(ctx.editor);
    repositionPlayers(ctx.editor);

    ASSERT_EQ(ctx.play.pylons.size(), 10u);
    rt.stage().syncScene();
    int pylonsInScene = 0;
    // Pylons are told apart by their sheet frame, and one left over from the first build would
    // push the count above ten. The cast needs every child of this parent to be a sprite.
    for (const auto& c : ctx.editor.view.sprites.pylon(1)->parent()->children())
        pylonsInScene += static_cast<const engine::Sprite&>(*c).sheetFrame() == kPylonFrame;
    EXPECT_EQ(pylonsInScene, 10);
    const double xs[] = {125, 200, 275};
    for (int j = 1; j <= 10; ++j) {
        const Pylon& p = ctx.play.pylons[j - 1];
        EXPECT_EQ(p.index, j);
        EXPECT_EQ(p.visible, j <= 3) << j;
        if (j <= 3) {
            EXPECT_EQ(p.x, xs[j - 1]);
        }
        // Hidden pylons get the common height as well; their x is left unchecked.
        EXPECT_EQ(p.y, 768 / 3.0);
    }
    EXPECT_EQ(ctx.play.players.size(), 22u);
    EXPECT_EQ(player(1).x, 467);

    startRecording(ctx.editor);
    // Start takes over visibility as it stands, so pylons 4 to 10 must not be marked visible in
    // the frame.
    for (int j = 1; j <= 10; ++j)
        EXPECT_EQ(frame(1).get(pylonBase(j) + pylon_slot::visible).isTrue(), j <= 3) << j;
    EXPECT_EQ(frame(1).get(pylonBase(2) + pylon_slot::x).num(), 200);
}
