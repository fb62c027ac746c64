// Display objects: a retained scene graph of groups, images, sprites, lines, circles,
// rectangles and text. Positions are the object's centre in its parent's coordinates;
// a group offsets and fades its children.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
};

enum class Kind { Group, Image, Sprite, Line, Circle, Rect, Text };

enum class Phase { Began, Moved, Ended, Cancelled };

class DisplayObject;
class Group;

struct TouchEvent {
    Phase phase = Phase::Began;
    double x = 0, y = 0;            // content coordinates
    double xStart = 0, yStart = 0;  // where the touch began
    int id = 0;
    DisplayObject* target = nullptr;  // the object whose listener is called
};

struct TapEvent {
    double x = 0, y = 0;
    DisplayObject* target = nullptr;
};

// A listener returns true to consume the event, false to let it through to the object below.
using TouchListener = std::function<bool(const TouchEvent&)>;
using TapListener = std::function<bool(const TapEvent&)>;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    explicit DisplayObject(Kind kind) : kind_(kind) {}
    virtual ~DisplayObject() = default;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    Kind kind() const { return kind_; }

    double x = 0, y = 0;
    double width = 0, height = 0;
    double rotation = 0;  // degrees, clockwise on screen
    double alpha = 1;
    bool visible = true;
    std::string name;  // optional, for diagnostics and the driver

    Group* parent() const { return parent_; }
    // Drawing order within the parent: last drawn is on top.
    void toFront();
    void toBack();
    // Detaches from the parent; the object dies when nothing else holds it.
    // Its listeners are removed with it.
    void removeSelf();

    void setTouchListener(TouchListener l) { touch_ = std::move(l); }
    void setTapListener(TapListener l) { tap_ = std::move(l); }
    void clearListeners();
    [[nodiscard]] bool hasTouchListener() const { return bool(touch_); }
    [[nodiscard]] bool hasTapListener() const { return bool(tap_); }
    const TouchListener& touchListener() const { return touch_; }
    const TapListener& tapListener() const { return tap_; }

    // Visible here and in every ancestor.
    [[nodiscard]] bool isShown() const;
    // Position of (lx, ly) of this object's parent space in content coordinates.
    void parentToContent(double& px, double& py) const;
    // Whether the content point lies on this object (its rotated box; a line's stroke).
    [[nodiscard]] virtual bool contains(double cx, double cy) const;

private:
    friend class Group;
    Kind kind_;
    Group* parent_ = nullptr;
    TouchListener touch_;
    TapListener tap_;
};

using ObjectPtr = std::shared_ptr<DisplayObject>;

class Group : public DisplayObject {
public:
    Group() : DisplayObject(Kind::Group) {}
    ~Group() override;

    // Appends on top of the other children, taking it from its former parent.
    template <class T>
    T* insert(std::shared_ptr<T> child) {
        T* raw = child.get();
        adopt(std::move(child));
        return raw;
    }
    // Makes a new child of type T on top of the others.
    template <class T, class... Args>
    T* add(Args&&... args) {
        return insert(std::make_shared<T>(std::forward<Args>(args)...));
    }

    const std::vector<ObjectPtr>& children() const { return children_; }
    void removeAll();
    [[nodiscard]] bool contains(double, double) const override { return false; }

private:
    friend class DisplayObject;
    void adopt(ObjectPtr child);
    void detach(DisplayObject* child);
    void move(DisplayObject* child, bool front);
    std::vector<ObjectPtr> children_;
};

// An image file scaled to width x height.
class Image : public DisplayObject {
public:
    Image(std::string file, double w, double h) : DisplayObject(Kind::Image), file(std::move(file)) {
        width = w;
        height = h;
    }
    std::string file;  // path relative to the assets folder, or absolute
};

// A grid of equal frames in one image file, with named sequences of frames.
struct ImageSheet {
    std::string file;
    int frameWidth = 0, frameHeight = 0;
    int frameCount = 0;
    int sheetWidth = 0, sheetHeight = 0;
    int columns() const { return frameWidth > 0 ? sheetWidth / frameWidth : 0; }
};

struct Sequence {
    int start = 1;  // first sheet frame, from 1
    int count = 1;
};

class Sprite : public DisplayObject {
public:
    Sprite(std::shared_ptr<const ImageSheet> sheet, std::map<std::string, Sequence> sequences);
    void setSequence(const std::string& name);  // shows its first frame
    void setFrame(int frameInSequence);          // from 1, clamped to the sequence
    int sheetFrame() const { return sheetFrame_; }
    const ImageSheet& sheet() const { return *sheet_; }

private:
    std::shared_ptr<const ImageSheet> sheet_;
    std::map<std::string, Sequence> sequences_;
    Sequence current_;
    int sheetFrame_ = 1;
};

// A polyline of given stroke width; points are relative to (x, y).
class Line : public DisplayObject {
public:
    struct Point {
        double x, y;
    };
    Line(double x1, double y1, double x2, double y2);
    void append(double px, double py);  // content of the parent space, like the first points
    const std::vector<Point>& points() const { return points_; }
    double strokeWidth = 1;
    Color color;
    [[nodiscard]] bool contains(double cx, double cy) const override;

private:
    std::vector<Point> points_;
};

class Circle : public DisplayObject {
public:
    explicit Circle(double radius) : DisplayObject(Kind::Circle), radius(radius) {
        width = height = 2 * radius;
    }
    double radius;
    Color fill;
    Color stroke{0, 0, 0, 0};
    double strokeWidth = 0;
    [[nodiscard]] bool contains(double cx, double cy) const override;
};

class Rect : public DisplayObject {
public:
    Rect(double w, double h) : DisplayObject(Kind::Rect) {
        width = w;
        height = h;
    }
    Color fill;
    Color stroke{0, 0, 0, 0};
    double strokeWidth = 0;
    double cornerRadius = 0;
    // Optional vertical gradient: fill at the top, fillBottom at the bottom.
    bool gradient = false;
    Color fillBottom;
};

enum class Align { Left, Center, Right };

// One line of text. width and height are the measured size of the text.
class Text : public DisplayObject {
public:
    Text(std::string text, std::string font, double size)
        : DisplayObject(Kind::Text), text(std::move(text)), font(std::move(font)), size(size) {}
    std::string text;  // UTF-8
    std::string font;  // font file in the assets folder
    double size;       // pixel size in content units
    Color color;
};

}  // namespace engine
