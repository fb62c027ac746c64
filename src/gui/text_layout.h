// Breaking a caption into the lines that are drawn: "|" marks a new line, and a line wider
// than the given width is wrapped between words (a word wider than the width is cut).
#pragma once

#include <string>
#include <vector>

#include "engine/fonts.h"

namespace gui {

struct TextStyle {
    const engine::FontMetrics* metrics{};
    std::string font{};
    double size{};
};

// maxWidth 0 wraps nothing.
std::vector<std::string> layoutLines(const TextStyle& style, const std::string& text, double maxWidth);

// The text, or its longest start that fits with "…" after it.
std::string fittingHead(const TextStyle& style, const std::string& text, double maxWidth);

// The longest start of `text` that fits into maxWidth, cut without a mark.
std::string fittingStart(const TextStyle& style, const std::string& text, double maxWidth);

// The longest end of `text` that fits into maxWidth (a one-line field shows its end).
std::string fittingTail(const TextStyle& style, const std::string& text, double maxWidth);

}  // namespace gui
