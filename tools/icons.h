#pragma once

// Font Awesome 4.7 glyphs the help pages draw besides the command bar's (those stand in the
// commands' rows, services/command.h).
namespace glyph {
constexpr char32_t undo = 0xF0E2;
constexpr char32_t redo = 0xF01E;
} // namespace glyph
