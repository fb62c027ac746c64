// A titled list of entries (caption and data) that scrolls by whole rows when it is longer
// than its box. A tap selects an entry: it is highlighted and onSelect runs. A swipe to the
// right puts a list that has onDelete into edit mode: each entry shows a delete icon at its
// left, taps no longer select, and a "Quit Editing" bar at the bottom leaves edit mode. A tap
// on a delete icon removes that entry (the entries below slide up) and then calls onDelete.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/face.h"
#include "gui/widget.h"

namespace gui {

struct ListEntry {
    std::string caption{};
    std::string data{};
};

struct ListSpec {
    std::string name{};
    Place at{};
    std::string title{};
    std::vector<ListEntry> entries{};
    std::function<void(int, const ListEntry&)> onSelect{};  // entry number from 1
    std::function<void(int, const ListEntry&)> onDelete{};  // set: entries can be deleted
};

class List : public Widget {
public:
    static constexpr WidgetKind kKind = WidgetKind::List;
    static constexpr double kSlideMs = 200;
    List(Kit& kit, ListSpec desc);

    const std::string& title() const { return spec_.title; }
    const std::vector<ListEntry>& entries() const { return spec_.entries; }
    // New entries: none highlighted, scrolled to the top.
    void setEntries(std::vector<ListEntry> entries);
    // Highlights entry k (from 1) without calling onSelect; 0 or out of range: none.
    void highlight(int k);
    std::optional<int> highlighted() const { return highlighted_; }
    // Removes entry k; with `slide` the entries that move glide there over kSlideMs.
    void removeEntry(int k, bool slide = true);

    [[nodiscard]] bool editing() const { return editing_; }
    void setEditing(bool editing);
    [[nodiscard]] bool deletable() const { return bool(spec_.onDelete); }

    // Scrolling: the first entry shown (from 1) and how many fit.
    int firstShown() const { return first_ + 1; }
    int rowsShown() const;
    // Scrolls as little as needed to show entry k.
    void reveal(int k);

    // For the driver, in content coordinates, when that part shows.
    std::optional<Point> entryPoint(int k) const;   // on the entry's caption
    std::optional<Point> deletePoint(int k) const;  // its delete icon (edit mode)
    std::optional<Point> quitPoint() const;         // the "Quit Editing" bar (edit mode)
    Box viewport() const;                           // where the entries show

protected:
    double naturalHeight(double width) const override;
    void build() override;
    void describeInto(nlohmann::json& out) const override;

private:
    struct Row {
        engine::Group* group;
        engine::Rect* back;
        engine::Text* mark;
        engine::Text* caption;
    };
    struct Gesture {
        int id;
        double x0, y0;
        int first0;
        enum class Mode { Undecided, Scroll, Swipe } mode = Mode::Undecided;
    };
    double rowHeight() const;
    double titleHeight() const;
    Box localViewport() const;
    int maxFirst() const;
    Row makeRow(const ListEntry& entry);
    void rebuildRows();
    void drawRow(int index);
    // Puts each row at its place; with `slide`, rows that were showing glide from `oldY`.
    void layoutRows(const std::vector<std::optional<double>>* oldY = nullptr);
    [[nodiscard]] bool onTouch(const engine::TouchEvent& e, engine::DisplayObject& surface);
    void tapAt(double localX, double localY);
    void select(int k);
    void deleteEntry(int k);

    ListSpec spec_;
    std::vector<Row> rows_;
    std::optional<int> highlighted_;
    bool editing_ = false;
    int first_ = 0;
    std::optional<Gesture> gesture_;
    engine::Group* rowGroup_ = nullptr;
    engine::Rect* scrollMark_ = nullptr;
    std::unique_ptr<Face> quit_;
};

}  // namespace gui
