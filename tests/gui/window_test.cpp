/*
 * Checks windows and the widgets they own: size and position, fading in, closing, who receives a
 * touch, and what goes when a window is destroyed. The fixture puts a scene object beneath the
 * windows whose listeners write to the log, so an empty log means nothing got through. Widgets are
 * attached to a window by its name, which also decides their lifetime and their automatic names.
 */
#include "kit_fixture.h"

using namespace gui_test;

namespace {

// A scene object under the whole screen that records what reaches it.
struct WindowTest : KitFixture {
    engine::Rect* scene = nullptr;
    void SetUp() override {
        scene = runtime.stage().scenes().add<engine::Rect>(4000, 4000);
        // Returning true marks the touch as handled.
        scene->setTouchListener([this](const engine::TouchEvent&) {
            log.push_back("scene touch");
            return true;
        });
        scene->setTapListener([this](const engine::TapEvent&) {
            log.push_back("scene tap");
            return true;
        });
    }
};

}  // namespace

TEST_F(WindowTest, ModalWindowDimsAndTakesEveryTouchUntilItIsDestroyed) {
    openWindow();
    // One point in the middle and two near opposite corners of the screen, so touches beside the
    // window are blocked as well as those on it.
    for (gui::Point p : {gui::Point{5, 5}, gui::Point{512, 384}, gui::Point{1019, 763}}) tap(p);
    EXPECT_TRUE(log.empty());
    kit.destroy("WIN_TEST");
    tap({5, 5});
    // One tap arrives as two touch events, for finger down and finger up, followed by the tap
    // event.
    EXPECT_EQ(log, (std::vector<std::string>{"scene touch", "scene touch", "scene tap"}));
}

TEST_F(WindowTest, WidthInUnitsOrShareHeightShareOrFittedAndCentred) {
    // A share is a fraction of the 1024 x 768 screen; a width in units is taken as it is, without
    // the GUIScale of 1.25. A width of 600 puts the left edge at (1024 - 600) / 2 = 212.
    struct Case {
        gui::Extent width, height;
        double expectWidth, expectHeight;
    } cases[] = {
        {gui::Extent::units(600), gui::Extent::share(0.9), 600, 0.9 * 768},
        {gui::Extent::share(0.4), gui::Extent::share(0.4), 0.4 * 1024, 0.4 * 768},
        {gui::Extent::share(1), gui::Extent::share(1), 1024, 768},
    };
    for (const auto& c : cases) {
        auto* w = kit.window({.name = "WIN", .title = "T", .width = c.width, .height = c.height});
        EXPECT_DOUBLE_EQ(w->width(), c.expectWidth);
        EXPECT_DOUBLE_EQ(w->height(), c.expectHeight);
        EXPECT_DOUBLE_EQ(w->frame().left, (1024 - c.expectWidth) / 2);
        EXPECT_DOUBLE_EQ(w->frame().top, (768 - c.expectHeight) / 2);
        kit.destroy("WIN");
    }
}

TEST_F(WindowTest, FittedHeightGrowsWithItsContent) {
    // No height is given, so the window fits its content.
    auto* w = kit.window({.name = "WIN_PLAYERS", .title = "Players", .width = gui::Extent::units(500)});
    double empty = w->height();
    auto* label = kit.label({.at = in("WIN_PLAYERS"), .caption = "Number of Red Players:"});
    auto* slider = kit.slider({.at = in("WIN_PLAYERS"), .min = 1, .max = 6});
    // The widget's box is measured from the top of the content area, so its bottom is exactly what
    // the content adds to the empty window.
    EXPECT_DOUBLE_EQ(w->height(), empty + slider->box().bottom());
    EXPECT_GT(slider->box().top, label->box().bottom());  // stacked with spacing
    // The window is centred again as it grows.
    EXPECT_DOUBLE_EQ(w->frame().top, (768 - w->height()) / 2);
}

TEST_F(WindowTest, FadesInOverTheGivenTime) {
    frames(1);
    auto* w = kit.window({.name = "WIN", .title = "T", .fadeMs = 500});
    EXPECT_DOUBLE_EQ(w->alpha(), 0);
    // Half of 500 ms gives alpha 0.5. waitMs may run one frame too long, which adds about 0.033
    // and stays inside the tolerance of 0.05.
    waitMs(250);
    EXPECT_NEAR(w->alpha(), 0.5, 0.05);
    // At least 510 ms in total, past the end of the fade.
    waitMs(260);
    EXPECT_DOUBLE_EQ(w->alpha(), 1);
}

TEST_F(WindowTest, CloseBoxRunsItsHandlerOrDestroysTheWindow) {
    kit.window({.name = "WIN_A", .title = "A", .onClose = [this] { log.push_back("close A"); }});
    // A close handler replaces the default of destroying the window.
    EXPECT_TRUE(actions.close("WIN_A"));
    EXPECT_EQ(log, (std::vector<std::string>{"close A"}));
    EXPECT_TRUE(kit.isShowing("WIN_A"));  // the handler decides

    kit.destroy("WIN_A");
    kit.window({.name = "WIN_B", .title = "B"});
    EXPECT_TRUE(actions.close("WIN_B"));
    EXPECT_FALSE(kit.find("WIN_B"));
    // The window no longer exists, so there is nothing to close.
    EXPECT_FALSE(actions.close("WIN_B"));
}

TEST_F(WindowTest, CloseRunsOnlyWhenTheFingerIsLiftedOnTheCloseBox) {
    auto* w = kit.window({.name = "WIN_A", .title = "A", .onClose = [this] { log.push_back("close"); }});
    gui::Point p = w->closePoint();
    down(p);
    // The press begins on the close box, but the finger lifts 200 to the left and 200 below it.
    move({p.x - 200, p.y + 200});
    up({p.x - 200, p.y + 200});
    EXPECT_TRUE(log.empty());
}

TEST_F(WindowTest, BodyPressReachesTheWindowButNotThroughItsWidgets) {
    kit.window({.name = "WIN_DESC",
                .title = "Play Information",
                .width = gui::Extent::share(1),
                .height = gui::Extent::share(1),
                .onPress = [this] { log.push_back("window"); }});
    auto* box = kit.textBox(
        {.name = "PlayDesc", .at = {.window = "WIN_DESC", .height = 600}, .onPress = [this] { log.push_back("box"); }});
    // The box takes this press, so the window's own handler does not run as well: the log gets one
    // "box".
    tap(centre(*box));
    // Addressing the window by name runs its handler even though a widget lies on it.
    EXPECT_TRUE(actions.pressForKeyboard("WIN_DESC"));
    EXPECT_TRUE(actions.pressForKeyboard("PlayDesc"));
    EXPECT_EQ(log, (std::vector<std::string>{"box", "window", "box"}));
}

TEST_F(WindowTest, DestroyingAWindowDestroysItsWidgetsAndFreesTheirNumbers) {
    openWindow("WIN_SETTINGS");
    // Widgets without a name get one from the window, their kind and a count kept for each kind,
    // so the second label is "label2" although a slider stands between.
    kit.label({.at = in("WIN_SETTINGS"), .caption = "Team PIN"});
    kit.slider({.at = in("WIN_SETTINGS")});
    kit.label({.at = in("WIN_SETTINGS"), .caption = "Playback Delay"});
    kit.checkBox({.name = "CHK_1", .at = in("WIN_SETTINGS"), .caption = "Show Lines"});
    auto names = [this] {
        std::vector<std::string> out;
        for (auto* w : kit.widgets()) out.push_back(w->name());
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"WIN_SETTINGS", "WIN_SETTINGS.label1", "WIN_SETTINGS.slider1",
                                                 "WIN_SETTINGS.label2", "CHK_1"}));
    kit.destroy("WIN_SETTINGS");
    EXPECT_TRUE(names().empty());
    EXPECT_TRUE(runtime.stage().overlay().children().size() == 1);  // only the hidden keyboard

    // A new window of the same name starts counting at 1 again.
    openWindow("WIN_SETTINGS");
    kit.slider({.at = in("WIN_SETTINGS")});
    EXPECT_TRUE(kit.find("WIN_SETTINGS.slider1"));
}

TEST_F(WindowTest, ANameInUseIsFreedByDestroyingTheOlderWidget) {
    int closes = 0;
    kit.window({.name = "WIN_ALERT", .title = "first", .onClose = [&] { ++closes; }});
    kit.button({.name = "BUT", .at = in("WIN_ALERT"), .caption = "old"});
    // Creating a widget under a name in use destroys the older one with all it owns, here the
    // button too, so one widget is left.
    kit.window({.name = "WIN_ALERT", .title = "second"});
    EXPECT_EQ(kit.widgets().size(), 1u);
    EXPECT_EQ(kit.find<gui::Window>("WIN_ALERT")->title(), "second");
    EXPECT_FALSE(kit.find("BUT"));
    // Attaching to a window that does not exist returns null and creates nothing.
    EXPECT_FALSE(kit.button({.name = "X", .at = in("WIN_NONE")}));
}
