/*
 * Checks how a bar of icon slots reports touches and how its slots can be changed afterwards.
 * Touches go through the stage, and the press and release callbacks write their slot number
 * together with the bar's held state at that moment, so the event strings show both at once. Slots
 * count from 1, and 0 stands for a touch that began on a disabled slot. The slot is settled when
 * the touch begins and survives movement, cancelling and ending elsewhere.
 */
#include "gui/icons.h"
#include "kit_fixture.h"

using namespace gui_test;

namespace {

// The command bar: 16 slots along the bottom, slots 1 and 3 disabled.
struct IconBarTest : KitFixture {
    gui::IconBar* bar = nullptr;
    std::vector<std::string> events;
    void SetUp() override {
        engine::Group& scene = *runtime.stage().scenes().add<engine::Group>();
        std::vector<gui::IconSlot> slots;
        using namespace gui::icons;
        for (int icon : {kRefresh, kFolderOpen, kFloppyDisk, kUsers, kFastBackward, kStepBackward, kPlay, kStop,
                         kStepForward, kScissors, kCog, kQuestionCircle, kCloudDownload, kCamera, kInfoCircle, kPencil})
            slots.push_back({.icon = icon, .enabled = icon != kRefresh && icon != kFloppyDisk});
        bar = kit.iconBar(
            {.name = "BAR1",
             .at = {.group = &scene, .left = 0, .top = 698, .width = 1024, .height = 70},
             .slots = slots,
             .onPress = [this](int n) { events.push_back("press " + std::to_string(n) + " " + held()); },
             .onRelease = [this](int n) { events.push_back("release " + std::to_string(n) + " " + held()); }});
    }
    // Dumping to JSON keeps three states apart: "null" before the first touch, a slot number
    // during one, and "false" after it.
    std::string held() const { return bar->buttonDown().toJson().dump(); }
};

}  // namespace

TEST_F(IconBarTest, ButtonDownIsAbsentThenTheSlotOfTheTouchThenFalse) {
    EXPECT_EQ(held(), "null");
    down(bar->slotPoint(5));
    EXPECT_EQ(held(), "5");
    up(bar->slotPoint(5));
    EXPECT_EQ(held(), "false");
    EXPECT_EQ(events, (std::vector<std::string>{"press 5 5", "release 5 5"}));
}

TEST_F(IconBarTest, TheSlotIsFixedWhenTheTouchBeginsWhereverItEnds) {
    struct Case {
        int begin, end;
        bool cancel;
        std::string release;
    } cases[] = {
        {5, 7, false, "release 5 5"},  // Rewind, not Play
        {1, 2, false, "release 0 0"},  // began on a disabled slot
        {2, 1, false, "release 2 2"},  // ended on a disabled slot
        {9, 9, true, "release 9 9"},   // a cancelled touch releases too
    };
    for (const auto& c : cases) {
        events.clear();
        down(bar->slotPoint(c.begin));
        // The bar starts at 698, so a height of 300 takes the finger off the bar as well as across
        // to another slot.
        move({bar->slotPoint(c.end).x, 300});
        runtime.stage().touch(c.cancel ? engine::Phase::Cancelled : engine::Phase::Ended, bar->slotPoint(c.end).x, 300);
        // A press and a release are expected even when the touch begins on a disabled slot.
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[1], c.release) << c.begin << "->" << c.end;
        EXPECT_EQ(held(), "false");
    }
}

TEST_F(IconBarTest, SlotsChangeIconAndStateAndTheBarItsAlpha) {
    bar->setIcon(16, gui::icons::kPaintBrush);
    bar->setEnabled(1, true);
    EXPECT_EQ(bar->icon(16), gui::icons::kPaintBrush);
    EXPECT_TRUE(bar->enabled(1));
    // Slot 17 is past the last of the 16 and reads as disabled.
    EXPECT_FALSE(bar->enabled(17));
    bar->setAlpha(0);
    EXPECT_DOUBLE_EQ(bar->alpha(), 0);
    // Slot 1 was disabled at first and the bar is now fully transparent, yet the touch reports 1,
    // not 0.
    down(bar->slotPoint(1));
    EXPECT_EQ(held(), "1");
    up(bar->slotPoint(1));
    EXPECT_EQ(bar->describe(), (nlohmann::json{{"name", "BAR1"}, {"kind", "iconbar"}, {"parent", nullptr}}));
}
