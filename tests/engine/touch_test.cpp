/*
 * Checks how the stage hands touches, taps and keys to listeners. A touch goes from the topmost
 * object under the point downwards until a listener returns true, and each phase is hit-tested
 * anew unless an object has taken the focus. A tap is worked out from the Began and Ended points
 * and then runs down a chain of its own. The fixture's boxes write what reaches them into one
 * shared log, so the tests compare both who was called and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/stage.h"

using namespace engine;

namespace {

// Two overlapping boxes on the scene layer, "low" below "high", that log what reaches them.
struct TouchFixture : ::testing::Test {
    Stage stage;
    std::vector<std::string> log;
    // Both boxes belong to the scene layer; these are plain pointers and are good only while the
    // boxes live there.
    Rect* low = nullptr;
    Rect* high = nullptr;

    void SetUp() override {
        low = stage.scenes().add<Rect>(100, 100);
        high = stage.scenes().add<Rect>(100, 100);
        // Same place and size, so a touch at (50, 50) lies on both and only the stacking order
        // decides who is asked first.
        low->x = low->y = high->x = high->y = 50;
    }
    // Setting a listener replaces the earlier one, which lets a test call this again on the same
    // box. The value of consume is what the listener returns: true ends the chain, false lets the
    // event through.
    void listen(Rect* r, const std::string& who, bool consume) {
        r->setTouchListener([this, who, consume](const TouchEvent& e) {
            // Indexed by the phase's integer value, so the names must stay in the order of the
            // Phase enumerators.
            static const char* names[] = {"began", "moved", "ended", "cancelled"};
            log.push_back(who + ":" + names[int(e.phase)]);
            return consume;
        });
    }
    void listenTap(Rect* r, const std::string& who, bool consume) {
        r->setTapListener([this, who, consume](const TapEvent&) {
            log.push_back(who + ":tap");
            return consume;
        });
    }
};

}  // namespace

TEST_F(TouchFixture, ConsumeStopsAndLetThroughContinues) {
    struct Case {
        bool highConsumes;
        std::vector<std::string> expected;
    } cases[] = {
        {true, {"high:began"}},
        {false, {"high:began", "low:began"}},
    };
    for (const auto& c : cases) {
        log.clear();
        listen(high, "high", c.highConsumes);
        listen(low, "low", true);
        stage.touch(Phase::Began, 50, 50);
        EXPECT_EQ(log, c.expected) << "highConsumes=" << c.highConsumes;
        // Ends the touch so that the next case starts afresh; what this logs is dropped by the
        // clear at the top of the loop.
        stage.touch(Phase::Cancelled, 50, 50);
    }
}

TEST_F(TouchFixture, InvisibleObjectsAndObjectsWithoutListenersNeverStopATouch) {
    listen(low, "low", true);
    // Added last, so it lies above both boxes and is met first.
    Rect* cover = stage.scenes().add<Rect>(200, 200);  // no listener
    cover->x = cover->y = 50;
    listen(high, "high", true);
    high->visible = false;
    stage.touch(Phase::Began, 50, 50);
    EXPECT_EQ(log, std::vector<std::string>{"low:began"});
}

TEST_F(TouchFixture, ChildrenOfAnInvisibleGroupAreNotHit) {
    Group* g = stage.scenes().add<Group>();
    Rect* inner = g->add<Rect>(100, 100);
    inner->x = inner->y = 50;
    listen(inner, "inner", true);
    listen(low, "low", true);
    // The inner box stays visible itself; hiding its group is enough to let the touch fall through
    // to low.
    g->visible = false;
    stage.touch(Phase::Began, 50, 50);
    EXPECT_EQ(log, std::vector<std::string>{"low:began"});
}

// Without focus, no object owns a touch. High consumed Began, but Moved and Ended at (300, 300) go
// to the box under that point, and high hears nothing more.
TEST_F(TouchFixture, MovedPhaseReachesAnObjectThatNeverSawBegan) {
    Rect* other = stage.scenes().add<Rect>(50, 50);
    other->x = other->y = 300;
    listen(other, "other", true);
    listen(high, "high", true);
    stage.touch(Phase::Began, 50, 50);
    stage.touch(Phase::Moved, 300, 300);
    stage.touch(Phase::Ended, 300, 300);
    EXPECT_EQ(log, (std::vector<std::string>{"high:began", "other:moved", "other:ended"}));
}

TEST_F(TouchFixture, FocusSendsEveryLaterPhaseToTheFocusedObjectOnly) {
    Rect* other = stage.scenes().add<Rect>(50, 50);
    other->x = other->y = 300;
    listen(other, "other", true);
    high->setTouchListener([this](const TouchEvent& e) {
        log.push_back(e.phase == Phase::Began ? "high:began" : "high:later");
        // Focus is tied to the touch's id. It takes hold from the next phase on: the Began under
        // way still goes down to low, because this listener returns false.
        if (e.phase == Phase::Began) stage.setFocus(high, e.id);
        return false;  // even let-through phases stay with the focused object
    });
    listen(low, "low", true);
    stage.touch(Phase::Began, 50, 50);
    // This point is over the other box, which stays out of the log because the focus overrides the
    // hit test.
    stage.touch(Phase::Moved, 300, 300);
    stage.touch(Phase::Ended, 300, 300);
    EXPECT_EQ(log, (std::vector<std::string>{"high:began", "low:began", "high:later", "high:later"}));
    EXPECT_EQ(stage.focus(), nullptr);  // the touch is over
}

TEST_F(TouchFixture, ReleasedFocusReturnsToHitTesting) {
    high->setTouchListener([this](const TouchEvent& e) {
        log.push_back("high");
        if (e.phase == Phase::Began) stage.setFocus(high, e.id);
        // The Moved being delivered has already reached high, so the release shows only with the
        // second Moved, which goes to the box under the point.
        if (e.phase == Phase::Moved) stage.releaseFocus(e.id);
        return true;
    });
    Rect* other = stage.scenes().add<Rect>(50, 50);
    other->x = other->y = 300;
    listen(other, "other", true);
    stage.touch(Phase::Began, 50, 50);
    stage.touch(Phase::Moved, 300, 300);
    stage.touch(Phase::Moved, 300, 300);
    EXPECT_EQ(log, (std::vector<std::string>{"high", "high", "other:moved"}));
}

// The limit of 10 is inclusive and taken per axis, not as a distance: (60, 60) is 10 off on both
// axes and still taps, while (61, 50) is 11 off on one and does not. The tap comes after Ended.
TEST_F(TouchFixture, TapFollowsEndedWithinTenUnitsOnBothAxes) {
    struct Case {
        double endX, endY;
        bool tap;
    } cases[] = {{50, 50, true}, {60, 60, true}, {40, 40, true}, {61, 50, false}, {50, 39, false}};
    for (const auto& c : cases) {
        log.clear();
        listen(high, "high", true);
        listenTap(high, "high", true);
        stage.touch(Phase::Began, 50, 50);
        stage.touch(Phase::Ended, c.endX, c.endY);
        std::vector<std::string> expected{"high:began", "high:ended"};
        if (c.tap) expected.push_back("high:tap");
        EXPECT_EQ(log, expected) << c.endX << "," << c.endY;
    }
}

TEST_F(TouchFixture, CancelledTouchGivesNoTap) {
    // High has no touch listener here, so an entry in the log could only be a tap.
    listenTap(high, "high", true);
    stage.touch(Phase::Began, 50, 50);
    stage.touch(Phase::Cancelled, 50, 50);
    EXPECT_TRUE(log.empty());
}

// High consumes Began and Ended but has no tap listener, so the tap passes it by and reaches low.
TEST_F(TouchFixture, TapIsItsOwnChainConsumingTheTouchDoesNotConsumeTheTap) {
    listen(high, "high", true);  // consumes every touch phase
    listenTap(low, "low", true);
    stage.touch(Phase::Began, 50, 50);
    stage.touch(Phase::Ended, 50, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"high:began", "high:ended", "low:tap"}));
}

TEST_F(TouchFixture, TapLetThroughReachesTheObjectBelow) {
    listenTap(high, "high", false);
    listenTap(low, "low", true);
    stage.touch(Phase::Began, 50, 50);
    stage.touch(Phase::Ended, 50, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"high:tap", "low:tap"}));
}

TEST_F(TouchFixture, OverlayIsAboveEveryScene) {
    Rect* modal = stage.overlay().add<Rect>(1000, 1000);
    modal->x = modal->y = 50;
    listen(modal, "modal", true);
    // High would consume the touch too, so the single entry shows that the overlay was asked
    // first.
    listen(high, "high", true);
    stage.touch(Phase::Began, 50, 50);
    EXPECT_EQ(log, std::vector<std::string>{"modal:began"});
}

TEST_F(TouchFixture, RemovedObjectLosesItsListeners) {
    listen(high, "high", true);
    listen(low, "low", true);
    // Holds the box alive past its removal, so that it can still be asked about its listener.
    ObjectPtr keep = high->shared_from_this();
    high->removeSelf();
    EXPECT_FALSE(keep->hasTouchListener());
    stage.touch(Phase::Began, 50, 50);
    EXPECT_EQ(log, std::vector<std::string>{"low:began"});
}

TEST_F(TouchFixture, GroupOffsetsAndRotationAreHitTested) {
    Group* g = stage.scenes().add<Group>();
    g->x = 500;
    Rect* bar = g->add<Rect>(100, 10);  // at content (500, 0), long along x
    listen(bar, "bar", true);
    stage.touch(Phase::Began, 540, 0);
    stage.touch(Phase::Cancelled, 540, 0);
    bar->rotation = 90;  // now long along y
    // Turned by 90 degrees, the bar reaches only about 5 to either side of x = 500, so this touch
    // and its cancel miss and log nothing. The last touch, 40 along y, hits.
    stage.touch(Phase::Began, 540, 0);
    stage.touch(Phase::Cancelled, 540, 0);
    stage.touch(Phase::Began, 500, 40);
    EXPECT_EQ(log, (std::vector<std::string>{"bar:began", "bar:cancelled", "bar:began"}));
}

TEST(Keys, NewestListenerFirstUntilHandled) {
    Stage stage;
    std::vector<int> order;
    stage.addKeyListener([&](const KeyEvent&) { order.push_back(1); return true; });
    // The returned handle is what removes this listener later. It returns false, so the key goes
    // on to the older one, whose true becomes the result of key().
    auto second = stage.addKeyListener([&](const KeyEvent&) { order.push_back(2); return false; });
    EXPECT_TRUE(stage.key({"back", "down", ""}));
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
    stage.removeKeyListener(second);
    order.clear();
    EXPECT_TRUE(stage.key({"back", "down", ""}));
    EXPECT_EQ(order, std::vector<int>{1});
}
