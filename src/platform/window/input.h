// Turns SDL's mouse, touch and keyboard events into the engine's touches and keys, queued for
// the next display frame.
#pragma once

#include <SDL.h>

#include <map>
#include <optional>

#include "app/screen_metrics.h"
#include "engine/runtime.h"
#include "platform/window/window_size.h"

namespace desktop {

class Input {
public:
    Input(engine::Runtime& runtime, bool trace) : runtime_(runtime), trace_(trace) {}

    // Where the content lies in the window now: `area` letterboxed into the window's
    // `pixels`; `pointsToPixels`: window pixels per window coordinate (above 1 on
    // high-density screens).
    void setArea(const app::ContentArea& area, const Size& pixels, double pointsToPixels);

    void handle(const SDL_Event& event);
    // Ends one batch of events: sends a key press still waiting for its typed text.
    void flush();

private:
    void mouseButton(const SDL_MouseButtonEvent& e, engine::Phase phase);
    void mouseMotion(const SDL_MouseMotionEvent& e);
    void finger(const SDL_TouchFingerEvent& e);
    void keyDown(const SDL_KeyboardEvent& e);
    void keyUp(const SDL_KeyboardEvent& e);
    void typed(const char* text);

    void touch(engine::Phase phase, double pixelX, double pixelY, int id);
    void key(engine::KeyEvent event);

    engine::Runtime& runtime_;
    app::ContentArea area_;
    Size pixels_;
    double pointsToPixels_ = 1;
    bool trace_;
    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> fingers_;  // touch ids from 1; the mouse is 0
    std::optional<engine::KeyEvent> pendingDown_;  // a key press whose text may follow
};

}  // namespace desktop
