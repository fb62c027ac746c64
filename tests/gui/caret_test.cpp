// The caret of a text field: the keys that move it and edit at it, and the clipboard's keys,
// with the field's character rules applied to pasted text.
#include "gui/utf8.h"
#include "kit_fixture.h"

using namespace gui_test;

namespace {

// Letters, digits, space and hyphen. The "!", "?" and "é" used below are outside this set, so
// their absence from the result shows the filter at work.
const char* kNameChars = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -";

// Starts each test with "Power" in a focused field and the caret behind its last letter, at 5. The
// window is opened first because the field's place refers to it by name.
struct CaretTest : KitFixture {
    gui::TextInput* field = nullptr;
    std::vector<std::string> changes;
    void SetUp() override {
        openWindow("WIN_SAVE");
        field = kit.textInput({.name = "PlayName",
                               .at = in("WIN_SAVE"),
                               .text = "Power",
                               .accepts = kNameChars,
                               .onChange = [this](const std::string& t) { changes.push_back(t); }});
        ASSERT_TRUE(actions.focus("PlayName"));
    }
    // Sends a full keystroke through the stage. The typed text travels with the down phase, and
    // the up phase carries none, so one press enters a character once.
    void press(const std::string& name, const std::string& text = "", bool ctrl = false) {
        static_cast<void>(runtime.stage().key({name, "down", text, ctrl}));
        static_cast<void>(runtime.stage().key({name, "up", "", ctrl}));
    }
    // Goes through the clipboard and Ctrl+V instead of calling the field, so the shortcut is
    // tested along with the filtering.
    void paste(const std::string& clipboard) {
        runtime.clipboard().setText(clipboard);
        press("v", "", true);
    }
    // The caret's place on screen, in the field's own units.
    double caretX() const {
        const engine::Group& g = field->group();
        // The caret is recognised by its shape: a visible rectangle narrower than 5 units. A
        // hidden or missing one gives -1, which is why a test for a value above 0 also proves that
        // it is shown.
        for (const auto& c : g.children())
            if (c->kind() == engine::Kind::Rect && c->width < 5 && c->visible) return c->x;
        return -1;
    }
};

}  // namespace

TEST_F(CaretTest, OpensAtTheEndAndIsShown) {
    EXPECT_EQ(field->caret(), 5u);
    EXPECT_GT(caretX(), 0);
    double atEnd = caretX();
    press("home");
    EXPECT_LT(caretX(), atEnd);
}

TEST_F(CaretTest, KeysMoveTheCaretAndEditAtIt) {
    struct Case {
        std::vector<std::string> keys;  // names; "t:X" types X
        std::string text;
        size_t caret;
    };
    // Carets count characters from 0. In the sixth case two lefts go from 5 to 3, deleteBack takes
    // the "w" and moves to 2, and delete takes the "e" without moving: "Por", 2.
    const std::vector<Case> cases = {
        {{"left", "left", "t:X"}, "PowXer", 4},
        {{"home", "t:A", "t:b"}, "AbPower", 2},
        {{"home", "left", "right", "right"}, "Power", 2},
        {{"end", "right", "t:s"}, "Powers", 6},
        {{"home", "deleteBack", "delete"}, "ower", 0},
        {{"left", "left", "deleteBack", "delete"}, "Por", 2},
        {{"end", "delete", "deleteBack"}, "Powe", 4},
        {{"home", "right", "t:!", "t:-"}, "P-ower", 2},  // "!" is no name character
    };
    for (const auto& c : cases) {
        // One field serves all the cases, so both its text and its caret are put back before the
        // next keys.
        field->setText("Power");
        press("end");
        for (const auto& k : c.keys) {
            if (k.rfind("t:", 0) == 0)
                press(k.substr(2), k.substr(2));
            else
                press(k);
        }
        EXPECT_EQ(field->text(), c.text) << testing::PrintToString(c.keys);
        EXPECT_EQ(field->caret(), c.caret) << testing::PrintToString(c.keys);
    }
}

TEST_F(CaretTest, OnScreenKeysTypeAndDeleteAtTheCaret) {
    press("left");
    press("left");
    // The two lefts leave the caret at 3, so "z" lands between "w" and "e" and moves it to 4. The
    // two DELs then remove "z" and "w", ending at 2.
    tap(*kit.keyboard().keyPoint("z"));
    EXPECT_EQ(field->text(), "Powzer");
    tap(*kit.keyboard().keyPoint("DEL"));
    tap(*kit.keyboard().keyPoint("DEL"));
    EXPECT_EQ(field->text(), "Poer");
    EXPECT_EQ(field->caret(), 2u);
}

TEST_F(CaretTest, PasteKeepsTheFieldsRules) {
    struct Case {
        const char* what;
        std::string clipboard;
        std::string text;  // after pasting at the caret between "Po" and "wer"
    };
    std::string megabyte(1 << 20, 'a');
    // The explicit length 8 counts the control bytes, and C2 85 is a control character in two
    // bytes. The invalid line holds a stray byte, a lead byte without its continuation, a
    // surrogate, an overlong form and a value above U+10FFFF; its "(" is valid but refused by the
    // field. Literals are split where a following letter would otherwise be read as part of the
    // hex escape.
    const std::vector<Case> cases = {
        {"plain", "ab 9", "Poab 9wer"},
        {"control characters", std::string("a\x01\tb\r\nc\x7f", 8) + "\xC2\x85" + "d", "Poabcdwer"},
        {"characters the field refuses", "a!b?c\xC3\xA9", "Poabcwer"},
        {"invalid UTF-8", "a\xFF" "b\xC3(c\xED\xA0\x80" "d\xC0\xAF" "e\xF4\x90\x80\x80", "Poabcdewer"},
        {"1 MB", megabyte, "Po" + std::string(gui::TextInput::kPasteLimit, 'a') + "wer"},
        {"empty", "", "Power"},
    };
    for (const auto& c : cases) {
        field->setText("Power");
        press("home");
        press("right");
        press("right");
        paste(c.clipboard);
        EXPECT_EQ(field->text(), c.text) << c.what;
        // The caret ends behind the pasted text, with the three letters "wer" after it: "Poab
        // 9wer" has 9 characters, so it is at 6. The empty paste leaves it at 2.
        EXPECT_EQ(field->caret(), gui::utf8::count(c.text) - 3) << c.what;
    }
}

TEST_F(CaretTest, CopyPutsTheFieldsTextOnTheClipboardAndShortcutsTypeNothing) {
    press("c", "", true);
    EXPECT_EQ(runtime.clipboard().text(), "Power");
    // This key carries the text "s", so it would be typed if Ctrl were not held.
    press("s", "s", true);
    EXPECT_EQ(field->text(), "Power");
    EXPECT_TRUE(kit.keyboard().isOpen());
}

TEST_F(CaretTest, AFieldThatCutsItsTextKeepsTheCaretWithinIt) {
    press("escape");
    // Declared before the call because the change handler captures the variable by reference and
    // needs the finished pointer when a change arrives.
    gui::TextInput* pin = nullptr;
    pin = kit.textInput({.name = "teamCode",
                         .at = in("WIN_SAVE"),
                         .text = "0000",
                         .onChange = [&pin](const std::string& t) {
                             if (gui::utf8::count(t) > 4) pin->setText(t.substr(0, 4));
                         }});
    ASSERT_TRUE(actions.focus("teamCode"));
    // Pasting at the end makes "0000123456", which the handler cuts back to "0000". The caret
    // would be at 10 and has to come back to 4.
    paste("123456");
    EXPECT_EQ(pin->text(), "0000");
    EXPECT_EQ(pin->caret(), 4u);
    press("home");
    // Here the cut falls behind the caret: "120000" becomes "1200", and the caret stays at 2.
    paste("12");
    EXPECT_EQ(pin->text(), "1200");
    EXPECT_EQ(pin->caret(), 2u);
}

// A field that holds at most four characters refuses what does not fit, at the caret or
// pasted, and keeps its own text whole.
TEST_F(CaretTest, AFullFieldRefusesWhatDoesNotFit) {
    kit.keyboard().close();
    kit.destroy("PlayName");
    kit.textInput({.name = "teamCode", .at = in("WIN_SAVE"), .text = "AB1", .accepts = "ABCDEFGHIJ0123456789", .maxLength = 4});
    auto* pin = kit.find<gui::TextInput>("teamCode");
    kit.keyboard().openOn(*pin);
    // Of "x9-8 7" the field takes 9, 8 and 7, but "AB1" leaves room for one character, so just the
    // 9 goes in.
    paste("x9-8 7");
    EXPECT_EQ(pin->text(), "AB19") << "only the characters it takes, as many as fit";
    press("home");
    press("C", "C");
    EXPECT_EQ(pin->text(), "AB19") << "a full field refuses a key instead of dropping its last character";
    // Deleting the "A" makes room, and the same key that was refused before now gives "CB19".
    press("delete");
    press("C", "C");
    EXPECT_EQ(pin->text(), "CB19");
}
