// The keyboard on a text box: the caret, its keys, paste and copy, as on a one-line field,
// with "|" for a line break and the shown lines following the caret.
#include "gui/utf8.h"
#include "kit_fixture.h"

using namespace gui_test;

namespace {

// Starts each test with the keyboard open on a box holding "Cycle low", 9 characters. Unlike the
// one-line field, the box is given no list of accepted characters.
struct TextBoxCaretTest : KitFixture {
    gui::TextBox* box = nullptr;
    std::vector<std::string> changes;
    void SetUp() override {
        openWindow("WIN_DESC");
        box = kit.textBox({.name = "PlayDesc",
                           .at = {.window = "WIN_DESC", .left = 0, .top = 0, .width = 400, .height = 120},
                           .text = "Cycle low",
                           .onChange = [this](const std::string& t) { changes.push_back(t); }});
        // Opened directly, without a tap on the box.
        kit.keyboard().openOn(*box);
    }
    // The down phase alone carries the text, so one press types one character.
    void press(const std::string& name, const std::string& text = "", bool ctrl = false) {
        static_cast<void>(runtime.stage().key({name, "down", text, ctrl}));
        static_cast<void>(runtime.stage().key({name, "up", "", ctrl}));
    }
    void paste(const std::string& clipboard) {
        runtime.clipboard().setText(clipboard);
        press("v", "", true);
    }
    // Finds the caret by its narrow rectangle whether or not it is visible, so a test can check
    // that it has been hidden. Returns null when the box has no such rectangle; the object stays
    // owned by the box's group.
    const engine::DisplayObject* caretLook() const {
        for (const auto& c : box->group().children())
            if (c->kind() == engine::Kind::Rect && c->width < 5) return c.get();
        return nullptr;
    }
};

}  // namespace

TEST_F(TextBoxCaretTest, KeysMoveTheCaretAndEditAtIt) {
    struct Case {
        std::vector<std::string> keys;  // names; "t:X" types X
        std::string text;
        size_t caret;
    };
    // The "|" counts as one character. In the last case three lefts go from 9 to 6, enter puts the
    // bar there and moves to 7, and "g" moves to 8. In the sixth, deleteBack takes the "l" and
    // delete the "o", leaving "Cycle w" with the caret at 6.
    const std::vector<Case> cases = {
        {{"left", "left", "left", "t:X"}, "Cycle Xlow", 7},
        {{"home", "t:A", "t:b"}, "AbCycle low", 2},
        {{"home", "left", "right", "right"}, "Cycle low", 2},
        {{"end", "right", "t:s"}, "Cycle lows", 10},
        {{"home", "deleteBack", "delete"}, "ycle low", 0},
        {{"left", "left", "deleteBack", "delete"}, "Cycle w", 6},
        {{"left", "left", "left", "enter", "t:g"}, "Cycle |glow", 8},
    };
    for (const auto& c : cases) {
        box->setText("Cycle low");
        press("end");
        for (const auto& k : c.keys) {
            if (k.rfind("t:", 0) == 0)
                press(k.substr(2), k.substr(2));
            else
                press(k);
        }
        EXPECT_EQ(box->text(), c.text) << testing::PrintToString(c.keys);
        EXPECT_EQ(box->caret(), c.caret) << testing::PrintToString(c.keys);
    }
    EXPECT_TRUE(kit.keyboard().isOpen()) << "Enter breaks the line and leaves the keyboard open";
}

TEST_F(TextBoxCaretTest, OnScreenKeysEditAtTheCaret) {
    press("home");
    // At the start of the text ENTER inserts a bar and leaves the caret behind it, so "z" follows
    // the bar and DEL removes just the "z".
    tap(*kit.keyboard().keyPoint("ENTER"));
    tap(*kit.keyboard().keyPoint("z"));
    EXPECT_EQ(box->text(), "|zCycle low");
    tap(*kit.keyboard().keyPoint("DEL"));
    EXPECT_EQ(box->text(), "|Cycle low");
    EXPECT_EQ(changes.back(), "|Cycle low");
    tap(*kit.keyboard().keyPoint("CLEAR"));
    tap(*kit.keyboard().keyPoint("OK"));
    EXPECT_EQ(box->text(), "") << "a text box may be emptied: the keyboard does not bring its text back";
}

TEST_F(TextBoxCaretTest, PasteTakesPrintableTextAtTheCaretWithLineBreaksAsBars) {
    struct Case {
        const char* what;
        std::string clipboard;
        std::string text;  // after pasting between "Cycle " and "low"
    };
    std::string megabyte(1 << 20, 'a');
    // The explicit length 7 takes in the control byte at the end. A carriage return with its line
    // feed makes one bar, not two, while the tab is dropped without a space in its place. The "("
    // after the broken lead byte is kept, because just the invalid byte is removed.
    const std::vector<Case> cases = {
        {"plain, any character", "D to D! ", "Cycle D to D! low"},
        {"line breaks become bars, other controls go", std::string("a\r\nb\tc\x01", 7), "Cycle a|bclow"},
        {"invalid UTF-8", "a\xFF" "b\xC3(", "Cycle ab(low"},
        {"1 MB", megabyte, "Cycle " + std::string(gui::EditableText::kPasteLimit, 'a') + "low"},
    };
    for (const auto& c : cases) {
        box->setText("Cycle low");
        press("end");
        // Three lefts from 9 put the caret at 6, in front of "low".
        for (int i = 0; i < 3; ++i) press("left");
        paste(c.clipboard);
        EXPECT_EQ(box->text(), c.text) << c.what;
        // "low" stays behind the caret: "Cycle a|bclow" has 13 characters, so the caret is at 10.
        EXPECT_EQ(box->caret(), gui::utf8::count(c.text) - 3) << c.what;
    }
    // The box still holds the last case's text, which is 9 characters longer than the paste limit,
    // and copying has to give it whole.
    press("c", "", true);
    EXPECT_EQ(runtime.clipboard().text(), box->text());
}

// Taller than the box, the text shows the lines up to the caret's while it is edited, and
// its last lines once the keyboard is closed.
TEST_F(TextBoxCaretTest, TheShownLinesFollowTheCaret) {
    box->setText("1|2|3|4|5|6|7|8");
    press("end");
    auto last = box->shownLines();
    // The test needs a box too small for the eight lines; if they all fitted, moving the caret
    // would scroll nothing.
    ASSERT_LT(last.size(), 8u);
    EXPECT_EQ(last.back(), "8");
    // Stops the test here if there is no caret, since the lines below dereference it.
    ASSERT_NE(caretLook(), nullptr);
    EXPECT_TRUE(caretLook()->visible);
    double yAtEnd = caretLook()->y;
    press("home");
    EXPECT_EQ(box->shownLines().front(), "1");
    EXPECT_LT(caretLook()->y, yAtEnd);
    kit.keyboard().close();
    EXPECT_FALSE(caretLook()->visible);
    EXPECT_EQ(box->shownLines(), last);
}
