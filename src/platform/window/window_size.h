// The size of the app's window on this desktop.
#pragma once

namespace desktop {

struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

// The largest 4:3 landscape window within 90% of the desktop's usable area: the app's own
// shape (1024 x 768 content units), leaving room for the desktop's decorations.
Size defaultWindowSize();

// "WxH" with W >= H > 0, or nothing.
[[nodiscard]] bool parseWindowSize(const char* text, Size& size);

}  // namespace desktop
