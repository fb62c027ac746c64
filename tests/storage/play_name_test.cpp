/*
 * Checks the rules that join a play's name, PIN and playbook into a file name, split such a name
 * again, and recognise names and documents that belong to plays. Each test runs a table of cases
 * through free functions, so no files are needed and no state passes between the tests. Several
 * cases build their input with playFileName, so the reading tests rest on the first test, which
 * compares that function with names written out in full.
 */
#include <gtest/gtest.h>

#include "storage/play_name.h"

namespace {

using namespace storage;

// Both names that use this have 12 characters, and 12 and 48 make the fixed width of 60.
const std::string k48Spaces(48, ' ');

TEST(PlayNameTest, BuildsTheSeventyOneCharacterName) {
    struct Case {
        std::string name, pin;
        int playbook;
        std::string expected;
    };
    // 11 characters and 49 more make exactly 60, the longest name that fits without being cut.
    const std::string sixty = "Breakout-2 " + std::string(49, 'x');
    const Case cases[] = {
        {"Breakout 123", "0000", 3, "Breakout 123" + k48Spaces + "0000_3.json"},
        {"Power Play A", "AB12", 9, "Power Play A" + k48Spaces + "AB12_9.json"},
        {sixty, "0000", 1, sixty + "0000_1.json"},                 // no spaces between name and PIN
        {sixty + "overflow", "0000", 1, sixty + "0000_1.json"},    // cut to 60
        {"", "0000", 2, std::string(60, ' ') + "0000_2.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string fileName = playFileName(c.name, c.pin, c.playbook);
        EXPECT_EQ(fileName, c.expected);
        EXPECT_EQ(fileName.size(), kPlayFileNameLength);
    }
}

TEST(PlayNameTest, ReadsThePartsBack) {
    // Trailing spaces cannot be told from padding, so they are lost, while leading and inner ones
    // stay. A playbook that is not 1 to 9 reads as no value. A name without the play layout is
    // shown whole, with an empty PIN.
    struct Case {
        std::string fileName, shown, pin;
        std::optional<int> playbook;
    };
    const Case cases[] = {
        {playFileName("Power Play A", "AB12", 9), "Power Play A", "AB12", 9},
        {playFileName(" Two  spaces ", "0000", 1), " Two  spaces", "0000", 1},
        {playFileName("", "0000", 5), "", "0000", 5},
        {"Breakout" + std::string(52, ' ') + "0000_0.json", "Breakout", "0000", std::nullopt},
        {"Breakout" + std::string(52, ' ') + "0000_x.json", "Breakout", "0000", std::nullopt},
        {"Short_1.json", "Short_1.json", "", std::nullopt},
        {"", "", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        EXPECT_EQ(shownPlayName(c.fileName), c.shown);
        EXPECT_EQ(playTeamPin(c.fileName), c.pin);
        EXPECT_EQ(playbookOf(c.fileName), c.playbook);
    }
}

TEST(PlayNameTest, TellsPlayFileNamesLooselyAndStrictly) {
    const std::string good = playFileName("Breakout-2 left", "aB12", 4);
    const std::string name60 = good.substr(0, 60);
    // The loose test asks only for an underscore as the 65th character, so 64 letters and "_"
    // pass. The strict one also wants 71 characters, a playbook from 1 to 9, ".json" in lower
    // case, and plain letters and digits in the PIN.
    struct Case {
        const char* what;
        std::string fileName;
        bool loose, strict;
    };
    // Most of the altered names replace as many bytes as they add, so the length stays 71 and only
    // the character in question can fail the strict test. The NUL case gives its length because a
    // C string would end at the NUL.
    const Case cases[] = {
        {"a saved play", good, true, true},
        {"every playbook digit", playFileName("X", "0000", 9), true, true},
        {"settings file", "settings.json", false, false},
        {"underscore elsewhere", "Breakout_1.json", false, false},
        {"playbook 0", name60 + "0000_0.json", true, false},
        {"playbook letter", name60 + "0000_a.json", true, false},
        {"two-digit playbook", playFileName("X", "0000", 10), true, false},
        {"70 characters", good.substr(1), false, false},
        {"72 characters", good + "x", true, false},
        {"underscore only at 65", std::string(64, 'x') + "_", true, false},
        {"slash in the name", "a/b" + good.substr(3), true, false},
        {"dots in the name", ".." + good.substr(2), true, false},
        {"other punctuation", "Break!" + good.substr(6), true, false},
        {"letter outside ASCII", "Caf\xc3\xa9" + good.substr(5), true, false},
        {"NUL in the name", std::string("a\0b", 3) + good.substr(3), true, false},
        {"PIN with a dash", name60 + "00-0_1.json", true, false},
        {"PIN with a space", name60 + "00 0_1.json", true, false},
        {"other extension", name60 + "0000_1.jsno", true, false},
        {"upper-case extension", name60 + "0000_1.JSON", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(isPlayFileName(c.fileName), c.loose);
        EXPECT_EQ(isWellFormedPlayFileName(c.fileName), c.strict);
    }
}

TEST(PlayNameTest, APlayDocumentIsAnObjectWithAPlayersArray) {
    using nlohmann::json;
    // An empty "players" array is enough here: only the outer shape is judged, not whether a frame
    // is present. The last case is a JSON null.
    const std::pair<json, bool> cases[] = {
        {json::parse(R"({"name":"x","players":[1,true,0]})"), true},
        {json::parse(R"({"players":[]})"), true},
        {json::parse(R"({"name":"x"})"), false},
        {json::parse(R"({"players":{"1":2}})"), false},
        {json::parse(R"({"players":null})"), false},
        {json::parse(R"([{"players":[]}])"), false},
        {json::parse("42"), false},
        {json(), false},
    };
    for (const auto& [document, expected] : cases) {
        SCOPED_TRACE(document.dump());
        EXPECT_EQ(isPlayDocument(document), expected);
    }
}

}  // namespace
