/*
 * Checks the text helpers below the widgets: splitting and shortening UTF-8 strings by whole
 * letters, breaking text into lines, and cutting text to a width. Layout uses metrics with a fixed
 * advance, so each expected line can be worked out by counting characters.
 */
#include <gtest/gtest.h>

#include "gui/text_layout.h"
#include "gui/utf8.h"
#include "support/test_device.h"

using Lines = std::vector<std::string>;

TEST(Utf8, DeletingTakesOneWholeLetter) {
    // The accented letter takes two bytes, the euro sign three and the last symbol four; each must
    // go as a whole.
    struct Case {
        std::string before, after;
    } cases[] = {
        {"", ""},       {"ab", "a"}, {"caf\xC3\xA9", "caf"}, {"\xE2\x82\xAC", ""}, {"a\xF0\x9F\x8F\x92", "a"},
        {"a\xC3", "a"},  // a stray lead byte is one unit of its own
    };
    for (const auto& c : cases) {
        std::string s = c.before;
        gui::utf8::popBack(s);
        EXPECT_EQ(s, c.after) << c.before;
    }
    EXPECT_EQ(gui::utf8::split("h\xC3\xA9!"), (Lines{"h", "\xC3\xA9", "!"}));
}

TEST(TextLayout, BarBreaksLinesAndLongLinesWrapBetweenWords) {
    testing_support::FixedMetrics metrics;  // 6 units a character at size 10
    gui::TextStyle style{&metrics, "f", 10};
    // A width of 42 holds 7 characters, "aaa bbb". A word longer than the line is cut, and its
    // rest shares a line with the next word: "fgh y". Width 0 turns wrapping off.
    struct Case {
        std::string text;
        double width;
        Lines lines;
    } cases[] = {
        {"one|two", 0, {"one", "two"}},
        {"a||b|", 0, {"a", "", "b", ""}},
        {"aaa bbb ccc", 42, {"aaa bbb", "ccc"}},
        {"aaa bbb ccc", 1000, {"aaa bbb ccc"}},
        {"abcdefghij", 24, {"abcd", "efgh", "ij"}},
        {"x abcdefgh y", 30, {"x", "abcde", "fgh y"}},
        {"caf\xC3\xA9 caf\xC3\xA9", 30, {"caf\xC3\xA9", "caf\xC3\xA9"}},
    };
    for (const auto& c : cases) EXPECT_EQ(gui::layoutLines(style, c.text, c.width), c.lines) << c.text;
}

TEST(TextLayout, FittingKeepsTheEndOfAFieldAndTheStartOfACaption) {
    testing_support::FixedMetrics metrics;
    gui::TextStyle style{&metrics, "f", 10};
    EXPECT_EQ(gui::fittingTail(style, "abcdefgh", 30), "defgh");
    EXPECT_EQ(gui::fittingTail(style, "abc", 30), "abc");
    // Five characters fit in 30 units, and the ellipsis takes one of those places.
    EXPECT_EQ(gui::fittingHead(style, "abcdefgh", 30), "abcd\u2026");
    EXPECT_EQ(gui::fittingHead(style, "abc", 30), "abc");
}
