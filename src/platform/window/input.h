// Turns SDL's mouse, touch and keyboard events into the engine's touches and keys, queued for
// the next display frame.
#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <optional>

#include "engine/runtime.h"
#include "platform/window/window_size.h"
#include "services/screen_metrics.h"

namespace desktop {

class Input {
public:
    Input(engine::Runtime& runtime, bool trace) : runtime_(runtime), trace_(trace) {}

    // Where the content lies in the window now: `area` letterboxed into the window's
    // `pixels`; `pointsToPixels`: window pixels per window coordinate (above 1 on
    // high-density screens).
    void setArea(const engine::ContentArea& area, const Size& pixels, double pointsToPixels);

    void handle(const SDL_Event& event);
    // Called (on the next display frame) with the number of fingers of a tap of two or more:
    // fingers that went down together, stayed put and came up within a short time. Such a
    // tap reaches nothing else: the first finger's touch is cancelled when the second lands.
    void onFingersTap(std::function<void(int fingers)> fn) { fingersTap_ = std::move(fn); }
    // Called right after that cancel, when the second finger lands.
    void onFingersTogether(std::function<void()> fn) { fingersTogether_ = std::move(fn); }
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
    engine::ContentArea area_;
    Size pixels_;
    double pointsToPixels_ = 1;
    bool trace_;
    bool mouseDown_ = false;
    void fingerOfGesture(const SDL_TouchFingerEvent& e);

    struct Finger {
        int id = 0;                    // the engine's touch id, from 1; the mouse is 0
        double x = 0, y = 0;           // where it is, in window pixels
        double downX = 0, downY = 0;
    };
    std::map<SDL_FingerID, Finger> fingers_;
    // A tap of several fingers in the making: how many were down at most, since when, and
    // whether one moved.
    struct Gesture {
        int fingers = 0;
        Uint32 since = 0;
        bool moved = false;
    };
    std::optional<Gesture> gesture_;
    std::function<void(int)> fingersTap_;
    std::function<void()> fingersTogether_;
    std::optional<engine::KeyEvent> pendingDown_;  // a key press whose text may follow
};

}  // namespace desktop
