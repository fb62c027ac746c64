/*
 * Uploads plays under several pins and compares the list route's whole answer with the expected
 * text, once for each kind of store. Plays with the pin 0000 appear in every list, and another
 * pin's plays only when the query names that pin. Each name is followed by a "~".
 */
#include "server_fixture.h"

using namespace server_testing;

namespace {

using ListTest = ServerTest;

const std::string kOpen = storage::playFileName("Breakout", "0000", 1);
const std::string kOpenToo = storage::playFileName("Power play", "0000", 9);
// This pin and the next differ only in case, which shows that pins are matched exactly.
const std::string kTeam = storage::playFileName("Breakout", "AB12", 1);
const std::string kTeamLowerCase = storage::playFileName("Breakout", "ab12", 1);
const std::string kOtherTeam = storage::playFileName("Forecheck", "ZZ99", 2);

TEST_P(ListTest, AnEmptyStoreListsNothing) { EXPECT_EQ(list(), ""); }

// The list is sorted by file name, so a team's plays stand among the others.
TEST_P(ListTest, TeamPlaysAreListedOnlyForTheirPin) {
    for (const std::string& name : {kOpen, kOpenToo, kTeam, kTeamLowerCase, kOtherTeam})
        ASSERT_EQ(upload(playJson(name), name)->status, 200);

    struct Case {
        const char* query;
        std::string expected;
    };
    // A pin that no play has, or an empty one, gets the same list as no query.
    const Case cases[] = {
        {"", kOpen + "~" + kOpenToo + "~"},
        {"?team=0000", kOpen + "~" + kOpenToo + "~"},
        {"?team=AB12", kOpen + "~" + kTeam + "~" + kOpenToo + "~"},
        {"?team=ab12", kOpen + "~" + kTeamLowerCase + "~" + kOpenToo + "~"},
        {"?team=ZZ99", kOpen + "~" + kOtherTeam + "~" + kOpenToo + "~"},
        {"?team=NONE", kOpen + "~" + kOpenToo + "~"},
        {"?team=", kOpen + "~" + kOpenToo + "~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(list(c.query), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(, ListTest, everyStore(), storeName);

}  // namespace
