/*
 * Exercises the on-screen keyboard from opening on a field to closing again. Input reaches it by
 * three routes: touches on its keys, the scripted actions, and key events from a physical
 * keyboard. The field's callbacks record what comes out, with edits in one list and tap, open and
 * close in another, so the order of each can be compared on its own. A test has to open the
 * keyboard before typing, since keys sent while it is closed do not reach the field.
 */
#include "kit_fixture.h"

using namespace gui_test;

namespace {

// Space and hyphen are left out, although the keyboard has keys for both, so the tests can press
// keys the field refuses.
const char* kPinChars = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

struct KeyboardTest : KitFixture {
    gui::TextInput* field = nullptr;
    std::vector<std::string> changes;
    void SetUp() override {
        openWindow("WIN_SETTINGS");
        field = kit.textInput({.name = "teamCode",
                               .at = in("WIN_SETTINGS"),
                               .text = "AB12",
                               .accepts = kPinChars,
                               .onTap = [this] { log.push_back("tap"); },
                               .onKeyboardOpen = [this] { log.push_back("open"); },
                               .onChange = [this](const std::string& t) { changes.push_back(t); },
                               .onKeyboardClose = [this](const std::string& t) { log.push_back("close " + t); }});
    }
    gui::Keyboard& keyboard() { return kit.keyboard(); }
    // The id has to name a key the keyboard has, because the returned point is dereferenced
    // without a check.
    void pressKey(const std::string& id) { tap(*keyboard().keyPoint(id)); }
    void physical(const std::string& name, const std::string& text = "") {
        static_cast<void>(runtime.stage().key({name, "down", text}));
        static_cast<void>(runtime.stage().key({name, "up", ""}));
    }
};

}  // namespace

TEST_F(KeyboardTest, TapOnTheFieldOpensTheKeyboardOnItOverTheLowerHalf) {
    tap(centre(*field));
    EXPECT_TRUE(keyboard().isOpen());
    EXPECT_EQ(keyboard().target(), field);
    EXPECT_EQ(log, (std::vector<std::string>{"tap", "open"}));
    EXPECT_EQ(kit.describeKeyboard(), (nlohmann::json{{"open", true}, {"target", "teamCode"}}));
    // The screen is 768 high, so the lower half starts at 384 and is 384 high.
    gui::Box area = keyboard().area();
    EXPECT_DOUBLE_EQ(area.top, 384);
    EXPECT_DOUBLE_EQ(area.height, 384);
    for (const char* id : {"q", "p", "a", "-", "z", "SHIFT", "DEL", "CLEAR", "ENTER", "OK", " ", "0"})
        EXPECT_TRUE(area.contains(keyboard().keyPoint(id)->x, keyboard().keyPoint(id)->y)) << id;
}

TEST_F(KeyboardTest, TypedCharactersTheFieldAcceptsAreAppended) {
    field->setText("");
    EXPECT_TRUE(actions.focus("teamCode"));
    // The hyphen and the space are refused, and SHIFT holds for one letter: the first "q" comes
    // out as "Q", the second as "q".
    for (const char* id : {"x", "-", " ", "7", "SHIFT", "q", "q"}) pressKey(id);
    EXPECT_EQ(field->text(), "x7Qq");
    // Refused keys leave no entry here, so a change is reported just for text that really changed.
    EXPECT_EQ(changes, (std::vector<std::string>{"x", "x7", "x7Q", "x7Qq"}));
    // Of this string "Z", "z" and "9" are accepted. A refused character is skipped and does not
    // stop the ones behind it.
    EXPECT_TRUE(actions.keys("Zz!\xC3\xA9 9"));
    EXPECT_EQ(field->text(), "x7QqZz9");
}

TEST_F(KeyboardTest, DelClearEnterAndOkEditAndCloseTheField) {
    EXPECT_TRUE(actions.focus("teamCode"));
    EXPECT_TRUE(actions.key("DEL"));
    EXPECT_EQ(field->text(), "AB1");
    EXPECT_TRUE(actions.key("CLEAR"));
    EXPECT_EQ(field->text(), "");
    pressKey("DEL");  // nothing left: no change reported
    EXPECT_EQ(changes, (std::vector<std::string>{"AB1", ""}));
    EXPECT_TRUE(actions.keys("k9"));
    EXPECT_TRUE(actions.key("ENTER"));
    EXPECT_FALSE(keyboard().isOpen());
    EXPECT_EQ(log.back(), "close k9");
    EXPECT_TRUE(actions.focus("teamCode"));
    EXPECT_TRUE(actions.key("OK"));
    EXPECT_FALSE(keyboard().isOpen());
    // With the keyboard closed the actions report failure instead of editing the field.
    EXPECT_FALSE(actions.key("OK"));
    EXPECT_FALSE(actions.keys("a"));
}

TEST_F(KeyboardTest, DelRepeatsWhileHeld) {
    field->setText("abcdefghij");
    EXPECT_TRUE(actions.focus("teamCode"));
    frames(1);
    gui::Point del = *keyboard().keyPoint("DEL");
    down(del);
    // The first character goes at the touch itself, before the repeat delay starts to count.
    EXPECT_EQ(field->text(), "abcdefghi");
    // waitMs can overshoot by almost one frame, about 17 ms, so stopping 20 ms early still ends
    // before the first repeat.
    waitMs(gui::Keyboard::kRepeatDelayMs - 20);
    EXPECT_EQ(field->text(), "abcdefghi");
    // Covers the rest of the delay and three repeat intervals. Depending on where the frames fall,
    // three or four repeats have run, which leaves 6 or 5 of the 9 characters.
    waitMs(20 + 3 * gui::Keyboard::kRepeatMs + 5);
    std::string held = field->text();
    EXPECT_GE(held.size(), 5u);
    EXPECT_LE(held.size(), 6u);
    up(del);
    waitMs(1000);
    EXPECT_EQ(field->text(), held);
}

TEST_F(KeyboardTest, ATouchOutsideClosesItAndGoesNoFurther) {
    bool reset = false;
    kit.button(
        {.name = "BUT_RESET", .at = in("WIN_SETTINGS"), .caption = "Reset PIN", .onRelease = [&] { reset = true; }});
    EXPECT_TRUE(actions.focus("teamCode"));
    // The first tap is used up by closing the keyboard. The same tap at the end of the test does
    // reach the button, which shows that the keyboard was what held it back.
    tap(centre(*kit.find("BUT_RESET")));
    EXPECT_FALSE(keyboard().isOpen());
    EXPECT_FALSE(reset);
    EXPECT_TRUE(actions.focus("teamCode"));
    EXPECT_TRUE(actions.outside());
    EXPECT_FALSE(keyboard().isOpen());
    EXPECT_FALSE(actions.outside());
    tap(centre(*kit.find("BUT_RESET")));
    EXPECT_TRUE(reset);
}

TEST_F(KeyboardTest, ClosingOnAnEmptiedFieldBringsBackItsTextBeforeTheCloseHandler) {
    EXPECT_TRUE(actions.focus("teamCode"));
    EXPECT_TRUE(actions.key("CLEAR"));
    EXPECT_TRUE(actions.key("OK"));
    EXPECT_EQ(field->text(), "AB12");
    // Bringing the text back counts as a change and is reported, and the close handler then
    // receives the restored text, not the empty one.
    EXPECT_EQ(changes.back(), "AB12");
    EXPECT_EQ(log.back(), "close AB12");
}

TEST_F(KeyboardTest, APhysicalKeyboardTypesIntoItWhileItIsOpen) {
    bool appGotBack = false;
    // Returning true claims the event. The flag therefore stays false for as long as the open
    // keyboard takes "back" ahead of this listener.
    runtime.stage().addKeyListener([&](const engine::KeyEvent& e) {  // like the editor's back key
        if (e.name != "back" || e.phase != "down") return false;
        appGotBack = true;
        return true;
    });
    physical("a", "a");
    EXPECT_EQ(field->text(), "AB12");  // closed: not for the keyboard

    EXPECT_TRUE(actions.focus("teamCode"));
    // "x" makes "AB12x", "!" is refused, and the two deletions take the "x" and the "2".
    physical("x", "x");
    physical("!", "!");
    physical("deleteBack");
    physical("deleteBack");
    EXPECT_EQ(field->text(), "AB1");
    physical("enter");
    EXPECT_FALSE(keyboard().isOpen());

    for (const char* close : {"escape", "back"}) {
        EXPECT_TRUE(actions.focus("teamCode"));
        physical(close);
        EXPECT_FALSE(keyboard().isOpen()) << close;
    }
    EXPECT_FALSE(appGotBack);
    physical("back");
    EXPECT_TRUE(appGotBack);
}

TEST_F(KeyboardTest, DestroyingItsFieldClosesItQuietly) {
    EXPECT_TRUE(actions.focus("teamCode"));
    // The field goes with its window. The log below has no "close" entry, so the close handler
    // must not run for a field that is being destroyed.
    kit.destroy("WIN_SETTINGS");
    EXPECT_FALSE(keyboard().isOpen());
    EXPECT_EQ(log, (std::vector<std::string>{"tap", "open"}));
}

TEST_F(KeyboardTest, ItOpensAboveWindowsCreatedBeforeIt) {
    // This window is newer than the field's own but older than the opening of the keyboard, which
    // must still come out on top to take the key.
    kit.window({.name = "WIN_TOP", .title = "Top"});
    field->setText("");
    kit.keyboard().openOn(*field);
    EXPECT_TRUE(actions.keys("q"));
    EXPECT_EQ(field->text(), "q");
}
