// The server's list answer: cut into entries, and only well-formed play file names taken.
#include <gtest/gtest.h>

#include "sharing/shared_list.h"
#include "storage/play_name.h"

namespace {

using sharing::sharedPlayLists;
using sharing::splitEntries;
using storage::playFileName;

using Entries = std::vector<std::string>;

// Splitting gives one entry more than there are tildes, so an empty text yields a single empty
// entry and "~" yields two. Spaces and line breaks stay in the entries, since nothing is trimmed
// here.
TEST(SplitEntriesTest, CutsAtEveryTildeAndKeepsTheRest) {
    struct Case {
        std::string text;
        Entries entries;
    };
    const Case cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {"a~", {"a", ""}},
        {"a~b", {"a", "b"}},
        {"a~b~", {"a", "b", ""}},
        {"~", {"", ""}},
        {"a~~b", {"a", "", "b"}},
        {"a b\n~ c", {"a b\n", " c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(splitEntries(c.text), c.entries);
    }
}

// The file names of the shared list of each playbook 1..9.
std::vector<Entries> names(const sharing::SharedPlayLists& lists) {
    // The lists are indexed by playbook number from 1 but the result from 0, so playbook 9 is
    // found at out[8].
    std::vector<Entries> out;
    for (int k = 1; k <= 9; ++k) {
        Entries files;
        for (const auto& e : lists[k]) files.push_back(e.fileName);
        out.push_back(files);
    }
    return out;
}

struct SharedListTest : ::testing::Test {
    const std::string breakout = playFileName("Breakout 2", "0000", 1);
    const std::string power = playFileName("Power Play", "HAWK", 1);
    const std::string powerLower = playFileName("Power Play low", "hawk", 1);
    const std::string drill = playFileName("Drill-3", "HAWK", 2);
    const std::string other = playFileName("Other team", "BEAR", 9);
    // Each name is followed by a tilde, so splitting this text leaves an empty entry at the end
    // that must not become a play. Members initialise in declaration order, so this one has to
    // stay below the five names it joins.
    const std::string answer = breakout + "~" + power + "~" + powerLower + "~" + drill + "~" + other + "~";
};

TEST_F(SharedListTest, SortsEntriesIntoTheirPlaybooksInAnswerOrder) {
    auto lists = sharedPlayLists(answer, false, "HAWK");
    auto got = names(lists);
    EXPECT_EQ(got[0], (Entries{breakout, power, powerLower}));
    EXPECT_EQ(got[1], (Entries{drill}));
    EXPECT_EQ(got[8], (Entries{other}));
    for (int k = 3; k <= 8; ++k) EXPECT_TRUE(lists[k].empty()) << k;
    // The caption comes back without the padding that fills the first 60 characters of the file
    // name.
    EXPECT_EQ(lists[1][0].caption, "Breakout 2");
    EXPECT_EQ(lists[2][0].caption, "Drill-3");
}

TEST_F(SharedListTest, TeamFilterKeepsOnlyTheExactPin) {
    auto got = names(sharedPlayLists(answer, true, "HAWK"));
    EXPECT_EQ(got[0], (Entries{power}));  // not "0000", not "hawk"
    EXPECT_EQ(got[1], (Entries{drill}));
    EXPECT_TRUE(got[8].empty());
}

TEST_F(SharedListTest, AFinalTildeChangesNothing) {
    EXPECT_EQ(names(sharedPlayLists(answer, false, "0000")),
              names(sharedPlayLists(answer.substr(0, answer.size() - 1), false, "0000")));
}

TEST_F(SharedListTest, TakesOnlyWellFormedPlayFileNames) {
    const std::string name60 = breakout.substr(0, 60);
    // A good name is 60 characters, a four-character pin, an underscore, a playbook digit from 1
    // to 9 and ".json", 71 in all. The two path cases replace as many characters as they insert
    // (22 and 3), so their length is right and their content has to get them refused.
    const Entries refused = {
        "\n" + breakout,                      // a line break before the name
        " " + breakout,                       // a space before it
        name60 + "0000_0.json",               // playbook 0
        name60 + "0000_x.json",               // playbook letter
        "../../../../etc/passwd" + breakout.substr(22),  // leaves the directory
        "a/b" + breakout.substr(3),           // a path
        name60 + "0000_1.json.sh",            // another extension
        std::string(63, 'x') + "_1.json",     // one character short
        "settings.json",
        "",
    };
    std::string text;
    for (const std::string& e : refused) text += e + "~";
    auto lists = sharedPlayLists(text + breakout, false, "0000");
    // Several refused names end in "_1.json" and would land in this list if they were let through.
    // With the good name last, the check also shows that a bad entry does not end the scan.
    EXPECT_EQ(names(lists)[0], (Entries{breakout}));
    for (int k = 2; k <= 9; ++k) EXPECT_TRUE(lists[k].empty()) << k;
}

}  // namespace
