/*
 * Creates rectangles and text in an engine group, converting corner-based boxes to the engine's
 * centre-based positions. Text is measured when it is set, and placeText() relies on that stored
 * size, so changed text has to be placed again.
 */
#include "gui/draw.h"

namespace gui {

// Blends linearly, alpha included: f = 0 gives a, f = 1 gives b, and 0.2 to 0.6 at f = 0.25 gives
// 0.3. f is not clamped.
engine::Color mix(engine::Color a, engine::Color b, double f) {
    auto m = [f](float x, float y) { return float(x + (y - x) * f); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// A box at left 10, top 20, sized 100 by 40, gets its centre at (60, 40).
void setBox(engine::DisplayObject& o, Box box) {
    o.width = box.width;
    o.height = box.height;
    o.x = box.left + box.width / 2;
    o.y = box.top + box.height / 2;
}

engine::Rect* addRect(engine::Group& g, Box box, engine::Color fill, double radius) {
    auto* r = g.add<engine::Rect>(box.width, box.height);
    setBox(*r, box);
    r->fill = fill;
    r->cornerRadius = radius;
    return r;
}

engine::Rect* addGradient(engine::Group& g, Box box, engine::Color top, engine::Color bottom, double radius) {
    auto* r = addRect(g, box, top, radius);
    r->gradient = true;
    r->fillBottom = bottom;
    return r;
}

engine::Rect* addFramed(engine::Group& g, Box box, engine::Color border, engine::Color fill, double radius,
                        double borderWidth) {
    // The border is a full rectangle added before the fill, so the fill covers all but its rim.
    // The inner radius shrinks by the border's width to keep the corners parallel, stopping at 0.
    addRect(g, box, border, radius);
    Box inner{box.left + borderWidth, box.top + borderWidth, box.width - 2 * borderWidth, box.height - 2 * borderWidth};
    return addRect(g, inner, fill, std::max(0.0, radius - borderWidth));
}

engine::Rect* addSurface(engine::Group& g, Box box) { return addRect(g, box, kClear); }

engine::Text* addText(engine::Group& g, const TextStyle& style, const std::string& text, engine::Color color) {
    auto* t = g.add<engine::Text>(text, style.font, style.size);
    t->color = color;
    setText(*t, style, text);
    return t;
}

void setText(engine::Text& t, const TextStyle& style, const std::string& text) {
    t.text = text;
    t.font = style.font;
    t.size = style.size;
    auto size = style.metrics->measure(style.font, style.size, text);
    t.width = size.width;
    t.height = size.height;
}

void placeText(engine::Text& t, engine::Align align, double left, double width, double centerY) {
    switch (align) {
        // Left ignores `width`, so callers may pass 0 for it.
        case engine::Align::Left: t.x = left + t.width / 2; break;
        case engine::Align::Center: t.x = left + width / 2; break;
        case engine::Align::Right: t.x = left + width - t.width / 2; break;
    }
    t.y = centerY;
}

void addLines(engine::Group& g, const TextStyle& style, const std::string& text, engine::Color color,
              engine::Align align, Box box) {
    auto lines = layoutLines(style, text, box.width);
    double h = lineHeight(style);
    double y = box.top + (box.height - h * double(lines.size())) / 2 + h / 2;
    for (const auto& line : lines) {
        placeText(*addText(g, style, line, color), align, box.left, box.width, y);
        y += h;
    }
}

}  // namespace gui
