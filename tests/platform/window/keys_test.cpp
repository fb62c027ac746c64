// The desktop's keys through the real window's input path, each against the touch on the
// command bar that does the same thing: from the same start, both leave the app the same.
#include <functional>

#include <nlohmann/json.hpp>

#include "editor/command_bar.h"
#include "editor/editor.h"
#include "gui/icon_bar.h"
#include "window_fixture.h"

using namespace window_test;

namespace {

// A small window draws fast; the content maps into it all the same.
constexpr desktop::Size kSmall{400, 300};

// State is taken as JSON so that two runs compare with one == and a failure can print both sides.
struct KeysTest : WindowFixture {
    // What the app holds that a command changes.
    nlohmann::json snapshot() {
        app::Context& c = ctx();
        // The names go in the kit's order and repeats are kept, so a window opened twice or
        // stacked differently makes two snapshots unequal.
        nlohmann::json widgets = nlohmann::json::array();
        for (const gui::Widget* w : c.kit->widgets()) widgets.push_back(w->name());
        return {{"tick", c.play.currentFrame},
                {"shown", c.play.shownFrame},
                {"frames", c.play.frames.size()},
                {"playing", win->runtime().timers().isRunning(c.editor.playbackTimer)},
                {"windowopen", c.modal.windowOpen},
                {"showwindow", c.modal.windowOpening},
                {"menupressed", c.modal.menuPressed},
                {"widgets", widgets},
                {"keyboard", c.kit->describeKeyboard()},
                {"buttonDown", c.editor.commandBar->buttonDown().toJson()}};
    }
    // The frames run between press and release, so the app sees the finger held; holdKey keeps the
    // same rhythm, which makes the two comparable.
    void holdSlot(int slot, int heldFrames) {
        gui::Point p = ctx().editor.commandBar->slotPoint(slot);
        mouseAt(SDL_MOUSEBUTTONDOWN, p.x, p.y);
        frames(heldFrames);
        mouseAt(SDL_MOUSEBUTTONUP, p.x, p.y);
    }
    void holdKey(SDL_Keycode sym, Uint16 mod, int heldFrames) {
        key(SDL_KEYDOWN, sym, mod);
        frames(heldFrames);
        key(SDL_KEYUP, sym, mod);
    }
    bool hasWidget(const nlohmann::json& s, const std::string& name) {
        for (const auto& w : s["widgets"])
            if (w == name) return true;
        return false;
    }
};

struct KeyCase {
    const char* what;
    SDL_Keycode sym;
    Uint16 mod;
    int slot;        // the command-bar slot the same finger presses
    int heldFrames;  // how long key and finger are held
    std::function<void(KeysTest&)> before;  // from a recorded play, by touch
    // Tells from the snapshots before and after that the command really took effect. Without it, a
    // key and a touch that both did nothing would compare equal and pass.
    std::function<bool(const nlohmann::json& start, const nlohmann::json& end, KeysTest&)> changed;
};

}  // namespace

TEST_F(KeysTest, EachKeyDoesWhatTheTouchOnItsSlotDoes) {
    auto none = [](KeysTest&) {};
    // A recorded play is left standing at its last frame, so it is rewound first to leave
    // something to play.
    auto playing = [](KeysTest& t) {
        t.holdSlot(5, 1);  // rewind
        t.frames(5);
        t.holdSlot(7, 1);  // play
        t.frames(5);
    };
    auto rewound = [](KeysTest& t) {
        t.holdSlot(5, 1);
        t.frames(20);
    };
    // The frames give the Save window time to come up before the start snapshot: its case expects
    // the same widgets at start and end.
    auto saveOpen = [](KeysTest& t) {
        t.holdSlot(3, 1);
        t.frames(40);
    };
    // Left and Right are held for 20 frames and must still move only one. Home is judged by the
    // tick, which is 2 after a rewind while the frame shown is 1, the frame from which the Right
    // case starts.
    const std::vector<KeyCase> cases = {
        {"space plays", SDLK_SPACE, KMOD_NONE, 7, 1, rewound,
         [](const nlohmann::json& s, const nlohmann::json& e, KeysTest&) { return !s["playing"] && e["playing"]; }},
        {"space stops while playing", SDLK_SPACE, KMOD_NONE, 8, 1, playing,
         [](const nlohmann::json& s, const nlohmann::json& e, KeysTest&) { return s["playing"] && !e["playing"]; }},
        {"Left steps back one frame", SDLK_LEFT, KMOD_NONE, 6, 20, none,
         [](const nlohmann::json& s, const nlohmann::json& e, KeysTest&) { return e["shown"].get<int>() == s["shown"].get<int>() - 1; }},
        {"Right steps forward one frame", SDLK_RIGHT, KMOD_NONE, 9, 20, rewound,
         [](const nlohmann::json& s, const nlohmann::json& e, KeysTest&) { return s["shown"] == 1 && e["shown"] == 2; }},
        {"Home rewinds", SDLK_HOME, KMOD_NONE, 5, 1, none,
         [](const nlohmann::json& s, const nlohmann::json& e, KeysTest&) { return s["tick"] != 2 && e["tick"] == 2; }},
        {"Ctrl+S opens Save", SDLK_s, KMOD_LCTRL, 3, 1, none,
         [](const nlohmann::json&, const nlohmann::json& e, KeysTest& t) { return t.hasWidget(e, "WIN_SAVE"); }},
        {"Ctrl+O opens Load", SDLK_o, KMOD_LCTRL, 2, 1, none,
         [](const nlohmann::json&, const nlohmann::json& e, KeysTest& t) { return t.hasWidget(e, "WIN_LOAD"); }},
        {"F1 opens the help", SDLK_F1, KMOD_NONE, 12, 1, none,
         [](const nlohmann::json& s, const nlohmann::json& e, KeysTest&) { return e["widgets"].size() > s["widgets"].size(); }},
        {"a window over the bar takes the key as it takes the finger", SDLK_SPACE, KMOD_NONE, 7, 1, saveOpen,
         [](const nlohmann::json& s, const nlohmann::json& e, KeysTest&) { return !e["playing"] && s["widgets"] == e["widgets"]; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json byKey, byTouch;
        for (bool useKey : {true, false}) {
            // GoogleTest calls SetUp and TearDown once for the whole test, so each run renews the
            // app by hand. The first TearDown here ends the app of the test's own SetUp, and the
            // last SetUp is matched by the test's own TearDown.
            TearDown();
            SetUp();
            open(kSmall);
            toEditor();
            recordAPlay();
            c.before(*this);
            nlohmann::json start = snapshot();
            if (useKey)
                holdKey(c.sym, c.mod, c.heldFrames);
            else
                holdSlot(c.slot, c.heldFrames);
            frames(30);
            (useKey ? byKey : byTouch) = snapshot();
            // Only the key's run is checked for its effect; the touch's run is held to the same
            // result by the comparison after the loop.
            if (useKey) {
                EXPECT_TRUE(c.changed(start, byKey, *this)) << start.dump() << "\n" << byKey.dump();
            }
        }
        EXPECT_EQ(byKey, byTouch);
    }
}

// A step key's press and release reach the app within one display frame; each press, and
// each of the system's repeats while it is held, steps one frame.
TEST_F(KeysTest, LeftAndRightStepOneFrameAPressAndRepeatAsTheKeyRepeats) {
    open(kSmall);
    toEditor();
    recordAPlay(40);
    ASSERT_EQ(ctx().play.shownFrame, 41);
    // Press and release are both queued before the frame runs, so a step that merely looked at
    // whether the key is down at each frame would miss them. The frames shown are 40, 39 and 38.
    for (int i = 1; i <= 3; ++i) {
        key(SDL_KEYDOWN, SDLK_LEFT);
        key(SDL_KEYUP, SDLK_LEFT);
        frames(1);
        EXPECT_EQ(ctx().play.shownFrame, 41 - i);
    }
    key(SDL_KEYDOWN, SDLK_RIGHT);
    frames(40);  // held with no repeat: the press alone
    EXPECT_EQ(ctx().play.shownFrame, 39);
    // The last argument marks the press as a repeat. From 39 the three repeats show 40, 41 and
    // again 41, as there is no frame after the last.
    for (int shown : {40, 41, 41}) {
        key(SDL_KEYDOWN, SDLK_RIGHT, KMOD_NONE, true);
        frames(2);
        EXPECT_EQ(ctx().play.shownFrame, shown);
    }
    key(SDL_KEYUP, SDLK_RIGHT);
    frames(30);
    EXPECT_EQ(ctx().play.shownFrame, 41) << "the last frame at most";
}

TEST_F(KeysTest, EscapeAsksToEndAndTheTitleTellsWhereThePlayStands) {
    open(kSmall);
    toEditor();
    EXPECT_STREQ(SDL_GetWindowTitle(win->sdlWindow()), "Korvalo");
    recordAPlay(40);
    EXPECT_STREQ(SDL_GetWindowTitle(win->sdlWindow()), "frame 41 of 41 - Korvalo");
    holdKey(SDLK_LEFT, KMOD_NONE, 1);
    frames(5);
    EXPECT_STREQ(SDL_GetWindowTitle(win->sdlWindow()), "frame 40 of 41 - Korvalo");
    // From here the title must follow the frame shown, not the tick, which is already 2 after a
    // rewind.
    holdKey(SDLK_HOME, KMOD_NONE, 1);
    frames(5);
    EXPECT_STREQ(SDL_GetWindowTitle(win->sdlWindow()), "frame 1 of 41 - Korvalo") << "the frame on the rink";
    holdKey(SDLK_RIGHT, KMOD_NONE, 1);
    frames(5);
    EXPECT_STREQ(SDL_GetWindowTitle(win->sdlWindow()), "frame 2 of 41 - Korvalo");
    holdKey(SDLK_ESCAPE, KMOD_NONE, 1);
    frames(30);
    EXPECT_TRUE(ctx().kit->find("WIN_EXIT"));
}

TEST_F(KeysTest, PasteFromTheSystemClipboardKeepsTheFieldsRules) {
    open(kSmall);
    toEditor();
    recordAPlay(10);
    holdKey(SDLK_s, KMOD_LCTRL, 1);
    frames(40);
    clickWidget("PlayName");
    frames(5);
    auto* field = ctx().kit->find<gui::TextInput>("PlayName");
    ASSERT_TRUE(field);
    // The paste below goes to whatever holds the keyboard, so the click must have given it to this
    // field.
    ASSERT_EQ(ctx().kit->keyboard().target(), field);
    // A megabyte of text with control characters and broken UTF-8 in it.
    std::string hostile = std::string("Po\x01we\n\xFF\xC3(r\xED\xA0\x80!") + std::string(1 << 20, 'x');
    ASSERT_EQ(SDL_SetClipboardText(hostile.c_str()), 0) << SDL_GetError();
    holdKey(SDLK_v, KMOD_LCTRL, 1);
    frames(2);
    // Control characters, broken UTF-8 and also the bracket and exclamation mark are dropped,
    // leaving Power and the x's. The result is exactly kPasteLimit long, so dropped bytes use up
    // none of the limit.
    EXPECT_EQ(field->text(), "Power" + std::string(gui::TextInput::kPasteLimit - 5, 'x'));
    // With the field holding the keyboard, Home moves its caret to the start instead of rewinding
    // the play, so Delete takes the P. The copy then takes the whole text although nothing was
    // selected.
    holdKey(SDLK_HOME, KMOD_NONE, 1);
    holdKey(SDLK_DELETE, KMOD_NONE, 1);
    holdKey(SDLK_c, KMOD_LCTRL, 1);
    frames(2);
    char* copied = SDL_GetClipboardText();
    EXPECT_EQ(std::string(copied), field->text());
    // SDL hands over the clipboard text as memory the caller must release with SDL_free; the check
    // above has made its own copy by then.
    SDL_free(copied);
    EXPECT_EQ(field->text().substr(0, 5), "ower" + std::string("x"));
}

TEST_F(KeysTest, CtrlZUndoesAndCtrlShiftZOrCtrlYRedoes) {
    open(kSmall);
    toEditor();
    recordAPlay(10);
    ASSERT_EQ(ctx().play.frames.size(), 11u);
    // The history holds two steps, Start and then the drag. One undo goes from 11 frames to 1, and
    // a second returns to placing the players.
    holdKey(SDLK_z, KMOD_LCTRL, 1);
    frames(5);
    EXPECT_EQ(ctx().play.frames.size(), 1u) << "the drag taken back, Start kept";
    holdKey(SDLK_z, KMOD_LCTRL | KMOD_LSHIFT, 1);
    frames(5);
    EXPECT_EQ(ctx().play.frames.size(), 11u);
    holdKey(SDLK_z, KMOD_LCTRL, 1);
    holdKey(SDLK_z, KMOD_LCTRL, 1);
    frames(5);
    EXPECT_TRUE(ctx().editor.inPlaceMode) << "Start taken back too";
    // Two redos bring back Start and then the drag, in the order they were made, which ends at 11
    // frames again.
    holdKey(SDLK_y, KMOD_LCTRL, 1);
    holdKey(SDLK_y, KMOD_LCTRL, 1);
    frames(5);
    EXPECT_EQ(ctx().play.frames.size(), 11u);
    // The drag is there to be undone at this point, so a z wrongly taken as undo would show as 1
    // frame.
    holdKey(SDLK_z, KMOD_NONE, 1);  // a plain z is no shortcut
    frames(5);
    EXPECT_EQ(ctx().play.frames.size(), 11u);
}
