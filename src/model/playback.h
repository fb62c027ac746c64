// Stepping through the recorded frames: what playback, the step commands and Delete Last
// Frame do to the frames and the current frame, each showing the frame it arrives at.
#pragma once

namespace model {

struct Play;

// Delete Last Frame keeps this many frames.
constexpr int kShortestPlay = 2;

// Playback goes on from the frame shown, so the frame after it shows first; from the last
// frame it begins again at frame 1, so that frame 2 shows first.
void beginPlayback(Play& play);
// Each playback step: shows the frame after the current one, which becomes current. False
// at the last frame, where playback ends (the current frame is then the last one).
[[nodiscard]] bool showNextFrame(Play& play);
// Shows the frame before the one shown. Arriving at frame 1 rewinds, so that frame 2 is
// the next: then true.
[[nodiscard]] bool stepBack(Play& play);
// Shows the frame after the one shown, the last frame at most; it becomes the current one.
void stepForward(Play& play);
// Whether the play is longer than kShortestPlay frames.
[[nodiscard]] bool canDeleteLastFrame(const Play& play);
// Drops the last frame and shows the new last one; the current frame is then 2, so that
// recording goes on from frame 3. Nothing for a play of kShortestPlay frames or fewer.
void deleteLastFrame(Play& play);

}  // namespace model
