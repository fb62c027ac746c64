// The editing history: the changes made to the play, each kept as the other side of the
// change, so that one swap takes it back and the next swap makes it again.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>

namespace model {

// One change a coach would name (a drag recorded, a ball placed, Reset ...).
class Change {
public:
    virtual ~Change() = default;
    // The change is complete: keeps only what it changed. False when it changed nothing the
    // history keeps.
    [[nodiscard]] virtual bool finish() = 0;
    // Exchanges what the app holds with the other side of the change: takes back a change
    // made, makes again a change taken back. False, with nothing changed, when what the app
    // holds is no longer the side the change was made to (the history is then of no use).
    [[nodiscard]] virtual bool swap() = 0;
    // Memory the change holds.
    virtual std::size_t bytes() const = 0;
    // Before it is finished: puts the app back as it was when the change opened.
    virtual void abandon() = 0;
};

class History {
public:
    static constexpr std::size_t kDefaultLimit = 100;

    explicit History(std::size_t limit = kDefaultLimit) : limit_(limit) {}

    // The change being made stays open until it settles.
    [[nodiscard]] bool isOpen() const { return open_ != nullptr; }
    void open(std::unique_ptr<Change> change) { open_ = std::move(change); }
    Change* openChange() const { return open_.get(); }
    // Finishes the open change and keeps it when it changed something: the changes taken back
    // go, and the oldest one past the limit. True when it was kept.
    [[nodiscard]] bool close();
    // Takes back the open change, which the history then forgets.
    void abandonOpen();

    [[nodiscard]] bool canUndo() const { return done_ > 0; }
    [[nodiscard]] bool canRedo() const { return done_ < changes_.size(); }
    // False when there is nothing to take back or make again; when the app's state no longer
    // fits the history, the history is emptied.
    [[nodiscard]] bool undo();
    [[nodiscard]] bool redo();
    // The last change made (and not taken back), if any.
    Change* lastDone() const { return done_ > 0 ? changes_[done_ - 1].get() : nullptr; }
    // The first change taken back (the next redo), if any.
    Change* firstUndone() const { return done_ < changes_.size() ? changes_[done_].get() : nullptr; }

    std::size_t size() const { return changes_.size(); }
    std::size_t undoCount() const { return done_; }
    std::size_t bytes() const;
    void clear();

private:
    std::size_t limit_;
    std::deque<std::unique_ptr<Change>> changes_;
    std::size_t done_ = 0;  // changes_[0 .. done_) are made, the rest taken back
    std::unique_ptr<Change> open_;
};

}  // namespace model
