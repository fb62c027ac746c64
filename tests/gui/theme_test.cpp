/*
 * Checks that the theme file loads with the expected icon glyphs and that damaged theme text is
 * refused with an error naming the faulty entry. The damaged texts are made from the real file by
 * a single replacement each, so the rest of the text stays valid.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "gui/theme.h"
#include "gui/utf8.h"
#include "kit_fixture.h"

TEST(Theme, IconNumbersMapToTheirFontAwesomeGlyphs) {
    gui::Theme theme = gui_test::theme1();
    struct Case {
        int icon;
        char32_t glyph;
    } cases[] = {
        {14, 0xF075}, {15, 0xF00C}, {16, 0xF00D}, {65, 0xF021}, {66, 0xF07C}, {67, 0xF0C7}, {68, 0xF0C0},
        {69, 0xF049}, {70, 0xF048}, {71, 0xF04B}, {72, 0xF04D}, {73, 0xF051}, {74, 0xF0C4}, {75, 0xF013},
        {76, 0xF059}, {77, 0xF0ED}, {78, 0xF0EE}, {79, 0xF030}, {80, 0xF05A}, {82, 0xF1FC}, {83, 0xF040},
    };
    for (const auto& c : cases) EXPECT_EQ(theme.icon(c.icon), gui::utf8::encode(c.glyph)) << "icon " << c.icon;
    // An icon number without a glyph gives an empty string.
    EXPECT_EQ(theme.icon(81), "");
    EXPECT_EQ(theme.fonts.icons, "fonts/fontawesome-webfont.ttf");
}

TEST(Theme, FaultsAreReportedNotGuessed) {
    std::ifstream in(KORVALO_SOURCE_DIR "/assets/themes/theme_1/theme.json");
    std::stringstream good;
    good << in.rdbuf();
    // Replaces the first match only. `from` must occur in the file exactly as written, spacing
    // included: otherwise find returns npos and replace throws std::out_of_range.
    auto broken = [&](const std::string& from, const std::string& to) {
        std::string s = good.str();
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // The error has to contain the path of the bad entry. An icon is named by its number, so the
    // bad code that replaces "f00c" is reported as "icons.15".
    struct Case {
        std::string json, errorMentions;
    } cases[] = {
        {"not json", "JSON"},
        {broken("\"window\": \"#27313c\"", "\"window\": \"27313c\""), "colors.window"},
        {broken("\"accent\": \"#2f8cf0\"", "\"accent\": \"#2f8cfg\""), "colors.accent"},
        {broken("\"rowHeight\": 40,", ""), "metrics.rowHeight"},
        {broken("\"code\": \"f00c\"", "\"code\": \"zz\""), "icons.15"},
    };
    for (const auto& c : cases) {
        auto load = gui::parseTheme("t", c.json);
        EXPECT_FALSE(load.theme);
        EXPECT_NE(load.error.find(c.errorMentions), std::string::npos) << load.error;
    }
    // The unchanged text parses, which shows that the failures above come from the replacements.
    EXPECT_TRUE(gui::parseTheme("t", good.str()).theme);
    EXPECT_FALSE(gui::loadTheme("/nonexistent", "theme_1").theme);
}
