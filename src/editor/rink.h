// The editor's rink picture "court2", wired to the rink's tap and touch handlers.
#pragma once

namespace editor {

struct Editor;

// Removes the rink picture that exists, with its handlers, and makes it anew at the back
// of the scene. Every rink number shows f1.png.
void showRink(Editor& ed, double rinkNumber = 1);

}  // namespace editor
