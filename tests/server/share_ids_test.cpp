/*
 * Checks that share ids and play names lead to each other, also after a restart, and that the HTML
 * pages escape and filter what they show. The restart tests write through one ShareIds and read
 * through a second on the same folder, so the answer must come from the file. The page tests pass
 * made-up plays straight to the functions and search the returned text.
 */
#include "server/share_ids.h"

#include <set>

#include "server/pages.h"
#include "server_fixture.h"

using namespace server_testing;

namespace {

const std::string kName = storage::playFileName("Breakout", "0000", 1);
const std::string kTeamName = storage::playFileName("Breakout", "AB12", 1);

TEST(ShareIds, AnIdIsKeptForItsPlayAndAcrossARestart) {
    TempDir dir;
    std::string id, teamId;
    {
        server::ShareIds ids(dir.path() / "shares");  // made when the first id is written
        id = ids.idFor(kName).value;
        teamId = ids.idFor(kTeamName).value;
        EXPECT_EQ(ids.idFor(kName).value, id);
        EXPECT_NE(id, teamId);
    }
    server::ShareIds again(dir.path() / "shares");
    EXPECT_EQ(again.find(kName), id);
    EXPECT_EQ(again.nameOf(teamId), kTeamName);
    EXPECT_EQ(again.idFor(kTeamName).value, teamId);
}

TEST(ShareIds, ALineCutShortOrForeignIsSkippedAndTheNextIdStillReadsBack) {
    TempDir dir;
    const std::string good = "abcdefghijklmnopqrstuv";
    // The stream is a temporary and closes here, before ShareIds reads the file. The path-like id
    // has the 22 characters of a good one, so its length does not give it away.
    std::ofstream(dir.path() / "ids", std::ios::binary)
        << good << " " << kName << "\n"
        << "short " << kTeamName << "\n"
        << "../../../etc/passwd_xx " << kTeamName << "\n"
        << "ABCDEFGHIJKLMNOPQRSTUV " << kTeamName.substr(0, 30);  // cut short by a crash
    std::string teamId;
    {
        server::ShareIds ids(dir.path());
        EXPECT_EQ(ids.find(kName), good);
        EXPECT_FALSE(ids.find(kTeamName));
        EXPECT_FALSE(ids.nameOf("ABCDEFGHIJKLMNOPQRSTUV"));
        teamId = ids.idFor(kTeamName).value;
    }
    // The cut line had no line end; an id written straight after it would join it into one
    // unreadable line and be lost here.
    EXPECT_EQ(server::ShareIds(dir.path()).find(kTeamName), teamId);
}

TEST(ShareIds, MalformedIdsNameNothing) {
    TempDir dir;
    server::ShareIds ids(dir.path());
    const std::string id = ids.idFor(kName).value;
    // In order: empty, 21 characters, 23 characters, and twice 22 characters with a last one that
    // no id may hold.
    for (const std::string& text : {std::string(), id.substr(1), id + "a", id.substr(0, 21) + "/", id.substr(0, 21) + "."})
        EXPECT_FALSE(ids.nameOf(text)) << text;
    EXPECT_EQ(ids.nameOf(id), kName);
}

TEST(ShareIds, NewIdsAreWellFormedAndDoNotRepeat) {
    std::set<std::string> seen;
    for (int i = 0; i < 2000; ++i) {
        std::string id = server::newShareId();
        ASSERT_TRUE(server::isShareId(id)) << id;
        EXPECT_TRUE(seen.insert(id).second) << id;
    }
}

TEST(ShareIds, AnUnwritableTableGivesNoId) {
    // Nothing can be created under /dev/null, even by root, because it is not a folder.
    server::ShareIds ids("/dev/null/shares");
    EXPECT_FALSE(ids.idFor(kName).ok());
}

TEST(Pages, TextIsEscapedForElementsAndAttributes) {
    EXPECT_EQ(server::escapeHtml(R"x(<img src=x onerror="alert('1')">&)x"),
              "&lt;img src=x onerror=&quot;alert(&#39;1&#39;)&quot;&gt;&amp;");
}

TEST(Pages, TheListShowsPlaysWithoutATeamAndThoseOfTheGivenPinOnlyMatchingTheSearch) {
    const auto at = [](int s) { return std::chrono::system_clock::time_point(std::chrono::seconds(s)); };
    // Given oldest first, so the order checked below must come from listPage.
    std::vector<server::ListedPlay> plays = {
        {storage::playFileName("Old Drill", "0000", 2), "a", at(1)},
        {storage::playFileName("New Drill", "0000", 2), "b", at(2)},
        {storage::playFileName("Team Drill", "AB12", 2), "c", at(3)},
        {storage::playFileName("Other Team", "ZZ99", 2), "d", at(4)},
    };
    const std::string open = server::listPage(plays, {});
    EXPECT_LT(open.find("New Drill"), open.find("Old Drill")) << "newest first";
    EXPECT_EQ(open.find("Team Drill"), std::string::npos);
    const std::string team = server::listPage(plays, {"", "AB12"});
    EXPECT_NE(team.find("Team Drill"), std::string::npos);
    EXPECT_EQ(team.find("Other Team"), std::string::npos);
    // The text before the PIN, value=", is 7 characters, so the first AB12 on the page must be the
    // one in the box; with neither text found, npos + 7 wraps to 6 and the check fails.
    EXPECT_EQ(team.find("AB12"), team.find("value=\"AB12\"") + 7) << "the PIN shows only in its box";
    const std::string searched = server::listPage(plays, {"NEW dri", ""});
    EXPECT_NE(searched.find("New Drill"), std::string::npos);
    EXPECT_EQ(searched.find("Old Drill"), std::string::npos);
}

}  // namespace
