/*
 * Keeps the tree of display objects and answers hit tests on them. The order of a group's children
 * is their stacking order, rearmost first, so moving to the front or back means reinserting in
 * that list. Groups share ownership of their children while each child has only a plain pointer to
 * its parent, so both sides must change together.
 */
#include "engine/display.h"

#include <algorithm>
#include <cmath>

namespace engine {

void DisplayObject::toFront() {
    if (parent_) parent_->move(this, true);
}

void DisplayObject::toBack() {
    if (parent_) parent_->move(this, false);
}

void DisplayObject::removeSelf() {
    clearListeners();
    // Must come last: detach may release the final reference and destroy this object.
    if (parent_) parent_->detach(this);
}

void DisplayObject::clearListeners() {
    touch_ = nullptr;
    tap_ = nullptr;
}

bool DisplayObject::isShown() const {
    for (const DisplayObject* o = this; o; o = o->parent_)
        if (!o->visible) return false;
    return true;
}

// Adds up the positions of the enclosing groups: (5, 5) in a group at (100, 50), itself inside one
// at (10, 0), becomes (115, 55).
void DisplayObject::parentToContent(double& px, double& py) const {
    for (const Group* g = parent_; g; g = g->parent()) {
        px += g->x;
        py += g->y;
    }
}

bool DisplayObject::contains(double cx, double cy) const {
    double ox = x, oy = y;
    parentToContent(ox, oy);
    double dx = cx - ox, dy = cy - oy;
    if (rotation != 0) {
        // Turning the point back by the rotation allows an upright box test. For a 40 by 10 object
        // rotated by 90, an offset of (0, 15) becomes (15, 0), a hit.
        double a = -rotation * M_PI / 180.0;
        double rx = dx * std::cos(a) - dy * std::sin(a);
        double ry = dx * std::sin(a) + dy * std::cos(a);
        dx = rx;
        dy = ry;
    }
    return std::abs(dx) <= width / 2 && std::abs(dy) <= height / 2;
}

Group::~Group() {
    // A child held elsewhere can outlive the group and would be left with a dangling parent.
    for (auto& c : children_) c->parent_ = nullptr;
}

void Group::adopt(ObjectPtr child) {
    // An object has one parent at most; the child parameter keeps it alive while the old one lets
    // go.
    if (child->parent_) child->parent_->detach(child.get());
    child->parent_ = this;
    children_.push_back(std::move(child));
}

void Group::detach(DisplayObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const ObjectPtr& c) { return c.get() == child; });
    if (it == children_.end()) return;
    ObjectPtr keep = *it;  // the caller may hold the last reference elsewhere
    children_.erase(it);
    keep->parent_ = nullptr;
}

void Group::move(DisplayObject* child, bool front) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const ObjectPtr& c) { return c.get() == child; });
    if (it == children_.end()) return;
    ObjectPtr keep = *it;
    children_.erase(it);
    if (front)
        children_.push_back(std::move(keep));
    else
        children_.insert(children_.begin(), std::move(keep));
}

// Each removeSelf detaches the last child from this list, which is what ends the loop.
void Group::removeAll() {
    while (!children_.empty()) children_.back()->removeSelf();
}

Sprite::Sprite(std::shared_ptr<const ImageSheet> sheet, std::map<std::string, Sequence> sequences)
    : DisplayObject(Kind::Sprite), sheet_(std::move(sheet)), sequences_(std::move(sequences)) {
    width = sheet_->frameWidth;
    height = sheet_->frameHeight;
    // The map is sorted, so the default is the first sequence by name.
    if (!sequences_.empty()) setSequence(sequences_.begin()->first);
}

void Sprite::setSequence(const std::string& name) {
    auto it = sequences_.find(name);
    if (it == sequences_.end()) return;
    current_ = it->second;
    sheetFrame_ = current_.start;
}

void Sprite::setFrame(int frameInSequence) {
    // Out-of-range frames go to the nearest end: with start 5 and count 3, frame 9 shows sheet
    // frame 7. The inner max keeps the bounds valid for clamp when the count is 0.
    int k = std::clamp(frameInSequence, 1, std::max(1, current_.count));
    sheetFrame_ = current_.start + k - 1;
}

Line::Line(double x1, double y1, double x2, double y2) : DisplayObject(Kind::Line) {
    x = x1;
    y = y1;
    // Points are stored relative to the first one, so changing x and y moves the whole line.
    points_.push_back({0, 0});
    points_.push_back({x2 - x1, y2 - y1});
}

void Line::append(double px, double py) {
    points_.push_back({px - x, py - y});
}

static double distanceToSegment(double px, double py, Line::Point a, Line::Point b) {
    double vx = b.x - a.x, vy = b.y - a.y;
    double len2 = vx * vx + vy * vy;
    // The nearest point is held within the segment: from (0, 0) to (10, 0), the point (13, 4)
    // gives t = 1 and distance 5. Two equal ends use t = 0, which avoids a division by zero.
    double t = len2 > 0 ? std::clamp(((px - a.x) * vx + (py - a.y) * vy) / len2, 0.0, 1.0) : 0.0;
    double dx = px - (a.x + t * vx), dy = py - (a.y + t * vy);
    return std::sqrt(dx * dx + dy * dy);
}

bool Line::contains(double cx, double cy) const {
    double ox = x, oy = y;
    parentToContent(ox, oy);
    for (size_t i = 1; i < points_.size(); ++i)
        if (distanceToSegment(cx - ox, cy - oy, points_[i - 1], points_[i]) <= strokeWidth / 2) return true;
    return false;
}

bool Circle::contains(double cx, double cy) const {
    double ox = x, oy = y;
    parentToContent(ox, oy);
    // Half the stroke lies outside the radius: radius 10 with stroke 4 is hit up to 12.
    double r = radius + strokeWidth / 2;
    return (cx - ox) * (cx - ox) + (cy - oy) * (cy - oy) <= r * r;
}

}  // namespace engine
