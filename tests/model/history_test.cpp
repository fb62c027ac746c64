/*
 * Drives the undo history with changes of a single string. The fixture holds the text and a
 * history limited to 3 changes; edit opens a change, sets the text and closes it, and undo and
 * redo then work through the change's swap. The tests follow the text and the history's counts
 * through kept, dropped, refused and abandoned changes.
 */
#include "model/history.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A change of one string: it keeps the other side's text and swaps it with the app's, as the
// editor's steps keep their side of the play, and refuses when the app's text is no longer
// the one its side left.
class TextChange : public model::Change {
public:
    // Built before the edit, so other_ starts as the old text; text_ is a reference, and the
    // string must outlive the change.
    explicit TextChange(std::string& text) : text_(text), other_(text) {}
    bool finish() override {
        mine_ = text_;
        return other_ != text_;
    }
    bool swap() override {
        if (text_ != mine_) return false;
        std::swap(text_, other_);
        // The text now in place is what the next swap must find, so undo and redo can alternate.
        mine_ = text_;
        return true;
    }
    std::size_t bytes() const override { return other_.size(); }
    void abandon() override { text_ = other_; }

private:
    std::string& text_;
    std::string other_, mine_;
};

struct HistoryTest : ::testing::Test {
    std::string text = "a";
    model::History history{3};

    // Opens a change, sets the text and closes it.
    bool edit(const std::string& to) {
        history.open(std::make_unique<TextChange>(text));
        text = to;
        return history.close();
    }
};

TEST_F(HistoryTest, UndoAndRedoSwapTheSidesInTurn) {
    ASSERT_TRUE(edit("b"));
    ASSERT_TRUE(edit("c"));
    EXPECT_TRUE(history.undo());
    EXPECT_EQ(text, "b");
    EXPECT_TRUE(history.undo());
    EXPECT_EQ(text, "a");
    EXPECT_FALSE(history.undo()) << "nothing left to take back";
    EXPECT_TRUE(history.redo());
    EXPECT_TRUE(history.redo());
    EXPECT_EQ(text, "c");
    EXPECT_FALSE(history.redo());
    EXPECT_EQ(history.undoCount(), 2u);
}

TEST_F(HistoryTest, AChangeThatChangedNothingIsNotKept) {
    EXPECT_FALSE(edit("a"));
    EXPECT_FALSE(history.isOpen());
    EXPECT_EQ(history.size(), 0u);
    EXPECT_FALSE(history.canUndo());
}

TEST_F(HistoryTest, ANewChangeDropsTheChangesTakenBack) {
    edit("b");
    edit("c");
    ASSERT_TRUE(history.undo());
    ASSERT_TRUE(history.canRedo());
    edit("d");
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.size(), 2u);
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(text, "b");
}

TEST_F(HistoryTest, TheOldestChangeGoesPastTheLimit) {
    // Four changes against a limit of 3: a to b is dropped, and three undos lead from e over d and
    // c to b.
    for (const char* t : {"b", "c", "d", "e"}) edit(t);
    EXPECT_EQ(history.size(), 3u);
    while (history.undo()) {
    }
    EXPECT_EQ(text, "b") << "the change from a to b is gone";
}

TEST_F(HistoryTest, AChangeThatNoLongerFitsEmptiesTheHistory) {
    edit("b");
    edit("c");
    ASSERT_TRUE(history.undo());
    // The change left to undo expects "b", so its swap refuses; the change to c, waiting for redo,
    // goes too.
    text = "changed by no step";
    EXPECT_FALSE(history.undo());
    EXPECT_EQ(text, "changed by no step") << "nothing is written over";
    EXPECT_EQ(history.size(), 0u);
    EXPECT_FALSE(history.canRedo());
}

TEST_F(HistoryTest, AnAbandonedChangePutsTheAppBackAndIsForgotten) {
    history.open(std::make_unique<TextChange>(text));
    text = "half done";
    history.abandonOpen();
    EXPECT_EQ(text, "a");
    EXPECT_FALSE(history.isOpen());
    EXPECT_EQ(history.size(), 0u);
}

TEST_F(HistoryTest, BytesAreTheChangesBytes) {
    edit("bb");
    edit("ccc");
    // Each change keeps the text it replaced, "a" for the first and "bb" for the second, 1 + 2 = 3
    // bytes.
    EXPECT_EQ(history.bytes(), std::string("a").size() + std::string("bb").size());
    history.clear();
    EXPECT_EQ(history.bytes(), 0u);
    EXPECT_FALSE(history.canUndo());
}

}  // namespace
