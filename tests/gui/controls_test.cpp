// Buttons, check boxes, sliders, progress bars, images, labels and text boxes, through
// touches at their places on the screen.
#include "kit_fixture.h"

using namespace gui_test;

namespace {

// Most tests place their widgets in the window that SetUp opens, so at() relies on openWindow()
// naming it WIN_TEST by default.
struct ControlsTest : KitFixture {
    void SetUp() override { openWindow(); }
    gui::Place at() { return in("WIN_TEST"); }
};

}  // namespace

TEST_F(ControlsTest, ButtonPressesOnDownReleasesOnlyWhenLiftedOnItAndOnlyWhileEnabled) {
    auto* b = kit.button({.name = "BUT_SAVE",
                          .at = at(),
                          .caption = "Save",
                          .onPress = [this] { log.push_back("press"); },
                          .onRelease = [this] { log.push_back("release"); }});
    gui::Point p = centre(*b);
    down(p);
    EXPECT_EQ(log, (std::vector<std::string>{"press"}));
    up(p);
    EXPECT_EQ(log, (std::vector<std::string>{"press", "release"}));

    log.clear();
    down(p);
    // The finger leaves the button before lifting, so the press stands alone with no release.
    move({p.x, p.y + 300});
    up({p.x, p.y + 300});
    EXPECT_EQ(log, (std::vector<std::string>{"press"}));

    log.clear();
    b->setEnabled(false);
    tap(p);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(b->describe()["enabled"], false);
    b->setEnabled(true);
    // The driver's click runs a full press and release, leaving the same log as a real tap.
    EXPECT_TRUE(actions.click("BUT_SAVE"));
    EXPECT_EQ(log, (std::vector<std::string>{"press", "release"}));
}

TEST_F(ControlsTest, ButtonSizeIsTheSizeGivenWithScaledText) {
    auto* b = kit.button({.name = "BUT_OK",
                          .at = {.left = 0, .top = 0, .width = 153.6, .height = 50},
                          .caption = "Start",
                          .textSize = 24});
    EXPECT_DOUBLE_EQ(b->box().width, 153.6);
    EXPECT_DOUBLE_EQ(b->box().height, 50);
    std::vector<double> sizes;
    // A std::function is used so that the lambda can call itself for nested groups. Empty texts
    // are skipped, leaving the caption.
    std::function<void(const engine::Group&)> collect = [&](const engine::Group& g) {
        for (const auto& c : g.children()) {
            if (c->kind() == engine::Kind::Text && !static_cast<engine::Text&>(*c).text.empty())
                sizes.push_back(static_cast<engine::Text&>(*c).size);
            if (c->kind() == engine::Kind::Group) collect(static_cast<const engine::Group&>(*c));
        }
    };
    collect(b->group());
    // The text size is scaled by 1.25, from 24 to 30, while the box keeps the 153.6 by 50 it was
    // given. A single entry also shows that no other non-empty text is drawn.
    EXPECT_EQ(sizes, (std::vector<double>{30}));
}

TEST_F(ControlsTest, CheckBoxFlipsOnPressAndCallsItsHandlerUnlessDisabled) {
    auto* c = kit.checkBox(
        {.name = "CHK_1", .at = at(), .caption = "Show Lines", .checked = true, .onChange = [this](bool on) {
             log.push_back(on ? "on" : "off");
         }});
    // The box flips on the touch down, so state and log are checked before the finger lifts; the
    // lift must not flip it back.
    down(c->boxPoint());
    EXPECT_FALSE(c->checked());
    EXPECT_EQ(log, (std::vector<std::string>{"off"}));
    up(c->boxPoint());
    EXPECT_TRUE(actions.click("CHK_1"));
    EXPECT_TRUE(c->checked());
    EXPECT_EQ(log, (std::vector<std::string>{"off", "on"}));

    c->setEnabled(false);
    // Clicking a disabled box still returns true: the result says the click could be made, not
    // that anything changed. The state and the log size show that it had no effect.
    EXPECT_TRUE(actions.click("CHK_1"));
    EXPECT_TRUE(c->checked());
    EXPECT_EQ(log.size(), 2u);
    // Comparing the whole object also fails on an extra or missing key, not just on a wrong value.
    EXPECT_EQ(c->describe(), (nlohmann::json{{"name", "CHK_1"},
                                             {"kind", "checkbox"},
                                             {"parent", "WIN_TEST"},
                                             {"caption", "Show Lines"},
                                             {"checked", true},
                                             {"enabled", false}}));
}

TEST_F(ControlsTest, SliderStepsByOneCallsItsHandlerOnEveryChangeAndShowsItsBubbleWhileTouched) {
    std::vector<int> changes;
    auto* s = kit.slider({.name = "SL",
                          .at = at(),
                          .min = 1,
                          .max = 50,
                          .value = 10,
                          .bubblePrefix = "Playback Delay: ",
                          .onChange = [&](int v) { changes.push_back(v); }});
    down(s->pointFor(10));
    EXPECT_TRUE(s->bubbleShown());
    EXPECT_TRUE(changes.empty());  // touching the thumb changes nothing
    // 10.4 rounds to the current 10 and reports nothing, 11 and 13 report, 13.2 is still 13, 12
    // reports, and 60 is held at the maximum of 50. Jumping from 11 to 13 gives one call, without
    // the 12 in between.
    for (double v : {10.4, 11.0, 13.0, 13.2, 12.0, 60.0}) move(s->pointFor(v));
    up(s->pointFor(60));
    EXPECT_FALSE(s->bubbleShown());
    EXPECT_EQ(changes, (std::vector<int>{11, 13, 12, 50}));
    EXPECT_EQ(s->value(), 50);

    EXPECT_TRUE(actions.slide("SL", -5));
    EXPECT_EQ(s->value(), 1);
    // The driver's slide follows the same rules as a finger: -5 stops at the minimum of 1 and 7.4
    // rounds to 7.
    EXPECT_TRUE(actions.slide("SL", 7.4));
    EXPECT_EQ(s->value(), 7);
    EXPECT_EQ(s->describe()["min"], 1);
    EXPECT_EQ(s->describe()["max"], 50);
    EXPECT_EQ(s->describe()["value"], 7);
}

TEST_F(ControlsTest, SliderBubbleShowsPrefixAndValue) {
    auto* s = kit.slider({.at = at(), .min = 0, .max = 10, .value = 3, .bubblePrefix = "Pylons "});
    down(s->pointFor(3));
    move(s->pointFor(4));
    // The bubble is found by its exact text, prefix then value. The pointer is used again after
    // the lift, so the test relies on the bubble being hidden and not destroyed.
    const engine::Text* bubble = findText(s->group(), "Pylons 4");
    ASSERT_TRUE(bubble);
    EXPECT_TRUE(bubble->isShown());
    up(s->pointFor(4));
    EXPECT_FALSE(bubble->isShown());
}

TEST_F(ControlsTest, ProgressKeepsItsValueAndShowsItClamped) {
    auto* p =
        kit.progressBar({.name = "DOWNLOADBAR", .at = {.left = 312, .top = 300, .width = 400}, .text = "Complete: 0%"});
    EXPECT_EQ(p->describe()["parent"], nullptr);
    // A value above 1 is stored as given, and the limit applies to the drawing alone.
    p->setValue(1.2);
    p->setText("Complete: 100%");
    EXPECT_DOUBLE_EQ(p->value(), 1.2);
    EXPECT_EQ(p->describe()["text"], "Complete: 100%");
    // The fill never draws past the track.
    double widest = 0;
    // The fill is told apart from other rectangles by its gradient. The lower bound of 380 matters
    // because a fill that was missing or empty would pass the upper one.
    for (const auto& c : p->group().children())
        if (c->kind() == engine::Kind::Rect && static_cast<engine::Rect&>(*c).gradient && c->visible)
            widest = std::max(widest, c->width);
    EXPECT_LE(widest, 400);
    EXPECT_GT(widest, 380);
}

TEST_F(ControlsTest, ImagePressesOnTouchDownAndCanBeSentBehindItsSibling) {
    std::vector<std::string> pressed;
    // Both images cover the same area and "stars" is added last, so it starts on top. The name is
    // captured by value because the loop variable is gone by the time a press arrives.
    for (std::string n : {"stars2", "stars"})
        kit.image({.name = n,
                   .at = {.window = "WIN_TEST", .left = 0, .top = 0, .width = 200, .height = 150},
                   .file = "help.jpg",
                   .onPress = [&, n] {
                       pressed.push_back(n);
                       kit.find<gui::ImageWidget>(n)->sendBehind();
                   }});
    gui::Point p = centre(*kit.find("stars"));
    // Each press sends the touched image behind the other, so the same point hits stars, stars2
    // and stars in turn. That leaves stars2 on top for the click below.
    for (int i = 0; i < 3; ++i) {
        down(p);
        up(p);
    }
    EXPECT_EQ(pressed, (std::vector<std::string>{"stars", "stars2", "stars"}));
    EXPECT_TRUE(actions.click("stars2"));
    EXPECT_EQ(pressed.back(), "stars2");
}

TEST_F(ControlsTest, SheetImageShowsItsFrame) {
    // The sheet's numbers fit together: 720 / 36 is 20 columns and 144 / 36 is 4 rows, which makes
    // 80 frames. The image takes the width of one frame, not of the sheet.
    auto sheet = std::make_shared<engine::ImageSheet>(engine::ImageSheet{"player_tiles.png", 36, 36, 80, 720, 144});
    auto* img = kit.image({.name = "p7", .at = at(), .sheet = sheet, .frame = 7});
    EXPECT_DOUBLE_EQ(img->box().width, 36);
    const auto& sprite = static_cast<const engine::Sprite&>(*img->group().children().front());
    EXPECT_EQ(sprite.sheetFrame(), 7);
}

TEST_F(ControlsTest, LabelAndTextBoxBreakAtBarsAndWrapAtTheirWidth) {
    auto* label = kit.label({.name = "playname", .at = at(), .caption = "one|two"});
    auto* oneLine = kit.label({.at = at(), .caption = "one"});
    EXPECT_GT(label->box().height, oneLine->box().height);
    label->setCaption("changed");
    EXPECT_EQ(label->describe()["caption"], "changed");

    auto* box = kit.textBox({.name = "PlayDesc",
                             .at = {.window = "WIN_TEST", .width = 200, .height = 400},
                             .text = "alpha beta gamma delta|caf\xC3\xA9"});
    auto lines = box->shownLines();
    // The bar forces one break and the 200-unit width at least one more, hence three lines or
    // more. ASSERT stops the test here because back() on an empty list is undefined.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.back(), "caf\xC3\xA9");
    // The description returns the text as it was set, with its bar and without the wrapping.
    EXPECT_EQ(box->describe()["text"], "alpha beta gamma delta|caf\xC3\xA9");
    // Taller than the box: the last lines show.
    box->setText("1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20");
    // Twenty lines do not fit in a height of 400, so the earliest are dropped and the final one
    // stays visible.
    EXPECT_EQ(box->shownLines().back(), "20");
    EXPECT_LT(box->shownLines().size(), 20u);
}

TEST_F(ControlsTest, WidgetsOutsideWindowsGoIntoTheirGroup) {
    // A widget can be placed in a scene group instead of a window; the group then becomes its
    // parent in the scene tree.
    engine::Group& scene = *runtime.stage().scenes().add<engine::Group>();
    auto* header = kit.label({.name = "lblBack",
                              .at = {.group = &scene, .left = 0, .top = -1, .width = 1024, .height = 40},
                              .textSize = 26,
                              .border = true});
    EXPECT_EQ(header->group().parent(), &scene);
    EXPECT_TRUE(kit.isShowing("lblBack"));
    header->setVisible(false);
    EXPECT_FALSE(kit.isShowing("lblBack"));
    EXPECT_FALSE(actions.click("lblBack"));
}
