// The theme's icon numbers (the keys of its "icons" table), each named by the picture it
// shows. A number the theme lacks shows no glyph.
#pragma once

namespace gui::icons {

inline constexpr int kComment = 14;
inline constexpr int kCheck = 15;
inline constexpr int kCross = 16;
inline constexpr int kRefresh = 65;
inline constexpr int kFolderOpen = 66;
inline constexpr int kFloppyDisk = 67;
inline constexpr int kUsers = 68;
inline constexpr int kFastBackward = 69;
inline constexpr int kStepBackward = 70;
inline constexpr int kPlay = 71;
inline constexpr int kStop = 72;
inline constexpr int kStepForward = 73;
inline constexpr int kScissors = 74;
inline constexpr int kCog = 75;
inline constexpr int kQuestionCircle = 76;
inline constexpr int kCloudDownload = 77;
inline constexpr int kCloudUpload = 78;
inline constexpr int kCamera = 79;
inline constexpr int kInfoCircle = 80;
inline constexpr int kPaintBrush = 82;
inline constexpr int kPencil = 83;
inline constexpr int kUndo = 84;
inline constexpr int kRedo = 85;

}  // namespace gui::icons
