/*
 * Shows captions as a column of equally high rows and turns touches into taps, scrolls and the
 * swipe that starts editing. rows_ runs parallel to spec_.entries; scrolling changes first_, the
 * index of the top row, and layoutRows then moves and hides the row groups. drawRow sets how a row
 * looks, layoutRows where it stands. One surface above the rows takes the touches, and tapAt works
 * out the entry. Entry numbers called k count from 1, indices from 0.
 */
#include "gui/list.h"

#include <algorithm>
#include <cmath>

#include "gui/draw.h"
#include "gui/kit.h"
#include "gui/press.h"

namespace gui {

namespace {

constexpr double kTapSlop = 10;        // as the engine's taps
constexpr double kSwipeDistance = 40;  // to the right, at least twice the vertical move

}  // namespace

List::List(Kit& kit, ListSpec desc) : Widget(kit, kKind), spec_(std::move(desc)) {}

double List::rowHeight() const { return kit_.px(kit_.theme().metrics.rowHeight); }

double List::titleHeight() const { return spec_.title.empty() ? 0 : kit_.px(kit_.theme().metrics.listTitleHeight); }

// Room for five rows, however many entries there are.
double List::naturalHeight(double) const { return titleHeight() + 5 * rowHeight() + kit_.px(2); }

// The area for rows, in the list's own coordinates. The quit bar takes its height from the bottom
// while editing: a box 300 high with border 1, title 40 and quit bar 50 leaves 259, or 209 when
// editing. A box too low for its parts gives height 0 and not a negative one.
Box List::localViewport() const {
    double b = kit_.px(kit_.theme().metrics.border);
    double bottom = box_.height - b - (editing_ ? kit_.px(kit_.theme().metrics.quitBarHeight) : 0);
    double top = std::max(b, titleHeight());
    return {b, top, box_.width - 2 * b, std::max(0.0, bottom - top)};
}

Box List::viewport() const {
    Box v = localViewport();
    Point p = toContent(v.left, v.top);
    return {p.x, p.y, v.width, v.height};
}

// Counts whole rows only, so 259 with rows of 50 gives 5. It is at least 1, even when the area is
// lower than a row.
int List::rowsShown() const { return std::max(1, int(std::floor(localViewport().height / rowHeight()))); }

// The largest first_ that still fills the view: 8 entries with 5 shown give 3. It is 0 when all of
// them fit.
int List::maxFirst() const { return std::max(0, int(spec_.entries.size()) - rowsShown()); }

// Children are added from back to front: the rows lie under the title, the touch surface covers
// both, and the quit button comes after the surface so that it gets its own touches.
void List::build() {
    const auto& c = kit_.theme().colors;
    const auto& m = kit_.theme().metrics;
    double r = kit_.px(m.buttonRadius), b = kit_.px(m.border);
    addRect(*root_, {0, kit_.px(m.shadowOffset), box_.width, box_.height}, c.shadow, r);
    addFramed(*root_, {0, 0, box_.width, box_.height}, c.windowBorder, c.listBack, r, b);
    rowGroup_ = root_->add<engine::Group>();
    if (!spec_.title.empty()) {
        Box bar{b, b, box_.width - 2 * b, titleHeight() - b};
        addGradient(*root_, bar, c.listTitleTop, c.listTitleBottom, r - b);
        // Covers the rounded lower corners of the title bar with a square strip. Its top colour is
        // the one the bar has at that height: a bar of 40 with a radius of 8 is mixed at 32 / 40 =
        // 0.8.
        addGradient(*root_, {bar.left, bar.bottom() - r, bar.width, r},
                    mix(c.listTitleTop, c.listTitleBottom, (bar.height - r) / bar.height), c.listTitleBottom);
        addRect(*root_, {b, titleHeight() - b, box_.width - 2 * b, b}, c.titleLine);
        auto* t = addText(*root_, kit_.text(Font::Bold, m.textSize), spec_.title, c.text);
        placeText(*t, engine::Align::Left, kit_.px(m.padding) * 0.7, 0, titleHeight() / 2);
    }
    scrollMark_ = addRect(*root_, {}, {c.text.r, c.text.g, c.text.b, 0.35f}, kit_.px(2));

    auto* surface = addSurface(*root_, {0, 0, box_.width, box_.height});
    listen(*surface, [this, surface](const engine::TouchEvent& e) { return onTouch(e, *surface); });

    double quitH = kit_.px(m.quitBarHeight), inset = kit_.px(4);
    quit_ = std::make_unique<Face>(
        kit_, *root_, Box{b + inset, box_.height - b - quitH + inset, box_.width - 2 * (b + inset), quitH - 2 * inset},
        accentFace(kit_));
    quit_->setLabel({.caption = "Quit Editing", .textSize = m.textSize});
    quit_->setVisible(false);
    Face* quit = quit_.get();
    listen(quit->surface(), pressListener(kit_.stage(), quit->surface(),
                                          {.up = [this] { setEditing(false); },
                                           .look = [quit](bool pressed) { quit->setPressed(pressed); }}));
    rebuildRows();
}

// Creates the parts of a row without its final look. drawRow still has to cut and place the texts,
// and layoutRows sets the vertical position.
List::Row List::makeRow(const ListEntry& entry) {
    const auto& c = kit_.theme().colors;
    const auto& m = kit_.theme().metrics;
    Box v = localViewport();
    double h = rowHeight();
    auto* g = rowGroup_->add<engine::Group>();
    g->x = v.left;
    auto* back = addRect(*g, {0, 0, v.width, h}, c.accent);
    addRect(*g, {kit_.px(m.padding) * 0.5, h - kit_.px(1), v.width - kit_.px(m.padding), kit_.px(1)}, c.separator);
    auto* mark = addText(*g, kit_.text(Font::Icons, m.textSize + 4), kit_.theme().glyph("delete"), c.danger);
    auto* caption = addText(*g, kit_.text(Font::Regular, m.textSize), entry.caption, c.text);
    return {g, back, mark, caption};
}

void List::rebuildRows() {
    rowGroup_->removeAll();
    rows_.clear();
    for (const auto& entry : spec_.entries) rows_.push_back(makeRow(entry));
    for (int i = 0; i < int(rows_.size()); ++i) drawRow(i);
    layoutRows();
}

void List::drawRow(int index) {
    const auto& m = kit_.theme().metrics;
    Row& row = rows_[index];
    double h = rowHeight(), pad = kit_.px(m.padding) * 0.7;
    // While editing, the caption makes room for the delete mark.
    double left = editing_ ? kit_.px(m.deleteWidth) : pad;
    row.back->visible = highlighted_ == index + 1;
    row.mark->visible = editing_;
    placeText(*row.mark, engine::Align::Center, 0, kit_.px(m.deleteWidth), h / 2);
    TextStyle style = kit_.text(Font::Regular, m.textSize);
    // Cut anew from the full caption each time, so text lost to the narrower editing width returns
    // afterwards.
    setText(*row.caption, style, fittingHead(style, spec_.entries[index].caption, localViewport().width - left - pad));
    placeText(*row.caption, engine::Align::Left, left, 0, h / 2);
}

// Without oldY the rows jump to their places. With it, oldY must have one element per row: the y
// the row had, or nothing if it was hidden. A shown row then slides from its old y, or fades in if
// it had none.
void List::layoutRows(const std::vector<std::optional<double>>* oldY) {
    first_ = std::clamp(first_, 0, maxFirst());
    Box v = localViewport();
    auto& transitions = kit_.runtime().transitions();
    for (int i = 0; i < int(rows_.size()); ++i) {
        engine::Group& g = *rows_[i].group;
        bool shown = i >= first_ && i < first_ + rowsShown();
        double y = v.top + (i - first_) * rowHeight();
        // Stops a slide or fade still running. The final state set next makes sure an interrupted
        // one leaves no row half transparent or out of place.
        transitions.cancelFor(&g);
        g.visible = shown;
        g.alpha = 1;
        g.y = y;
        if (!oldY || !shown) continue;
        double now = kit_.runtime().now();
        if (const auto& from = (*oldY)[i]) {
            if (*from == y) continue;
            engine::TweenTarget to;
            to.y = y;
            g.y = *from;
            transitions.to(g.shared_from_this(), now, kSlideMs, to);
        } else {
            engine::TweenTarget to;
            to.alpha = 1.0;
            g.alpha = 0;
            transitions.to(g.shared_from_this(), now, kSlideMs, to);
        }
    }
    int n = int(rows_.size()), shownRows = rowsShown();
    scrollMark_->visible = n > shownRows;
    if (n > shownRows) {
        double w = kit_.px(4);
        // Position and length are shares of the whole list: with 20 entries, 5 shown and first_ at
        // 10, a view 250 high puts the mark 125 down and makes it 62.5 long.
        setBox(*scrollMark_, {v.right() - w - kit_.px(3), v.top + v.height * first_ / n, w, v.height * shownRows / n});
    }
}

void List::setEntries(std::vector<ListEntry> entries) {
    spec_.entries = std::move(entries);
    highlighted_.reset();
    first_ = 0;
    rebuildRows();
}

// A k outside the entries, such as 0, clears the highlight. The list does not scroll to it.
void List::highlight(int k) {
    if (k >= 1 && k <= int(spec_.entries.size()))
        highlighted_ = k;
    else
        highlighted_.reset();
    for (int i = 0; i < int(rows_.size()); ++i) drawRow(i);
}

void List::removeEntry(int k, bool slide) {
    if (k < 1 || k > int(spec_.entries.size())) return;
    std::vector<std::optional<double>> oldY;
    // Read before anything is removed. These are the current positions, so a row caught in
    // mid-slide goes on from where it is.
    for (const auto& row : rows_) oldY.push_back(row.group->visible ? std::optional(row.group->y) : std::nullopt);
    // Drops the removed row's own position too, which keeps oldY in step with rows_.
    oldY.erase(oldY.begin() + (k - 1));
    rows_[k - 1].group->removeSelf();
    rows_.erase(rows_.begin() + (k - 1));
    spec_.entries.erase(spec_.entries.begin() + (k - 1));
    // The highlight stays with its entry: with 4 highlighted, removing 2 makes it 3, and removing
    // 4 clears it.
    if (highlighted_ == k)
        highlighted_.reset();
    else if (highlighted_ && *highlighted_ > k)
        --*highlighted_;
    for (int i = 0; i < int(rows_.size()); ++i) drawRow(i);
    layoutRows(slide ? &oldY : nullptr);
}

void List::setEditing(bool editing) {
    if (editing == editing_) return;
    editing_ = editing;
    quit_->setVisible(editing);
    for (int i = 0; i < int(rows_.size()); ++i) drawRow(i);
    // The quit bar changes the number of rows that fit, so the rows are laid out again.
    layoutRows();
}

// Scrolls no further than needed: with 5 rows shown from the top, k = 8 makes first_ 3 and entry 8
// the last one shown. layoutRows clamps a k out of range.
void List::reveal(int k) {
    int i = k - 1;
    if (i < first_) first_ = i;
    if (i >= first_ + rowsShown()) first_ = i - rowsShown() + 1;
    layoutRows();
}

// Follows one touch at a time and claims the others without acting on them. The focus keeps its
// moves coming here when the finger leaves the list.
bool List::onTouch(const engine::TouchEvent& e, engine::DisplayObject& surface) {
    using engine::Phase;
    if (e.phase == Phase::Began) {
        if (gesture_ && gesture_->id != e.id) return true;
        gesture_ = Gesture{e.id, e.x, e.y, first_};
        kit_.stage().setFocus(&surface, e.id);
        return true;
    }
    if (!gesture_ || gesture_->id != e.id) return true;
    double dx = e.x - gesture_->x0, dy = e.y - gesture_->y0;
    if (e.phase == Phase::Moved) {
        // Decided once per touch and then kept. A move of 45 across and 20 down is a swipe; 45
        // across and 25 down scrolls, since 45 is not more than 50. A sideways move that reaches
        // neither stays undecided, and past the tap limit it ends with no effect.
        if (gesture_->mode == Gesture::Mode::Undecided) {
            if (dx >= kSwipeDistance && dx > 2 * std::abs(dy)) {
                gesture_->mode = Gesture::Mode::Swipe;
                if (deletable()) setEditing(true);
            } else if (std::abs(dy) > kTapSlop) {
                gesture_->mode = Gesture::Mode::Scroll;
            }
        }
        if (gesture_->mode == Gesture::Mode::Scroll) {
            // Counted from the row at the start of the touch, so rounding does not add up over
            // many moves. With rows of 50, dragging up by 130 gives -2.6, rounded to -3, and
            // first_ goes up by 3.
            first_ = gesture_->first0 - int(std::lround(dy / rowHeight()));
            layoutRows();
        }
        return true;
    }
    // The gesture is closed and the focus released before tapAt, because that can run the handlers
    // of the list's user.
    Gesture g = *gesture_;
    gesture_.reset();
    kit_.stage().releaseFocus(e.id);
    if (e.phase == Phase::Ended && g.mode == Gesture::Mode::Undecided && std::abs(dx) <= kTapSlop &&
        std::abs(dy) <= kTapSlop) {
        Point origin = toContent(0, 0);
        // The tap counts where the finger went down, not where it lifted.
        tapAt(g.x0 - origin.x, g.y0 - origin.y);
    }
    return true;
}

void List::tapAt(double localX, double localY) {
    Box v = localViewport();
    if (!v.contains(localX, localY)) return;
    // With first_ at 2 and rows of 50, a tap 120 below the top of the view gives 2 + 2 + 1 = 5.
    // The test below ignores taps under the last entry and on the strip left over beneath the last
    // whole row.
    int k = first_ + int(std::floor((localY - v.top) / rowHeight())) + 1;
    if (k > int(spec_.entries.size()) || k - first_ > rowsShown()) return;
    if (!editing_)
        select(k);
    else if (localX - v.left <= kit_.px(kit_.theme().metrics.deleteWidth))
        deleteEntry(k);
}

void List::select(int k) {
    highlight(k);
    if (spec_.onSelect) spec_.onSelect(k, spec_.entries[k - 1]);
}

// The entry is copied first because removeEntry erases it. onDelete gets the number the entry had,
// when the list is already one shorter.
void List::deleteEntry(int k) {
    ListEntry entry = spec_.entries[k - 1];
    removeEntry(k, true);
    if (spec_.onDelete) spec_.onDelete(k, entry);
}

// The middle of the row's caption part, or nothing when the entry is scrolled out of view. While
// editing, the delete column is left out, so a tap at this point does not delete.
std::optional<Point> List::entryPoint(int k) const {
    if (k < 1 || k > int(spec_.entries.size()) || k - 1 < first_ || k - 1 >= first_ + rowsShown()) return std::nullopt;
    Box v = localViewport();
    double left = editing_ ? kit_.px(kit_.theme().metrics.deleteWidth) : 0;
    return toContent(v.left + left + (v.width - left) / 2, v.top + (k - 1 - first_ + 0.5) * rowHeight());
}

// Takes the height and the visibility test from entryPoint; only x is its own.
std::optional<Point> List::deletePoint(int k) const {
    auto p = entryPoint(k);
    if (!p || !editing_) return std::nullopt;
    Box v = localViewport();
    return Point{toContent(v.left + kit_.px(kit_.theme().metrics.deleteWidth) / 2, 0).x, p->y};
}

std::optional<Point> List::quitPoint() const {
    // The button is hidden outside editing, so there is no point to give.
    if (!editing_) return std::nullopt;
    const engine::Rect& s = quit_->surface();
    double x = s.x, y = s.y;
    s.parentToContent(x, y);
    return Point{x, y};
}

void List::describeInto(nlohmann::json& out) const {
    out["title"] = spec_.title;
    auto captions = nlohmann::json::array();
    for (const auto& e : spec_.entries) captions.push_back(e.caption);
    out["entries"] = captions;
    out["highlighted"] = highlighted_ ? nlohmann::json(*highlighted_) : nlohmann::json(nullptr);
    out["editing"] = editing_;
}

}  // namespace gui
