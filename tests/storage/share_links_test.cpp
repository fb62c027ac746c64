// The share links kept for the plays uploaded from this device, with their edit tokens.
#include "storage/share_links.h"

#include <nlohmann/json.hpp>

#include "storage_fixture.h"

namespace {

using ShareLinksTest = StorageTest;

// The run of spaces is part of the file name and so of the table key.
const std::string kPlay = "Breakout                                                    0000_1.json";
const std::string kId = "AbCdEfGhIjKlMnOpQrStUv", kOtherId = "ZyXwVuTsRqPoNmLkJiHgFe";

TEST_F(ShareLinksTest, AnOlderTableOfIdsAloneIsReadAndKeptWithTheTokensAdded) {
    // The older form maps a play name straight to its id; the newer one, seen in the next test,
    // holds an object with id and token.
    write(at(storage::kShareLinksFile), nlohmann::json{{kPlay, kId}, {"Other", kOtherId}}.dump());
    EXPECT_EQ(storage::shareIdOf(files, kPlay), kId);
    // An entry without a token reads as an empty string, while its id stays usable.
    EXPECT_EQ(storage::editTokenOf(files, kPlay), "");

    ASSERT_TRUE(storage::keepShareId(files, kPlay, kId, "token-of_the-first-upload").ok());
    EXPECT_EQ(storage::shareIdOf(files, kPlay), kId);
    EXPECT_EQ(storage::editTokenOf(files, kPlay), "token-of_the-first-upload");
    EXPECT_EQ(storage::shareIdOf(files, "Other"), kOtherId) << "the other entries stay";

    // A later upload's answer carries no token: the one kept stays.
    ASSERT_TRUE(storage::keepShareId(files, kPlay, kId).ok());
    EXPECT_EQ(storage::editTokenOf(files, kPlay), "token-of_the-first-upload");
}

// Covers both directions: a token with a line break is refused on saving, and one with a space is
// ignored on reading.
TEST_F(ShareLinksTest, AMalformedTokenIsNeitherKeptNorSent) {
    EXPECT_FALSE(storage::keepShareId(files, kPlay, kId, "two\r\nlines").ok());
    // Written directly to the file, since this case needs a bad token already stored.
    write(at(storage::kShareLinksFile), nlohmann::json{{kPlay, {{"id", kId}, {"token", "a b"}}}}.dump());
    EXPECT_EQ(storage::shareIdOf(files, kPlay), kId);
    EXPECT_EQ(storage::editTokenOf(files, kPlay), "");
}

}  // namespace
