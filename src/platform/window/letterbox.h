// The content area fitted into a window of any size: the same content units, scaled
// uniformly to fit and centred, with bars where the shapes differ.
#pragma once

#include "platform/window/window_size.h"
#include "services/screen_metrics.h"

namespace desktop {

// `content` (its screenWidth x screenHeight) in a window of `pixels`, landscape or not.
engine::ContentArea letterbox(const engine::ContentArea& content, const Size& pixels);

// Where the content lies in the window's pixels.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};
PixelRect contentPixels(const engine::ContentArea& area);

}  // namespace desktop
