/*
 * Checks what a PlayDirectory lists, reads, writes and removes in a plays folder under a temporary
 * root. Tests that need files there put them in before making the store, since its constructor is
 * what finds the plays and clears old temporary files. They then compare the store's names with
 * filesIn, which also shows files that the store does not list.
 */
#include "server/play_directory.h"
#include "server_fixture.h"

using namespace server_testing;

namespace {

const std::string kName = storage::playFileName("Breakout", "0000", 1);

class PlayDirectoryTest : public ::testing::Test {
protected:
    // Writes past the store. The plays folder must exist already, or the stream fails without a
    // word.
    void put(const std::string& name, const std::string& bytes = "{\"players\":[]}") {
        std::ofstream(root.path() / "plays" / name, std::ios::binary) << bytes;
    }
    TempDir root;
    // Only the path is set here. Each test creates the folder itself, and the last one leaves it
    // out on purpose.
    std::filesystem::path plays = root.path() / "plays";
};

TEST_F(PlayDirectoryTest, ThePlaysAlreadyInTheDirectoryAreListedAndNothingElse) {
    std::filesystem::create_directory(plays);
    const std::string other = storage::playFileName("Another", "AB12", 9);
    // Besides two real plays come near misses: a play's name with a dot as its first character,
    // and one cut after 65 characters and given another ending.
    for (const std::string& name : {kName, other, std::string("notes.txt"), std::string(".upload-AbC123"),
                                    "." + kName.substr(1), kName.substr(0, 65) + "0.json"})
        put(name);
    // The name is a valid one, so only being a folder keeps it off the list.
    std::filesystem::create_directory(plays / storage::playFileName("A folder", "0000", 1));

    server::PlayDirectory store(plays);

    EXPECT_EQ(store.names(), (std::vector<std::string>{other, kName}));
    EXPECT_EQ(store.read(kName).value, "{\"players\":[]}");
}

TEST_F(PlayDirectoryTest, TemporaryFilesOfAStoppedServerAreRemovedAtTheStartAndNothingElse) {
    std::filesystem::create_directory(plays);
    // Near misses of a temporary name: five characters after the dash, seven, an underscore among
    // six, and no leading dot. The names that must go have exactly six letters or digits.
    const std::vector<std::string> kept = {kName, ".upload-AbC12", ".upload-AbC1234", ".upload-AbC_23", "notes.txt",
                                           "upload-AbC123"};
    for (const std::string& name : kept) put(name);
    for (const char* name : {".upload-AbC123", ".upload-000000", ".upload-zZ9yY8"}) put(name, std::string(4096, 'x'));
    // This name fits the pattern, but it belongs to a folder and so stays.
    std::filesystem::create_directory(plays / ".upload-Folder");

    server::PlayDirectory store(plays);

    std::vector<std::string> expected = kept;
    expected.push_back(".upload-Folder");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(filesIn(plays), expected);
    EXPECT_EQ(store.names(), std::vector<std::string>{kName});
}

TEST_F(PlayDirectoryTest, StoringReplacesThePlayWholeAndLeavesNoTemporaryFile) {
    std::filesystem::create_directory(plays);
    server::PlayDirectory store(plays);
    // The long version comes first, so that writing over it in place would leave its tail behind
    // "short".
    ASSERT_TRUE(store.store(kName, std::string(100000, 'a')).ok());
    ASSERT_TRUE(store.store(kName, "short").ok());

    EXPECT_EQ(store.read(kName).value, "short");
    EXPECT_EQ(store.names(), std::vector<std::string>{kName});
    EXPECT_EQ(filesIn(plays), std::vector<std::string>{kName});
}

TEST_F(PlayDirectoryTest, NamesThatAreNotPlayFileNamesAreNeitherWrittenNorRead) {
    std::filesystem::create_directory(plays);
    std::ofstream(root.path() / "secret.txt") << "secret";
    server::PlayDirectory store(plays);

    // "../escaped" is ten characters, as many as are cut from the name, so the length is that of a
    // real play's name and cannot be the reason for the refusal.
    EXPECT_FALSE(store.store("../escaped" + kName.substr(10), "{}").ok());
    EXPECT_FALSE(store.store("notes.txt", "{}").ok());
    // The file does exist at that path, so the answer must be a refusal and not a failed search.
    EXPECT_EQ(store.read("../secret.txt").kind, server::StoreStatus::Refused);
    EXPECT_TRUE(filesIn(plays).empty());
    EXPECT_EQ(filesIn(root.path()), (std::vector<std::string>{"plays", "secret.txt"}));
}

TEST_F(PlayDirectoryTest, AFailedWriteStoresNothing) {
    server::PlayDirectory store(plays);  // the directory does not exist
    EXPECT_NE(store.store(kName, "{}").error.find("No such file or directory"), std::string::npos) << "with the system's reason";
    EXPECT_TRUE(store.names().empty());
}

}  // namespace
