/*
 * Drives confirmation dialogs with simulated touches and checks what their handlers receive, when
 * they close and what they keep from the scene beneath. The fixture opens a two-button dialog
 * whose handlers write to a shared log, and the tests compare that log after each stage of a
 * touch. A press reports on touch down; a release on the same button reports again and closes the
 * dialog. Later tests put a large touch-sensitive rectangle underneath to see which touches get
 * past.
 */
#include "kit_fixture.h"

using namespace gui_test;

namespace {

struct ConfirmTest : KitFixture {
    // Without an argument, presses are logged. A test that passes its own handler replaces that
    // logging, while releases are logged either way.
    gui::ConfirmDialog* openExit(std::function<void(int)> onPress = {}) {
        if (!onPress) onPress = [this](int k) { log.push_back("press " + std::to_string(k)); };
        return kit.confirm({.name = "WIN_EXIT",
                            .title = "Action",
                            .caption = "Exit",
                            .buttons = {{"Yes", 15}, {"No", 16}},
                            .widthShare = 0.65,
                            .fadeMs = 500,
                            .onPress = onPress,
                            .onRelease = [this](int k) { log.push_back("release " + std::to_string(k)); }});
    }
};

}  // namespace

TEST_F(ConfirmTest, PressAndReleaseGetTheButtonNumberThenTheDialogCloses) {
    // Handlers receive the button's position counted from 1, not the 15 or 16 given with its
    // caption.
    for (int k : {1, 2}) {
        log.clear();
        auto* dialog = openExit();
        gui::Point p = *dialog->buttonPoint(k);
        down(p);
        EXPECT_EQ(log, (std::vector<std::string>{"press " + std::to_string(k)}));
        EXPECT_TRUE(kit.isShowing("WIN_EXIT"));
        up(p);
        EXPECT_EQ(log, (std::vector<std::string>{"press " + std::to_string(k), "release " + std::to_string(k)}));
        EXPECT_FALSE(kit.find("WIN_EXIT"));
    }
}

TEST_F(ConfirmTest, LiftingTheFingerOffTheButtonNeitherReleasesNorCloses) {
    auto* dialog = openExit();
    gui::Point p = *dialog->buttonPoint(1);
    down(p);
    // Moving 150 units up takes the finger off the button, so the lift produces no release and the
    // dialog stays open for another try.
    move({p.x, p.y - 150});
    up({p.x, p.y - 150});
    EXPECT_EQ(log, (std::vector<std::string>{"press 1"}));
    EXPECT_TRUE(kit.isShowing("WIN_EXIT"));
}

TEST_F(ConfirmTest, APressHandlerMayCloseTheDialogAtOnce) {
    auto* dialog = openExit([this](int k) {
        log.push_back("press " + std::to_string(k));
        // The dialog is destroyed while its own press handler is still running, so dialog must not
        // be used after down(). The lift that follows must find nothing to release.
        kit.destroy("WIN_EXIT");
    });
    gui::Point p = *dialog->buttonPoint(1);
    down(p);
    EXPECT_FALSE(kit.find("WIN_EXIT"));
    up(p);
    EXPECT_EQ(log, (std::vector<std::string>{"press 1"}));
}

TEST_F(ConfirmTest, TheTouchThatClosesTheDialogDoesNotFallThroughToTheSceneBelow) {
    // The rectangle is larger than the 1024 by 768 screen, so a touch that gets past the dialog
    // would land on it and be logged.
    auto* scene = runtime.stage().scenes().add<engine::Rect>(4000, 4000);
    scene->setTouchListener([this](const engine::TouchEvent&) {
        log.push_back("scene touch");
        return true;
    });
    scene->setTapListener([this](const engine::TapEvent&) {
        log.push_back("scene tap");
        return true;
    });
    struct Case {
        bool closeOnPress;
    } cases[] = {{false}, {true}};
    for (const auto& c : cases) {
        log.clear();
        // This handler logs nothing, so the log holds the release and anything that leaked through
        // to the scene.
        auto* dialog = openExit([&](int) {
            if (c.closeOnPress) kit.destroy("WIN_EXIT");
        });
        gui::Point p = *dialog->buttonPoint(2);
        down(p);
        // A drift of 3 units still counts as on the button. When the press has already closed the
        // dialog, this move and the lift must still not reach the scene.
        move({p.x + 3, p.y});
        up({p.x + 3, p.y});
        EXPECT_FALSE(kit.find("WIN_EXIT"));
        auto expected = c.closeOnPress ? std::vector<std::string>{} : std::vector<std::string>{"release 2"};
        EXPECT_EQ(log, expected) << "closeOnPress " << c.closeOnPress;
        // The next touch reaches the scene again.
        log.clear();
        // One tap gives the scene a touch for the down, a touch for the up, and then the tap
        // itself.
        tap({5, 5});
        EXPECT_EQ(log, (std::vector<std::string>{"scene touch", "scene touch", "scene tap"}));
    }
}

TEST_F(ConfirmTest, ItIsModalFitsItsCaptionAndDescribesItself) {
    auto* scene = runtime.stage().scenes().add<engine::Rect>(4000, 4000);
    scene->setTouchListener([this](const engine::TouchEvent&) {
        log.push_back("scene");
        return true;
    });
    auto* one = kit.confirm({.name = "WIN_A", .title = "Message", .caption = "Short", .buttons = {{"Okay", 15}}});
    auto* dialog =
        kit.confirm({.name = "WIN_B", .title = "Message", .caption = "one|two|three", .buttons = {{"Okay", 15}}});
    std::string longText(300, 'x');
    // Spaces at 5, 11, 17 and so on split the text into five-letter words, giving the caption
    // places to wrap.
    for (size_t i = 5; i < longText.size(); i += 6) longText[i] = ' ';
    auto* wrapped = kit.confirm({.name = "WIN_C", .title = "Message", .caption = longText, .buttons = {{"Okay", 15}}});
    EXPECT_DOUBLE_EQ(one->frame().width, 0.5 * 1024);
    EXPECT_GT(dialog->frame().height, one->frame().height);
    EXPECT_GT(wrapped->frame().height, one->frame().height);
    EXPECT_DOUBLE_EQ(dialog->frame().top, (768 - dialog->frame().height) / 2);
    // With WIN_C gone, WIN_B is on top, and a tap near the screen corner must still be kept from
    // the scene.
    kit.destroy("WIN_C");
    tap({10, 10});
    EXPECT_TRUE(log.empty());
    auto d = dialog->describe();
    EXPECT_EQ(d["kind"], "confirm");
    EXPECT_EQ(d["title"], "Message");
    EXPECT_EQ(d["caption"], "one|two|three");
    EXPECT_EQ(d["buttons"], nlohmann::json::array({"Okay"}));
    EXPECT_TRUE(d["parent"].is_null());
    EXPECT_FALSE(dialog->buttonPoint(2));
    // The first press goes through and closes WIN_B, so repeating it fails because the dialog is
    // gone. WIN_A fails for another reason: it has no second button.
    EXPECT_TRUE(actions.pressButton("WIN_B", 1));
    EXPECT_FALSE(actions.pressButton("WIN_B", 1));
    EXPECT_FALSE(actions.pressButton("WIN_A", 2));
}
