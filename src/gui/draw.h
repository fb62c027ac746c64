// Small helpers that put the kit's shapes and text into a group, placed by their top-left
// corner (engine objects are placed by their centre).
#pragma once

#include <string>

#include "engine/display.h"
#include "gui/text_layout.h"
#include "gui/widget.h"

namespace gui {

constexpr engine::Color kClear{0, 0, 0, 0};

engine::Color mix(engine::Color a, engine::Color b, double f);

engine::Rect* addRect(engine::Group& g, Box box, engine::Color fill, double radius = 0);
engine::Rect* addGradient(engine::Group& g, Box box, engine::Color top, engine::Color bottom, double radius = 0);
// A rounded box drawn as a border around a fill; returns the fill.
engine::Rect* addFramed(engine::Group& g, Box box, engine::Color border, engine::Color fill, double radius,
                        double borderWidth);
// An invisible rectangle that takes touches.
engine::Rect* addSurface(engine::Group& g, Box box);
void setBox(engine::DisplayObject& o, Box box);

// Text measured in its style; place it with placeText.
engine::Text* addText(engine::Group& g, const TextStyle& style, const std::string& text, engine::Color color);
void setText(engine::Text& t, const TextStyle& style, const std::string& text);
// Aligns the text horizontally inside [left, left + width] and centres it on centerY.
void placeText(engine::Text& t, engine::Align align, double left, double width, double centerY);
// The distance between the lines of a caption.
inline double lineHeight(const TextStyle& style) { return style.size * 1.35; }
// Draws the lines of a caption ("|" breaks, wrapped at width) centred on the box's height.
void addLines(engine::Group& g, const TextStyle& style, const std::string& text, engine::Color color,
              engine::Align align, Box box);

}  // namespace gui
