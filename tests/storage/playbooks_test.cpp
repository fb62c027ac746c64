// The playbook catalogue on a real documents directory: the lists, moves, removals and the
// formation arrows tapped in the editor.
#include <gtest/gtest.h>

#include <functional>

#include "editor/editor.h"
#include "editor/load_play.h"
#include "editor/modes.h"
#include "storage/play_files.h"
#include "storage/playbooks.h"
#include "support/play_fixture.h"
#include "windows/save_window.h"

namespace {

using storage::FileFailure;
using storage::playFileName;

// Runs the playbook catalogue, play files and formation arrows against real files in the fixture's
// documents directory. Most tests save plays through the same window code as the editor, then
// build the lists, move or delete files, or step through the formations, and check both the
// editor's state and what is left on disk. The lists are snapshots: after files change they must
// be built again, and some tests leave them stale on purpose. Formations are the plays of playbook
// 1, and the formation index counts from 1, with 0 for none chosen yet.
class Playbooks : public play_testing::PlayFixture {
protected:
    // Saves the play (two frames if none is recorded yet) under that name, playbook and PIN;
    // the file's name.
    std::string savePlayAs(const std::string& name, int playbook, const std::string& pin = "0000") {
        // The recorded frames stay in the context, so later saves in a test write the same play
        // again unless the test changes it. The save takes its name, PIN and playbook from the
        // context, which is why they are set first. A failed save is reported but does not stop
        // the test.
        if (ctx.play.frames.empty()) record(2);
        ctx.editor.saveName = name;
        ctx.settings.teamPin = pin;
        ctx.catalogue.playbook = playbook;
        EXPECT_TRUE(windows::saveCurrentPlay(ctx.editor).ok()) << name;
        return ctx.editor.fileName;
    }
    // The names the directory's listing gives, in its order, that pass `keep`.
    template <class Keep>
    std::vector<std::string> listed(Keep keep) const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(device.docs.path()))
            if (keep(e.path().filename().string())) names.push_back(e.path().filename().string());
        return names;
    }
    void tapArrow(const engine::Image& arrow) { tap(arrow.x, arrow.y); }
};

// The 65th and 66th characters are indexes 64 and 65. A play's name is padded to 60 characters and
// the PIN takes 4, which puts the underscore at 64 and the playbook digit at 65. Echo has 4 + 56
// characters before its PIN, so its digit is 0 and no list takes it; Golf has a hyphen at 64.
// Short has 5 + 59 characters and then _1, and is listed although it has no extension.
TEST_F(Playbooks, ListsTakeFilesWhose65thCharacterIsAnUnderscoreByTheir66th) {
    struct Case {
        std::string file;
        int playbook;  // 0: in no list
    } cases[] = {
        {playFileName("Alpha", "0000", 1), 1},
        {playFileName("Bravo", "AB12", 1), 1},
        {playFileName("Charlie", "0000", 4), 4},
        {playFileName("Delta", "0000", 9), 9},
        {"Echo" + std::string(56, ' ') + "0000_0.json", 0},
        {"Foxtrot" + std::string(53, ' ') + "0000_x.json", 0},
        {"Golf" + std::string(56, ' ') + "0000-1.json", 0},
        {"Hotel_1.json", 0},
        {"Short" + std::string(59, ' ') + "_1", 1},  // only the two characters are looked at
    };
    // An empty object has no players, so these files are not usable plays; the lists must still
    // take them, as only names count.
    for (const Case& c : cases) write(c.file, "{}");

    storage::buildPlaybookLists(*ctx.files, ctx.catalogue);
    ctx.editor.formationList = storage::formationFiles(*ctx.files);
    for (int b = 1; b <= 9; ++b) {
        // The expected entries are gathered in the order of the directory listing, so the
        // comparison also requires the lists to keep that order and not sort.
        std::vector<storage::PlaybookEntry> expected;
        for (const std::string& name : listed([&](const std::string& n) {
                 for (const Case& c : cases)
                     if (c.file == n) return c.playbook == b;
                 return false;
             }))
            expected.push_back({storage::shownPlayName(name), name});
        EXPECT_EQ(ctx.catalogue.lists[size_t(b)], expected) << "playbook " << b;
    }
    std::vector<std::string> formations;
    for (const auto& e : ctx.catalogue.lists[1]) formations.push_back(e.fileName);
    EXPECT_EQ(ctx.editor.formationList, formations);
    // Alpha, Bravo and Short. The fixed count keeps the comparisons above from passing on empty
    // lists.
    EXPECT_EQ(ctx.catalogue.lists[1].size(), 3u);
    EXPECT_EQ(ctx.catalogue.lists[4][0].caption, "Charlie");
}

// The second build finds no files, so a build that only added to the lists would leave A in them.
TEST_F(Playbooks, ARebuildReplacesTheLists) {
    std::string a = savePlayAs("A", 1);
    ctx.editor.formationList = storage::formationFiles(*ctx.files);
    storage::buildPlaybookLists(*ctx.files, ctx.catalogue);
    storage::deletePlay(*ctx.files, a);
    ctx.editor.formationList = storage::formationFiles(*ctx.files);
    storage::buildPlaybookLists(*ctx.files, ctx.catalogue);
    EXPECT_TRUE(ctx.editor.formationList.empty());
    EXPECT_TRUE(ctx.catalogue.lists[1].empty());
}

TEST_F(Playbooks, TheArrowsStepThroughTheFormationsAndWrapAround) {
    for (const char* name : {"A", "B", "C"}) savePlayAs(name, 1);
    savePlayAs("Not a formation", 2);
    ctx.editor.formationList = storage::formationFiles(*ctx.files);
    ASSERT_EQ(ctx.editor.formationList.size(), 3u);
    // The names are taken from the list itself, because the directory may give A, B and C in any
    // order.
    std::vector<std::string> shown;
    for (const auto& f : ctx.editor.formationList) shown.push_back(storage::shownPlayName(f));
    editor::placeModeOn(ctx.editor);  // shows the arrows, as formations exist
    ctx.editor.formationIndex = 0;
    ctx.catalogue.playbook = 4;

    const auto& arrows = ctx.editor.arrows;
    // With three formations, next from 0 gives 1 and then 2, previous gives 1 and then wraps to 3,
    // and next from 3 wraps to 1.
    struct Step {
        const engine::Image* arrow;
        int index;
    } steps[] = {{arrows.nextFormation, 1},
                 {arrows.nextFormation, 2},
                 {arrows.previousFormation, 1},
                 {arrows.previousFormation, 3},
                 {arrows.nextFormation, 1}};
    for (const Step& s : steps) {
        tapArrow(*s.arrow);
        EXPECT_EQ(ctx.editor.formationIndex, s.index);
        EXPECT_EQ(ctx.editor.playName, shown[size_t(s.index - 1)]) << "after " << s.arrow->name;
        // The playbook was set to 4 above, so this shows that an arrow selects the formations'
        // playbook.
        EXPECT_EQ(ctx.catalogue.playbook, 1);
        EXPECT_TRUE(ctx.editor.inPlaceMode);
        // Each formation was saved with two frames, yet stepping to it must leave the play without
        // recorded ones.
        EXPECT_TRUE(ctx.play.frames.empty());
    }
}

TEST_F(Playbooks, AnIndexBeyondAShortenedListSelectsTheLastOnTheLeftAndTheFirstOnTheRight) {
    for (const char* name : {"A", "B", "C"}) savePlayAs(name, 1);
    ctx.editor.formationList = storage::formationFiles(*ctx.files);
    const auto list = ctx.editor.formationList;
    struct Case {
        bool previous;
        // The list holds three. Previous from 5 would be 4, still beyond the end, so the last is
        // taken; from 4 it is 3 in any case. Next from 5 or from 3 passes the end and starts again
        // at 1.
        int index, expected;
    } cases[] = {{true, 5, 3}, {true, 4, 3}, {false, 5, 1}, {false, 3, 1}};
    for (const Case& c : cases) {
        ctx.editor.formationIndex = c.index;
        c.previous ? editor::showPreviousFormation(ctx.editor) : editor::showNextFormation(ctx.editor);
        EXPECT_EQ(ctx.editor.formationIndex, c.expected) << (c.previous ? "previous" : "next") << " from " << c.index;
        EXPECT_EQ(ctx.editor.playName, storage::shownPlayName(list[size_t(c.expected - 1)]));
    }
}

TEST_F(Playbooks, WithoutFormationsAnArrowOnlySetsPlaybookOne) {
    // Starts from another playbook, so that the 1 expected below can only come from the arrows.
    ctx.catalogue.playbook = 6;
    ctx.editor.playName = "Before";
    editor::showNextFormation(ctx.editor);
    editor::showPreviousFormation(ctx.editor);
    EXPECT_EQ(ctx.catalogue.playbook, 1);
    EXPECT_EQ(ctx.editor.formationIndex, 0);
    EXPECT_EQ(ctx.editor.playName, "Before");
}

// A formation whose file has gone or is damaged since the list was made loads nothing, and the
// coach is told why.
TEST_F(Playbooks, AFormationThatCannotBeReadLoadsNothingAndSaysSo) {
    struct Case {
        const char* what;
        std::function<void(const std::string& file)> breakIt;
    };
    const Case cases[] = {
        {"gone", [this](const std::string& file) { storage::deletePlay(*ctx.files, file); }},
        {"damaged", [this](const std::string& file) { write(file, "{\"players\": [1, 2"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string a = savePlayAs("A", 1);
        ctx.editor.formationList = storage::formationFiles(*ctx.files);
        // The file is broken after the list was built, so the list still offers a name that no
        // longer loads.
        c.breakIt(a);
        ctx.play.frames.clear();
        ctx.editor.playName = "Before";
        ctx.editor.formationIndex = 0;
        editor::showNextFormation(ctx.editor);
        // The index moves on although nothing was loaded, so a further press goes past the broken
        // formation and does not try it again.
        EXPECT_EQ(ctx.editor.formationIndex, 1);
        EXPECT_EQ(ctx.editor.playName, "Before");
        EXPECT_TRUE(ctx.kit->isShowing("WIN_ALERT"));
        // Takes the alert away, so that the next case sees only an alert of its own.
        ctx.kit->destroy("WIN_ALERT");
    }
}

TEST_F(Playbooks, AMoveChangesOnlyThePlaybookDigitAndReplacesASamePlayThere) {
    std::string inTwo = savePlayAs("Breakout", 2, "K9x2");
    // Moves a player and adds a frame, so the two saves differ in content while their names differ
    // only in the playbook digit. Without that difference the check for replacement would prove
    // nothing.
    ctx.play.players[0].x += 50;
    ctx.play.frames.push_back(model::captureFrame(ctx.play));
    std::string inFive = savePlayAs("Breakout", 5, "K9x2");
    ASSERT_NE(read(inTwo), read(inFive));
    // Read before the move, since the source file is gone afterwards.
    const std::string moved = read(inTwo);

    model::Result<bool, FileFailure> move = storage::movePlay(*ctx.files, inTwo, 5);
    EXPECT_TRUE(move.ok() && move.value) << move.error;
    std::string expected = inTwo;
    expected[65] = '5';
    EXPECT_EQ(expected, inFive);
    EXPECT_FALSE(exists(inTwo));
    EXPECT_EQ(read(inFive), moved) << "the play of the same name and PIN is replaced";
    EXPECT_EQ(playFiles(), std::set<std::string>{inFive});
}

TEST_F(Playbooks, MovesThatCannotHappenLeaveThePlayWhereItIs) {
    std::string play = savePlayAs("Breakout", 2);
    const std::string content = read(play);
    struct Case {
        const char* what;
        std::string file;
        int destination;
        FileFailure failure;
    } cases[] = {
        {"into its own playbook", play, 2, FileFailure::None},
        {"a missing file", playFileName("Gone", "0000", 2), 5, FileFailure::Missing},
        {"playbook 0", play, 0, FileFailure::Failed},
        {"playbook 10", play, 10, FileFailure::Failed},
        {"not a play file", "settings.json", 5, FileFailure::Failed},
    };
    for (const Case& c : cases) {
        model::Result<bool, FileFailure> moved = storage::movePlay(*ctx.files, c.file, c.destination);
        EXPECT_EQ(moved.kind, c.failure) << c.what;
        EXPECT_FALSE(moved.value) << c.what << ": nothing moved";
        EXPECT_EQ(moved.ok(), moved.error.empty()) << c.what << ": a failure says why";
        EXPECT_EQ(read(play), content) << c.what;
        // The whole set of play files is compared, so a stray copy left in the destination would
        // show as well.
        EXPECT_EQ(playFiles(), std::set<std::string>{play}) << c.what;
    }
}

TEST_F(Playbooks, AFailedCopyKeepsTheSource) {
    // Sixty frames of 210 values need at least two bytes a value, so over 25,000 bytes, far more
    // than the limit of 4096 below. They are recorded before saving, or savePlayAs would record
    // only two.
    record(60);
    std::string play = savePlayAs("Breakout", 2);
    const std::string content = read(play);
    {
        // The limit comes after the save, which needs the room, and ends with the block.
        play_testing::FileSizeLimit diskFull(4096);
        EXPECT_EQ(storage::movePlay(*ctx.files, play, 5).kind, FileFailure::Failed);
    }
    EXPECT_EQ(read(play), content);
    EXPECT_EQ(playFiles(), std::set<std::string>{play});
}

TEST_F(Playbooks, DeletePlayRemovesTheFileAndIgnoresAMissingOne) {
    std::string play = savePlayAs("Breakout", 2);
    storage::deletePlay(*ctx.files, play);
    EXPECT_FALSE(exists(play));
    // A second removal of the same file must pass quietly.
    storage::deletePlay(*ctx.files, play);
    EXPECT_TRUE(playFiles().empty());
}

}  // namespace
