// Saving a play with only the files, the play and the catalogue: no editor, no app.
#include <gtest/gtest.h>

#include "storage/play_document.h"
#include "storage/play_files.h"
#include "storage/play_name.h"
#include "storage_fixture.h"

namespace {

using storage::playFileName;

// Saves a small play straight through storage::savePlay and checks the returned name, the error
// text and the files on disk. The constructor prepares two equal frames, a description and
// playbook 4, and each test varies only the name and PIN. The playbook is never passed by the
// tests: it comes from the catalogue.
class SavePlay : public StorageTest {
protected:
    SavePlay() {
        model::Frame frame(model::kFrameSlots);
        frame.set(2, model::Slot::number(467));
        play.frames = {frame, frame};
        play.description = "Up the wall";
        catalogue.playbook = 4;
    }
    storage::SavedPlay save(const std::string& name, const std::string& pin) {
        return storage::savePlay(files, play, catalogue, {.name = name, .teamPin = pin, .rinkNumber = 2});
    }
    model::Play play;
    storage::Catalogue catalogue;
};

TEST_F(SavePlay, WritesThePlayIntoTheCataloguesPlaybookAndReadsBack) {
    storage::SavedPlay saved = save("Breakout", "K9x2");
    ASSERT_TRUE(saved.result.ok()) << saved.result.error;
    EXPECT_EQ(saved.fileName, playFileName("Breakout", "K9x2", 4));
    auto doc = storage::loadPlayDocument(files, saved.fileName);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->frames.size(), 2u);
    EXPECT_EQ(doc->description, "Up the wall");
    // Reads the second frame, so a reader that kept only the first or lost the frame boundary
    // would fail.
    EXPECT_EQ(doc->frames[1].get(2).num(), 467);
}

// The PIN 0000 stands for no team. The two names differ only in the PIN, and the later save must
// remove the earlier file.
TEST_F(SavePlay, ATeamSaveReplacesTheNoTeamCopy) {
    ASSERT_TRUE(save("Cycle", "0000").result.ok());
    ASSERT_TRUE(save("Cycle", "K9x2").result.ok());
    EXPECT_FALSE(files.doesFileExist(playFileName("Cycle", "0000", 4)));
    EXPECT_TRUE(files.doesFileExist(playFileName("Cycle", "K9x2", 4)));
}

TEST_F(SavePlay, NoNameOrAFailedWriteSaysWhyAndLeavesTheOldFile) {
    storage::SavedPlay unnamed = save("", "0000");
    EXPECT_FALSE(unnamed.result.ok());
    EXPECT_EQ(unnamed.result.error, "a play needs a name");
    EXPECT_TRUE(unnamed.fileName.empty());

    const std::string name = playFileName("Cycle", "0000", 4);
    write(at(name), "old play");
    // A directory already holds the temporary's name, so opening a file there fails. The play is
    // written there first, which is why the old file must survive.
    std::filesystem::create_directory(at("." + name + ".tmp"));  // the temporary cannot be made
    storage::SavedPlay failed = save("Cycle", "0000");
    EXPECT_FALSE(failed.result.ok());
    EXPECT_NE(failed.result.error.find(at("." + name + ".tmp").string()), std::string::npos) << failed.result.error;
    EXPECT_EQ(read(at(name)), "old play");
}

}  // namespace
