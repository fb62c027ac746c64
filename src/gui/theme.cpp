/*
 * Turns the JSON text of a theme into a Theme, all or nothing: the first bad entry found ends the
 * parse with a message and no theme. loadTheme only reads the file and hands its text to
 * parseTheme, which goes through fonts, colors, metrics, glyphs and icons in that order. Colours
 * and metrics are driven by tables that pair a JSON key with a struct member, so every table entry
 * is a required key. Glyph codes become UTF-8 strings during the parse, which leaves the later
 * lookups as plain map searches.
 */
#include "gui/theme.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "gui/utf8.h"

namespace gui {

namespace {

using Json = nlohmann::json;

// The key is the member's own name turned into a string, so renaming a member also changes the key
// that theme files must use.
#define COLOR(field) \
    { #field, &ThemeColors::field }
// A colour added to ThemeColors must be listed here as well, or it is never read from the file and
// its absence raises no error.
const std::pair<const char*, engine::Color ThemeColors::*> kColors[] = {
    COLOR(dim),
    COLOR(shadow),
    COLOR(window),
    COLOR(windowBorder),
    COLOR(titleTop),
    COLOR(titleBottom),
    COLOR(titleLine),
    COLOR(text),
    COLOR(textMuted),
    COLOR(accent),
    COLOR(accentBottom),
    COLOR(accentPressed),
    COLOR(danger),
    COLOR(buttonTop),
    COLOR(buttonBottom),
    COLOR(buttonPressedTop),
    COLOR(buttonPressedBottom),
    COLOR(buttonBorder),
    COLOR(field),
    COLOR(fieldBorder),
    COLOR(listBack),
    COLOR(listTitleTop),
    COLOR(listTitleBottom),
    COLOR(separator),
    COLOR(track),
    COLOR(thumb),
    COLOR(bubble),
    COLOR(keyboard),
    COLOR(keyTop),
    COLOR(keyBottom),
    COLOR(keySpecialTop),
    COLOR(keySpecialBottom),
    COLOR(barTop),
    COLOR(barBottom),
    COLOR(barLine),
    COLOR(barPressed),
    COLOR(stripTop),
    COLOR(stripBottom),
};
#undef COLOR

#define METRIC(field) \
    { #field, &ThemeMetrics::field }
// METRIC(radius) becomes {"radius", &ThemeMetrics::radius}. A metric left out of this table would
// stay 0, since Theme value-initialises its metrics.
const std::pair<const char*, double ThemeMetrics::*> kMetrics[] = {
    METRIC(radius),         METRIC(padding),        METRIC(spacing),        METRIC(border),
    METRIC(shadowOffset),   METRIC(titleHeight),    METRIC(titleTextSize),  METRIC(closeSize),
    METRIC(textSize),       METRIC(buttonHeight),   METRIC(buttonMinWidth), METRIC(buttonPadding),
    METRIC(buttonRadius),   METRIC(buttonTextSize), METRIC(iconGap),        METRIC(checkSize),
    METRIC(sliderHeight),   METRIC(trackHeight),    METRIC(thumbRadius),    METRIC(bubbleTextSize),
    METRIC(progressHeight), METRIC(inputHeight),    METRIC(rowHeight),      METRIC(listTitleHeight),
    METRIC(deleteWidth),    METRIC(quitBarHeight),  METRIC(keyGap),         METRIC(keyRadius),
    METRIC(keyTextSize),
};
#undef METRIC

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Callers test for a negative digit before they use the value.
    return -1;
}

// "#rrggbb" or "#rrggbbaa".
std::optional<engine::Color> parseColor(const std::string& s) {
    // Only these two lengths leave whole pairs of digits after the "#", so s[i + 1] below stays in
    // range and k stays under 4.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    // Alpha keeps its 1 when only six digits are given: "#ff8000" becomes 1, 128/255 (about
    // 0.502), 0 and 1.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[k] = float(hi * 16 + lo) / 255.0f;
    }
    return engine::Color{channels[0], channels[1], channels[2], channels[3]};
}

// A code point written in hex ("f075") as UTF-8.
std::optional<std::string> parseGlyph(const std::string& hex) {
    // Six hex digits reach 0xFFFFFF at most, so cp cannot overflow.
    if (hex.empty() || hex.size() > 6) return std::nullopt;
    char32_t cp = 0;
    for (char c : hex) {
        int d = hexDigit(c);
        if (d < 0) return std::nullopt;
        // Each digit moves the earlier ones up by four bits: "f075" goes through 0xf, 0xf0 and
        // 0xf07 to 0xf075.
        cp = cp * 16 + char32_t(d);
    }
    return utf8::encode(cp);
}

ThemeLoad fail(std::string why) { return {std::nullopt, std::move(why)}; }

std::optional<std::string> readText(const Json& obj, const char* key) {
    // In nlohmann::json, find() on a value that is not an object returns end(), so a section of
    // the wrong type reads like one without the key.
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace

std::string Theme::icon(int number) const {
    // Uses find() because operator[] would add an empty entry for an unknown number and cannot be
    // called in a const method.
    auto it = icons.find(number);
    return it == icons.end() ? std::string() : it->second;
}

std::string Theme::glyph(const std::string& mark) const {
    auto it = glyphs.find(mark);
    return it == glyphs.end() ? std::string() : it->second;
}

ThemeLoad parseTheme(const std::string& name, const std::string& text) {
    // The false turns parse exceptions off, so broken text comes back as a discarded value. The
    // object check must come before the value() calls below, which throw on other types.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("theme.json is not a JSON object");
    Theme theme;
    theme.name = name;

    // An absent section reads as an empty object. For fonts, colors and metrics that fails at the
    // first required key; for glyphs and icons it just leaves the map empty.
    const Json fonts = doc.value("fonts", Json::object());
    auto regular = readText(fonts, "regular"), bold = readText(fonts, "bold"), iconFont = readText(fonts, "icons");
    if (!regular || !bold || !iconFont) return fail("fonts: regular, bold and icons are needed");
    theme.fonts = {*regular, *bold, *iconFont};

    const Json colors = doc.value("colors", Json::object());
    for (const auto& [key, field] : kColors) {
        auto s = readText(colors, key);
        auto c = s ? parseColor(*s) : std::nullopt;
        if (!c) return fail(std::string("colors.") + key + " is missing or not #rrggbb[aa]");
        // field is a pointer to member, so this writes the one colour that the table row names.
        theme.colors.*field = *c;
    }

    const Json metrics = doc.value("metrics", Json::object());
    for (const auto& [key, field] : kMetrics) {
        auto it = metrics.find(key);
        // Integers pass this check too and are converted to double below.
        if (it == metrics.end() || !it->is_number()) return fail(std::string("metrics.") + key + " is missing");
        theme.metrics.*field = it->get<double>();
    }

    const Json glyphs = doc.value("glyphs", Json::object());
    // No particular mark is required here, but one entry with a bad code rejects the whole theme.
    for (const auto& [mark, code] : glyphs.items()) {
        auto g = code.is_string() ? parseGlyph(code.get<std::string>()) : std::nullopt;
        if (!g) return fail("glyphs." + mark + " is not a hex code point");
        theme.glyphs[mark] = *g;
    }

    const Json icons = doc.value("icons", Json::object());
    for (const auto& [number, icon] : icons.items()) {
        // JSON keys are strings, so the icon number has to be converted. atoi gives 0 for text
        // that does not start with a number, and the n <= 0 check below refuses that.
        int n = std::atoi(number.c_str());
        auto code = icon.is_object() ? readText(icon, "code") : std::nullopt;
        auto g = code ? parseGlyph(*code) : std::nullopt;
        if (n <= 0 || !g) return fail("icons." + number + " needs a number and a hex code");
        theme.icons[n] = *g;
    }
    // Success is a set theme with an empty error; fail() returns the opposite pair.
    return {std::move(theme), {}};
}

ThemeLoad loadTheme(const std::string& assetsDir, const std::string& name) {
    std::string path = assetsDir + "/themes/" + name + "/theme.json";
    // Binary mode keeps the bytes as they are on disk, with no newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot read " + path);
    std::stringstream text;
    text << in.rdbuf();
    return parseTheme(name, text.str());
}

}  // namespace gui
