/*
 * Checks a list widget: selecting, highlighting, scrolling by rows, and an edit mode in which
 * entries can be deleted. Each test first calls make, which builds the list in the fixture's
 * window and stores it for the helpers. Its handlers record position and entry data as
 * "position:data", so a test can tell where an entry stood from which entry it was. Touch gestures
 * and the named actions are both used to reach the same behaviour.
 */
#include "kit_fixture.h"

using namespace gui_test;

namespace {

struct ListTest : KitFixture {
    gui::List* list = nullptr;
    std::vector<std::string> selected, deleted;

    void SetUp() override { openWindow(); }
    // Builds entries "Play 1" to "Play n" with data "file1" to "filen". Positions passed to the
    // handlers count from 1.
    gui::List* make(int n, bool deletable = true) {
        std::vector<gui::ListEntry> entries;
        for (int i = 1; i <= n; ++i) entries.push_back({"Play " + std::to_string(i), "file" + std::to_string(i)});
        gui::ListSpec desc{.name = "LST_PLAYS",
                           .at = {.window = "WIN_TEST", .width = 300, .height = 300},
                           .title = "Play List",
                           .entries = entries,
                           .onSelect = [this](int k, const gui::ListEntry& e) {
                               selected.push_back(std::to_string(k) + ":" + e.data);
                           }};
        // Leaving onDelete unset is what makes a list without deletion; such a list ignores the
        // swipe.
        if (deletable)
            desc.onDelete = [this](int k, const gui::ListEntry& e) {
                deleted.push_back(std::to_string(k) + ":" + e.data);
            };
        // Also sets the member that swipeRight and captions dereference, so make has to run before
        // them.
        return list = kit.list(desc);
    }
    // Moves 100 to the right in five steps and only 2 down, so the gesture is clearly sideways. It
    // needs a row about 30 below the top of the viewport.
    void swipeRight() {
        gui::Box v = list->viewport();
        gui::Point from{v.left + 20, v.top + 30};
        down(from);
        for (int i = 1; i <= 5; ++i) move({from.x + 20.0 * i, from.y + 2});
        up({from.x + 100, from.y + 2});
    }
    std::vector<std::string> captions() const {
        std::vector<std::string> out;
        for (const auto& e : list->entries()) out.push_back(e.caption);
        return out;
    }
};

}  // namespace

TEST_F(ListTest, TapSelectsHighlightsAndCallsTheHandler) {
    make(3);
    tap(*list->entryPoint(2));
    EXPECT_EQ(selected, (std::vector<std::string>{"2:file2"}));
    EXPECT_EQ(list->highlighted(), 2);
    EXPECT_TRUE(actions.select("LST_PLAYS", 3));
    EXPECT_EQ(list->highlighted(), 3);
    // Positions outside 1 to 3 are refused without running the handler, so only the tap and the
    // valid select are recorded.
    EXPECT_FALSE(actions.select("LST_PLAYS", 4));
    EXPECT_FALSE(actions.select("LST_PLAYS", 0));
    EXPECT_EQ(selected.size(), 2u);
}

TEST_F(ListTest, HighlightWithoutTheHandlerAndNewEntriesClearIt) {
    make(3);
    list->highlight(1);
    EXPECT_EQ(list->highlighted(), 1);
    EXPECT_TRUE(selected.empty());
    // A position past the end clears the highlight instead of keeping the old one.
    list->highlight(9);
    EXPECT_EQ(list->highlighted(), std::nullopt);
    list->highlight(2);
    list->setEntries({{"Only", "x"}});
    EXPECT_EQ(list->describe()["highlighted"], nullptr);
    EXPECT_EQ(list->describe()["entries"], nlohmann::json::array({"Only"}));
}

TEST_F(ListTest, ALongListScrollsByWholeRowsWhenDragged) {
    make(20);
    int shown = list->rowsShown();
    ASSERT_LT(shown, 20);
    // A row scrolled out of view has no point to touch.
    EXPECT_FALSE(list->entryPoint(shown + 1));
    gui::Box v = list->viewport();
    // The theme's row height is in its own units; touches need it converted to screen pixels.
    double row = kit.px(kit.theme().metrics.rowHeight);
    gui::Point p{v.left + 100, v.bottom() - 10};
    down(p);
    // Dragging up by three rows moves the first row shown from 1 to 4.
    move({p.x, p.y - 3 * row});
    up({p.x, p.y - 3 * row});
    EXPECT_EQ(list->firstShown(), 4);
    EXPECT_TRUE(selected.empty());  // a drag is no tap
    // Dragging far past the end stops at the last page.
    down(p);
    move({p.x, p.y - 40 * row});
    up({p.x, p.y - 40 * row});
    // The last page ends with entry 20: with 5 rows shown, for example, it would begin at 16.
    EXPECT_EQ(list->firstShown(), 20 - shown + 1);
    EXPECT_TRUE(list->entryPoint(20));
    EXPECT_TRUE(actions.select("LST_PLAYS", 1));  // scrolls it into view first
    EXPECT_EQ(list->firstShown(), 1);
    EXPECT_EQ(selected, (std::vector<std::string>{"1:file1"}));
}

TEST_F(ListTest, SwipeRightEntersEditModeWhereTapsDoNotSelectAndQuitEditingLeavesIt) {
    make(3);
    swipeRight();
    EXPECT_TRUE(list->editing());
    EXPECT_TRUE(selected.empty());
    tap(*list->entryPoint(1));
    EXPECT_TRUE(selected.empty());
    EXPECT_EQ(list->describe()["editing"], true);
    tap(*list->quitPoint());
    EXPECT_FALSE(list->editing());
    // The quit bar has a point only while the list is being edited.
    EXPECT_FALSE(list->quitPoint());
    EXPECT_TRUE(actions.swipe("LST_PLAYS"));
    // In edit mode a click on the list means its quit bar; once that has left the mode, quitEdit
    // has nothing to do and answers false.
    EXPECT_TRUE(actions.click("LST_PLAYS"));  // its "Quit Editing" bar
    EXPECT_FALSE(list->editing());
    EXPECT_FALSE(actions.quitEdit("LST_PLAYS"));
}

TEST_F(ListTest, AListWithoutDeletionIgnoresTheSwipe) {
    make(3, false);
    swipeRight();
    EXPECT_FALSE(list->editing());
    EXPECT_FALSE(actions.deleteEntry("LST_PLAYS", 1));
}

TEST_F(ListTest, DeleteIconRemovesTheEntryAndCallsTheHandler) {
    make(4);
    list->highlight(3);
    swipeRight();
    tap(*list->deletePoint(2));
    EXPECT_EQ(deleted, (std::vector<std::string>{"2:file2"}));
    EXPECT_EQ(captions(), (std::vector<std::string>{"Play 1", "Play 3", "Play 4"}));
    EXPECT_EQ(list->highlighted(), 2);  // the highlighted entry moved up with the rest
    // "Play 3" now stands at position 2 and is the highlighted entry, so deleting it clears the
    // highlight. The handler gets the new position with the old data, "2:file3".
    EXPECT_TRUE(actions.deleteEntry("LST_PLAYS", 2));
    EXPECT_EQ(deleted.back(), "2:file3");
    EXPECT_EQ(list->highlighted(), std::nullopt);
    // Two entries are left, so position 3 does not exist.
    EXPECT_FALSE(actions.deleteEntry("LST_PLAYS", 3));
}

TEST_F(ListTest, EntriesBelowARemovedOneSlideUpOver200Ms) {
    make(4);
    frames(1);
    double y3 = list->entryPoint(3)->y, y2 = list->entryPoint(2)->y;
    // Finds the text object afresh on each call, so it does not depend on the list keeping the
    // same objects. The caption must be on display, or the dereference fails.
    auto captionY = [this](const std::string& caption) { return contentPosition(*findText(list->group(), caption)).y; };
    ASSERT_NEAR(captionY("Play 3"), y3, 1e-9);
    list->removeEntry(2);
    EXPECT_NEAR(captionY("Play 3"), y3, 1e-9);  // it starts where it was
    // Halfway through the 200 ms the row must be strictly between its old and new places.
    waitMs(100);
    EXPECT_GT(captionY("Play 3"), y2 + 1);
    EXPECT_LT(captionY("Play 3"), y3 - 1);
    // At least 210 ms have now passed, so the slide is over.
    waitMs(110);
    EXPECT_NEAR(captionY("Play 3"), y2, 1e-9);

    // With false the slide is skipped. "Play 3" moves up one more row, and y3 - y2 is the height
    // of that row.
    list->removeEntry(1, false);
    EXPECT_NEAR(captionY("Play 3"), y2 - (y3 - y2), 1e-9);  // at once
}
