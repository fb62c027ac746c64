#pragma once

// Font Awesome 4.7 glyphs of the command bar (the theme maps the bar's icon numbers to them).
namespace glyph {
constexpr char32_t refresh = 0xF021;         // 65 Reset
constexpr char32_t folder_open = 0xF07C;     // 66 Load
constexpr char32_t floppy = 0xF0C7;          // 67 Save
constexpr char32_t users = 0xF0C0;           // 68 Players
constexpr char32_t fast_backward = 0xF049;   // 69 Rewind
constexpr char32_t step_backward = 0xF048;   // 70 Step back
constexpr char32_t play = 0xF04B;            // 71 Play
constexpr char32_t stop = 0xF04D;            // 72 Stop
constexpr char32_t step_forward = 0xF051;    // 73 Step forward
constexpr char32_t scissors = 0xF0C4;        // 74 Delete last frame
constexpr char32_t cog = 0xF013;             // 75 Settings
constexpr char32_t question_circle = 0xF059; // 76 Help
constexpr char32_t cloud_download = 0xF0ED;  // 77 Download
constexpr char32_t camera = 0xF030;          // 79 Take Photo
constexpr char32_t info_circle = 0xF05A;     // 80 Play Description
constexpr char32_t paint_brush = 0xF1FC;     // 82 Draw, on
constexpr char32_t pencil = 0xF040;          // 83 Draw, off
constexpr char32_t undo = 0xF0E2;            // the help page's undo
constexpr char32_t redo = 0xF01E;
} // namespace glyph
