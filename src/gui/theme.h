// The kit's look as data: colours, metrics, fonts and the icon glyphs, read from
// <assets>/themes/<name>/theme.json.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/display.h"

namespace gui {

struct ThemeColors {
    engine::Color dim, shadow, window, windowBorder, titleTop, titleBottom, titleLine, text, textMuted, accent,
        accentBottom, accentPressed, danger, buttonTop, buttonBottom, buttonPressedTop, buttonPressedBottom,
        buttonBorder, field, fieldBorder, listBack, listTitleTop, listTitleBottom, separator, track, thumb, bubble,
        keyboard, keyTop, keyBottom, keySpecialTop, keySpecialBottom, barTop, barBottom, barLine, barPressed, stripTop,
        stripBottom;
};

// Sizes in content units before the kit's scale is applied.
struct ThemeMetrics {
    double radius, padding, spacing, border, shadowOffset, titleHeight, titleTextSize, closeSize, textSize,
        buttonHeight, buttonMinWidth, buttonPadding, buttonRadius, buttonTextSize, iconGap, checkSize, sliderHeight,
        trackHeight, thumbRadius, bubbleTextSize, progressHeight, inputHeight, rowHeight, listTitleHeight, deleteWidth,
        quitBarHeight, keyGap, keyRadius, keyTextSize;
};

struct ThemeFonts {
    std::string regular, bold, icons;
};

struct Theme {
    std::string name{};
    ThemeFonts fonts{};
    ThemeColors colors{};
    ThemeMetrics metrics{};
    std::map<std::string, std::string> glyphs{};  // the kit's own marks ("close", "check" ...), UTF-8
    std::map<int, std::string> icons{};           // the app's icon numbers, UTF-8

    // The glyph of an icon number or of a named mark; empty when the theme has none.
    std::string icon(int number) const;
    std::string glyph(const std::string& mark) const;
};

struct ThemeLoad {
    std::optional<Theme> theme{};
    std::string error{};  // why it failed, when it did
};

ThemeLoad loadTheme(const std::string& assetsDir, const std::string& name);
// The same from the text of a theme.json.
ThemeLoad parseTheme(const std::string& name, const std::string& json);

}  // namespace gui
