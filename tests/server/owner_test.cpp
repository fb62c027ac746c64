// A shared play belongs to the device that first uploaded it: only its edit token replaces it.
#include <pqxx/pqxx>

#include "server/edit_token.h"
#include "server_fixture.h"

using namespace server_testing;

namespace {

using OwnerTest = ServerTest;

const std::string kName = storage::playFileName("Owned Breakout", "0000", 2);

// The first upload makes the owner and hands out the token and the link. What follows tries to
// replace the play without that token, then with it.
TEST_P(OwnerTest, AReplacementWithoutTheTokenIsRefusedAndTheOriginalStaysAtItsLink) {
    auto first = upload(playJson("original"), kName);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->status, 200);
    const std::string token = first->get_header_value("Edit-Token"), link = first->get_header_value("Share-Link");
    // At six bits a character, as in base64, 22 characters hold 132 bits; 21 would hold only 126.
    EXPECT_GE(token.size(), 22u) << "at least 128 random bits";
    ASSERT_TRUE(link.starts_with("/p/")) << link;

    // No token, a wrong one, one of the right length but shifted by a character, and the right one
    // with a character added, so a matching beginning is not enough.
    const std::string refusals[] = {"", "wrong", token.substr(1) + "x", token + "x"};
    for (const std::string& sent : refusals) {
        SCOPED_TRACE("sent token: " + sent);
        auto replaced = upload(playJson("attacker"), kName, sent);
        ASSERT_TRUE(replaced);
        EXPECT_EQ(replaced->status, 403);
        // One line break means that the refusal is a message of a single line.
        EXPECT_EQ(std::count(replaced->body.begin(), replaced->body.end(), '\n'), 1) << replaced->body;
        EXPECT_FALSE(replaced->has_header("Share-Link"));
        EXPECT_FALSE(replaced->has_header("Edit-Token"));
    }
    // The original is looked for in the store itself, through the download route and at its share
    // link, so a replacement that reached only one of them would show.
    EXPECT_EQ(stored(kName), playJson("original"));
    EXPECT_EQ(download(kName)->body, playJson("original"));
    EXPECT_EQ(client().Get(link + ".json")->body, playJson("original"));

    auto owned = upload(playJson("changed"), kName, token);
    ASSERT_TRUE(owned);
    EXPECT_EQ(owned->status, 200);
    EXPECT_EQ(owned->get_header_value("Share-Link"), link);
    EXPECT_FALSE(owned->has_header("Edit-Token")) << "the token is handed out once";
    EXPECT_EQ(download(kName)->body, playJson("changed"));
    EXPECT_EQ(client().Get(link + ".json")->body, playJson("changed"));
    EXPECT_EQ(upload(playJson("again"), kName, token)->status, 200) << "the token stays good";
}

// Both tokens are real but swapped, so a check that a token merely exists would let these uploads
// through.
TEST_P(OwnerTest, EachPlayHasATokenOfItsOwn) {
    const std::string other = storage::playFileName("Other", "AB12", 2);
    const std::string token = upload(playJson("a"), kName)->get_header_value("Edit-Token");
    const std::string otherToken = upload(playJson("b"), other)->get_header_value("Edit-Token");
    EXPECT_NE(token, otherToken);
    EXPECT_EQ(upload(playJson("c"), other, token)->status, 403);
    EXPECT_EQ(upload(playJson("c"), kName, otherToken)->status, 403);
    EXPECT_EQ(stored(other), playJson("b"));
}

TEST_P(OwnerTest, TheStoreKeepsOnlyTheTokensHash) {
    const std::string token = upload(playJson("a"), kName)->get_header_value("Edit-Token");
    std::string kept;
    if (GetParam() == StoreKind::Directory) {
        // Every file under the shares folder is read, so the test does not depend on which one
        // holds the hash.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(shares.path())) {
            std::ifstream in(entry.path(), std::ios::binary);
            kept += std::string(std::istreambuf_iterator<char>(in), {});
        }
    } else {
        pqxx::connection connection(database->url());
        // exec1 throws unless there is exactly one row, which holds because this test uploads a
        // single play.
        kept = pqxx::nontransaction(connection).exec1("SELECT owner_hash FROM plays")[0].as<std::string>();
    }
    EXPECT_EQ(kept.find(token), std::string::npos);
    // Finding the hash also proves that the right data was read; without it, an empty text would
    // pass the check above.
    EXPECT_NE(kept.find(server::editTokenHash(token)), std::string::npos) << kept;
}

INSTANTIATE_TEST_SUITE_P(, OwnerTest, everyStore(), storeName);

// Plays stored before owners existed: the next upload of one makes its owner.
TEST(OwnerOfAnOlderPlay, DirectoryStore) {
    TempDir dir, shares;
    // Written past the store, the play has a file but no owner on record.
    std::ofstream(dir.path() / kName, std::ios::binary) << playJson("older");
    server::DirectoryStore store(dir.path(), shares.path());
    // The empty token is accepted here because nobody owns the play yet. The same call is
    // Forbidden right after, once this one has made an owner.
    model::Result<server::StoredPlay, server::StoreStatus> claimed = store.store(kName, playJson("claimed"), "");
    ASSERT_TRUE(claimed.ok()) << claimed.error;
    EXPECT_FALSE(claimed.value.editToken.empty());
    EXPECT_EQ(store.store(kName, playJson("other"), "").kind, server::StoreStatus::Forbidden);
    // Across a restart too.
    server::DirectoryStore again(dir.path(), shares.path());
    EXPECT_EQ(again.store(kName, playJson("other"), "").kind, server::StoreStatus::Forbidden);
    EXPECT_TRUE(again.store(kName, playJson("owner's"), claimed.value.editToken).ok());
    EXPECT_EQ(again.read(kName).value, playJson("owner's"));
}

TEST(OwnerOfAnOlderPlay, DatabaseStore) {
    TestDatabase database;
    server::PostgresStore store(database.url());
    ASSERT_TRUE(store.migrate().ok());
    // The store gives every new play an owner, so the row is made the usual way and its hash is
    // then cleared to look like an older one.
    ASSERT_TRUE(store.store(kName, playJson("older"), "").ok());
    pqxx::connection connection(database.url());
    // A nontransaction takes effect at once, with no commit, so the store's next call already sees
    // the cleared hash.
    pqxx::nontransaction(connection).exec("UPDATE plays SET owner_hash = NULL");
    model::Result<server::StoredPlay, server::StoreStatus> claimed = store.store(kName, playJson("claimed"), "");
    ASSERT_TRUE(claimed.ok()) << claimed.error;
    EXPECT_FALSE(claimed.value.editToken.empty());
    EXPECT_EQ(store.store(kName, playJson("other"), "").kind, server::StoreStatus::Forbidden);
    EXPECT_TRUE(store.store(kName, playJson("owner's"), claimed.value.editToken).ok());
    EXPECT_EQ(store.read(kName).value, playJson("owner's"));
}

}  // namespace
