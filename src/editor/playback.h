// Playback of the recorded frames on the playback timer, and the transport commands that act
// when their slot is released: Rewind, Play and Stop. Which frame shows next is the model's
// (model/playback.h).
#pragma once

namespace editor {

struct Editor;

// Slot 5: stops playback and shows frame 1; tick 2 goes with it.
void rewind(Editor& ed);
// Slot 7: redraws the path lines and plays from the frame after tick (from frame 2 when at
// the end), one frame every playbackDelayMs.
void play(Editor& ed);
// Slot 8: stops playback; tick stays at the frame shown.
void stop(Editor& ed);
// Each firing of the playback timer: the next frame, or the end of playback.
void showNextFrame(Editor& ed);

}  // namespace editor
