// The widget gallery: screens that show every kind of widget of theme_1, drawn with the
// real renderer into <build>/gallery/*.png for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/runtime.h"
#include "gui/actions.h"
#include "gui/icons.h"
#include "gui/kit.h"
#include "platform/render/renderer.h"
#include "services/screen_metrics.h"

namespace {

using namespace gui::icons;

// The command bar's icons, left to right.
constexpr int kBarIcons[] = {kRefresh,       kFolderOpen, kFloppyDisk, kUsers,       kFastBackward, kStepBackward,
                             kPlay,          kStop,       kStepForward, kScissors,   kCog,          kQuestionCircle,
                             kCloudDownload, kCamera,     kInfoCircle, kPencil};

// The build directory macro has to expand to a string literal, since it is joined to the path by
// literal concatenation.
const std::string kAssets = KORVALO_BUILD_DIR "/assets";
const std::string kGallery = KORVALO_BUILD_DIR "/gallery";

// The pixel and portrait sizes describe the device held upright, 768 x 1024, while the screen
// sizes are the turned view, 1024 x 768. Swapping one pair without the other would make the area
// contradict itself.
engine::ContentArea screenArea() {
    engine::ContentArea a;
    a.pixelWidth = a.portraitWidth = a.screenHeight = 768;
    a.pixelHeight = a.portraitHeight = a.screenWidth = 1024;
    return a;
}

// Each caption fills both of the first two fields of its entry.
std::vector<gui::ListEntry> entries(std::initializer_list<const char*> captions) {
    std::vector<gui::ListEntry> out;
    for (const char* c : captions) out.push_back({c, c});
    return out;
}

// A kit on a 1024 x 768 screen at GUIScale 1.25 over a picture of the editor.
struct Gallery : ::testing::Test {
    // The order of these members matters: the runtime is built on the metrics, the kit on the
    // runtime and the actions on the kit, and the scene is added to the runtime's stage. Members
    // are built in this order and destroyed in reverse.
    platform::TtfMetrics metrics{kAssets};
    engine::Runtime runtime{metrics};
    gui::Kit kit{runtime, *gui::loadTheme(kAssets, "theme_1").theme, {1024, 768, 1.25}};
    gui::Actions actions{kit};
    engine::Group* scene = runtime.stage().scenes().add<engine::Group>();
    // Counts on across calls of settle(), so the time handed to the runtime never runs backwards
    // within a test.
    long frame = 0;

    // Builds the backdrop from back to front: plain ice, the rink picture, then the bars and
    // labels. Shapes are placed by their centre, so (512, 384) centres both on the screen, and the
    // 493 high rink spans y 137.5 to 630.5. Kit controls are placed by their left and top edges
    // instead.
    void SetUp() override {
        auto* ice = scene->add<engine::Rect>(1024, 768);
        ice->x = 512;
        ice->y = 384;
        ice->fill = {0.12f, 0.16f, 0.2f, 1};
        auto* rink = scene->add<engine::Image>("f1.png", 1024, 493);
        rink->x = 512;
        rink->y = 384;
        kit.label({.name = "lblBack",
                   .at = {.group = scene, .left = 0, .top = -1, .width = 1024, .height = 40},
                   .textSize = 26,
                   .border = true});
        // 435.2 + 153.6 / 2 = 512, so the button sits in the middle of the top bar.
        kit.button({.name = "BUT_OK",
                    .at = {.group = scene, .left = 435.2, .top = 0, .width = 153.6, .height = 50},
                    .caption = "Start",
                    .textSize = 24,
                    .textColor = engine::Color{1, 1, 1, 1}});
        kit.label({.name = "playname",
                   .at = {.group = scene, .left = 620, .top = 10, .width = 380, .height = 30},
                   .caption = "Power play 2-1",
                   .textSize = 20});
        std::vector<gui::IconSlot> slots;
        // Mixes enabled and disabled icons in one bar. The range test compares the icon constants
        // as numbers, so which icons it turns off depends on their values and not on their
        // position in kBarIcons.
        for (int icon : kBarIcons)
            slots.push_back(
                {.icon = icon, .enabled = icon != kRefresh && icon != kFloppyDisk && (icon < kFastBackward || icon > kScissors)});
        // 698 + 70 = 768 puts the bar flush with the bottom of the screen.
        kit.iconBar({.name = "BAR1",
                     .at = {.group = scene, .left = 0, .top = 698, .width = 1024, .height = 70},
                     .slots = slots});
    }

    // Runs 40 frames at 60 a second, about 667 ms of simulated time, which outlasts the 500 ms
    // fades asked for in these tests. A longer fade would need more frames here, or the picture
    // would catch it half way.
    void settle() {
        for (int i = 0; i < 40; ++i) runtime.frame(double(++frame) * 1000.0 / 60.0);
    }
    // Lets animations finish, then draws the stage once into a new offscreen screen and saves it.
    // The save is asserted first because file_size throws when the file does not exist. The size
    // limit only catches a nearly empty picture; whether the widgets look right is left to the
    // person viewing it. A failed assertion here leaves this helper but not the calling test.
    void shoot(const std::string& name) {
        settle();
        std::filesystem::create_directories(kGallery);
        platform::OffscreenScreen screen(kAssets, screenArea());
        screen.draw(runtime.stage().root());
        std::string path = kGallery + "/" + name + ".png";
        ASSERT_TRUE(screen.savePng(path).ok());
        EXPECT_GT(std::filesystem::file_size(path), 10000u);
    }
};

}  // namespace

TEST_F(Gallery, WindowWithEveryControl) {
    kit.window({.name = "WIN_GALLERY",
                .title = "Settings",
                .width = gui::Extent::units(900),
                .height = gui::Extent::share(0.92),
                .fadeMs = 500});
    // Gives no top, so the controls that share this place leave their vertical position to the
    // kit. Those in the right column use at() with explicit positions.
    gui::Place left{.window = "WIN_GALLERY", .width = 400};
    auto at = [](double x, double y, double w, std::optional<double> h = {}) {
        return gui::Place{.window = "WIN_GALLERY", .left = x, .top = y, .width = w, .height = h};
    };
    kit.label({.at = left, .caption = "Team PIN (To share plays with your team only)"});
    kit.textInput({.name = "teamCode", .at = left, .text = "HAWK"});
    kit.button({.name = "BUT_RESET", .at = left, .caption = "Reset PIN"});
    kit.label({.at = left, .caption = "Playback Delay"});
    auto* slider = kit.slider({.at = left, .min = 1, .max = 50, .value = 20, .bubblePrefix = "Playback Delay: "});
    kit.checkBox({.name = "CHK_1", .at = left, .caption = "Show Lines", .checked = true});
    kit.checkBox({.name = "CHK_2", .at = left, .caption = "Show startup message"});
    kit.progressBar({.name = "DOWNLOADBAR", .at = left, .value = 0.6, .text = "Complete: 60%"});
    auto* save =
        kit.button({.name = "BUT_SAVE", .at = {.window = "WIN_GALLERY", .width = 194}, .caption = "Save", .icon = kFloppyDisk});
    // Takes its top from the finished Save button to stand in the same row. Two buttons of 194
    // with a gap of 12 put it at 206 and fill the 400 wide column exactly.
    kit.button({.name = "BUT_OFF", .at = at(206, save->box().top, 194), .caption = "Disabled", .enabled = false});

    auto* list = kit.list({.name = "LST_PLAYBOOK",
                           .at = at(440, 0, 412, 300),
                           .title = "Playbooks",
                           .entries = entries({"Formations", "Power Play", "Penalty Kill", "Breakouts", "Forecheck",
                                               "Faceoffs", "Neutral Zone", "Drills", "Other"})});
    list->highlight(2);
    // The box starts 18 below the list, which is 300 high. The two escaped bytes are one accented
    // letter in UTF-8, so the text also shows a character outside ASCII.
    kit.textBox({.name = "PlayDesc",
                 .at = at(440, 318, 412, 180),
                 .text = "Left wing carries the puck over the blue line and drops it for the centre.|"
                         "D-men pinch on the boards. Caf\xC3\xA9 au lait."});
    // Hold the slider so its bubble shows.
    gui::Point thumb = slider->pointFor(20);
    // The touch begins on the thumb at value 20 and moves to where 27 lies, with no Ended phase,
    // so the slider is still held while shoot() runs its frames.
    runtime.stage().touch(engine::Phase::Began, thumb.x, thumb.y, 5);
    runtime.stage().touch(engine::Phase::Moved, slider->pointFor(27).x, thumb.y, 5);
    shoot("window");
}

TEST_F(Gallery, ConfirmDialog) {
    kit.confirm({.name = "WIN_RESPONSE",
                 .title = "Action",
                 .caption = "Upload this play?",
                 .buttons = {{"Yes", 15}, {"No", 16}},
                 .widthShare = 0.5,
                 .fadeMs = 500});
    shoot("confirm");
    // The first dialog has to go before the second is made, or both would be on the stage for the
    // second picture.
    kit.destroy("WIN_RESPONSE");
    kit.confirm({.name = "WIN_MESSAGE",
                 .title = "Notification",
                 .caption = "Can't connect to play server!  Please check your internet settings.|Try again later.",
                 .buttons = {{"OK", 15}},
                 .widthShare = 0.65});
    shoot("message");
}

TEST_F(Gallery, KeyboardOpenOnAField) {
    kit.window({.name = "WIN_SAVE",
                .title = "Save Play",
                .width = gui::Extent::units(820),
                .height = gui::Extent::share(0.45)});
    gui::Place left{.window = "WIN_SAVE", .width = 380};
    kit.label({.at = left, .caption = "Play Name"});
    // The starting text keeps to the accepted characters, which include the space it ends with.
    kit.textInput({.name = "PlayName",
                   .at = left,
                   .text = "Breakout ",
                   .accepts = " -abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"});
    kit.label({.at = left, .caption = "Team PIN"});
    kit.textInput({.name = "teamCode", .at = left, .text = "0000"});
    kit.list({.name = "LST_PLAYBOOK",
              .at = {.window = "WIN_SAVE", .left = 400, .top = 0, .width = 380, .height = 240},
              .title = "Playbooks",
              .entries = entries({"Formations", "Power Play", "Penalty Kill", "Breakouts"})});
    // The steps are asserted because the picture is meaningless if the field has no focus or the
    // key is not taken.
    ASSERT_TRUE(actions.focus("PlayName"));
    ASSERT_TRUE(actions.keys("Left"));
    gui::Point shift = *kit.keyboard().keyPoint("SHIFT");
    // Began and Ended at one point make a complete tap, so the picture shows the state the tap
    // leaves behind and not a key held down.
    runtime.stage().touch(engine::Phase::Began, shift.x, shift.y, 5);
    runtime.stage().touch(engine::Phase::Ended, shift.x, shift.y, 5);
    shoot("keyboard");
}

TEST_F(Gallery, ListsInEditMode) {
    kit.window({.name = "WIN_LOAD",
                .title = "Load Play",
                .width = gui::Extent::share(0.9),
                .height = gui::Extent::share(0.86)});
    // Half the content less 10 leaves a gap of 20 between the two lists: with a content width of
    // 860 each is 420 wide and the second starts at 440.
    double half = kit.find<gui::Window>("WIN_LOAD")->contentWidth() / 2 - 10;
    auto* books = kit.list({.name = "LST_PLAYBOOK",
                            .at = {.window = "WIN_LOAD", .left = 0, .top = 0, .width = half, .height = 400},
                            .title = "Playbooks",
                            .entries = entries({"Formations", "Power Play", "Penalty Kill", "Breakouts", "Forecheck",
                                                "Faceoffs", "Neutral Zone", "Drills", "Other"})});
    books->highlight(2);
    // The delete handler does nothing, so the entries of this list stay as given whatever it is
    // called for. One caption is made too long on purpose, to show how a row cuts it.
    kit.list({.name = "LST_PLAYS",
              .at = {.window = "WIN_LOAD", .left = half + 20, .top = 0, .width = half, .height = 400},
              .title = "Play List",
              .entries = entries({"Umbrella", "Overload left", "Overload right with a very long name that is cut",
                                  "1-3-1", "Spread", "Low cycle", "Point shot", "Net drive", "Extra one"}),
              .onDelete = [](int, const gui::ListEntry&) {}});
    ASSERT_TRUE(actions.swipe("LST_PLAYS"));
    // Shares the width of both lists and their gap among four buttons with three gaps of 12. For a
    // content width of 860 that is (860 - 36) / 4 = 206, and the last button starts at 654 and
    // ends at 860.
    double w = (2 * half + 20 - 3 * 12) / 4;
    const char* buttons[] = {"Load Play", "Upload Play", "Move Play", "Delete Play"};
    for (int i = 0; i < 4; ++i)
        kit.button({.at = {.window = "WIN_LOAD", .left = i * (w + 12), .top = 420, .width = w},
                    .caption = buttons[i],
                    .enabled = i < 2});
    shoot("lists");
}

TEST_F(Gallery, IconBarWithEveryIcon) {
    // SetUp() has already made a BAR1 with some icons disabled. It is removed so that the name can
    // be used again and the lookup below finds the new bar.
    kit.destroy("BAR1");
    std::vector<gui::IconSlot> app, rest;
    for (int icon : kBarIcons) app.push_back({.icon = icon});
    kit.iconBar(
        {.name = "BAR1", .at = {.group = scene, .left = 0, .top = 698, .width = 1024, .height = 70}, .slots = app});
    // These are the icons that the command bar lacks, each captioned with its number so that a
    // wrong glyph can be traced to its constant.
    for (int icon : {kComment, kCheck, kCross, kCloudUpload, kPaintBrush})
        rest.push_back({.icon = icon, .caption = "icon " + std::to_string(icon)});
    rest.push_back({.icon = kPlay, .caption = "disabled", .enabled = false});
    // 112 + 800 / 2 = 512 centres this bar, and it ends at 650, which is 48 above the command bar.
    kit.iconBar({.name = "BAR2",
                 .at = {.group = scene, .left = 112, .top = 560, .width = 800, .height = 90},
                 .slots = rest,
                 .iconSize = 30,
                 .captionSize = 13});
    gui::Point held = kit.find<gui::IconBar>("BAR1")->slotPoint(7);
    // The touch is never ended, so the picture shows this slot pressed.
    runtime.stage().touch(engine::Phase::Began, held.x, held.y, 5);
    shoot("iconbar");
}
