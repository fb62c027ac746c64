// The rink picture "court2": full screen width, its height by the rink rule, at the back.
#pragma once

#include "engine/runtime.h"
#include "services/screen_metrics.h"

namespace editor {

struct Editor;

// Height of the rink picture for a content area of width w and height h.
double rinkHeight(double w, double h);

// Removes the rink picture that exists, with its handlers, and makes it anew at the back
// of the scene, wired to the rink-tap and rink-touch hooks. Every rink number shows f1.png.
void showRink(Editor& ed, double rinkNumber = 1);

// The dark backdrop behind every scene, over the whole screen with its letterbox bars.
void addBackdrop(engine::Runtime& runtime, const services::ContentArea& a);

}  // namespace editor
