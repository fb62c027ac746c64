#include "platform/window/input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace desktop {

namespace {

const char* phaseName(engine::Phase p) {
    switch (p) {
        case engine::Phase::Began: return "began";
        case engine::Phase::Moved: return "moved";
        case engine::Phase::Ended: return "ended";
        case engine::Phase::Cancelled: return "cancelled";
    }
    return "";
}

// The engine's name of a key: the back key, the editing keys, else SDL's name in lower case.
std::string keyName(const SDL_Keysym& k) {
    if (k.scancode == SDL_SCANCODE_ESCAPE || k.scancode == SDL_SCANCODE_AC_BACK) return "back";
    if (k.sym == SDLK_BACKSPACE) return "deleteBack";
    if (k.sym == SDLK_RETURN || k.sym == SDLK_RETURN2 || k.sym == SDLK_KP_ENTER) return "enter";
    std::string name = SDL_GetKeyName(k.sym);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return name;
}

template <class Fingers>
int lowestFreeId(const Fingers& used) {
    for (int id = 1;; ++id)
        if (std::none_of(used.begin(), used.end(), [id](const auto& f) { return f.second.id == id; })) return id;
}

constexpr Uint32 kFingersTapMs = 500;  // all fingers up within this
constexpr double kFingersTapSlop = 0.03;  // of the window's width or height

// Ctrl, and on a Mac the Command key, makes a key a shortcut.
bool shortcutHeld(Uint16 mod) {
#ifdef __APPLE__
    return mod & (KMOD_CTRL | KMOD_GUI);
#else
    return mod & KMOD_CTRL;
#endif
}

}  // namespace

void Input::setArea(const engine::ContentArea& area, const Size& pixels, double pointsToPixels) {
    area_ = area;
    pixels_ = pixels;
    pointsToPixels_ = pointsToPixels;
}

void Input::handle(const SDL_Event& e) {
    if (e.type == SDL_TEXTINPUT) {
        typed(e.text.text);
        return;
    }
    flush();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN: mouseButton(e.button, engine::Phase::Began); break;
        case SDL_MOUSEBUTTONUP: mouseButton(e.button, engine::Phase::Ended); break;
        case SDL_MOUSEMOTION: mouseMotion(e.motion); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: finger(e.tfinger); break;
        case SDL_KEYDOWN: keyDown(e.key); break;
        case SDL_KEYUP: keyUp(e.key); break;
        default: break;
    }
}

void Input::flush() {
    if (!pendingDown_) return;
    key(std::move(*pendingDown_));
    pendingDown_.reset();
}

// One mouse touch, id 0, from the left button; SDL's mouse copies of finger touches are
// dropped since the fingers arrive themselves.
void Input::mouseButton(const SDL_MouseButtonEvent& e, engine::Phase phase) {
    if (e.which == SDL_TOUCH_MOUSEID || e.button != SDL_BUTTON_LEFT) return;
    if (phase == engine::Phase::Began) {
        if (mouseDown_) return;
        mouseDown_ = true;
    } else {
        if (!mouseDown_) return;
        mouseDown_ = false;
    }
    touch(phase, e.x * pointsToPixels_, e.y * pointsToPixels_, 0);
}

void Input::mouseMotion(const SDL_MouseMotionEvent& e) {
    if (e.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
    touch(engine::Phase::Moved, e.x * pointsToPixels_, e.y * pointsToPixels_, 0);
}

void Input::finger(const SDL_TouchFingerEvent& e) {
    auto it = fingers_.find(e.fingerId);
    if (e.type == SDL_FINGERDOWN) {
        if (it != fingers_.end()) return;
        // Finger positions are fractions of the window.
        double x = e.x * pixels_.width, y = e.y * pixels_.height;
        it = fingers_.emplace(e.fingerId, Finger{lowestFreeId(fingers_), x, y, x, y}).first;
        if (!gesture_ && fingers_.size() == 2) {
            // The first finger's touch ends here: the fingers together are one gesture.
            for (const auto& [sdlId, f] : fingers_)
                if (sdlId != e.fingerId) touch(engine::Phase::Cancelled, f.x, f.y, f.id);
            if (fingersTogether_) runtime_.queueInput(fingersTogether_);
            gesture_ = Gesture{0, e.timestamp, false};
        }
    } else if (it == fingers_.end()) {
        return;  // a finger that went down before the window saw it
    }
    if (gesture_) return fingerOfGesture(e);
    Finger& f = it->second;
    f.x = e.x * pixels_.width;
    f.y = e.y * pixels_.height;
    engine::Phase phase = e.type == SDL_FINGERDOWN   ? engine::Phase::Began
                          : e.type == SDL_FINGERUP ? engine::Phase::Ended
                                                   : engine::Phase::Moved;
    int id = f.id;
    double x = f.x, y = f.y;
    if (phase == engine::Phase::Ended) fingers_.erase(it);
    touch(phase, x, y, id);
}

void Input::fingerOfGesture(const SDL_TouchFingerEvent& e) {
    Finger& f = fingers_.at(e.fingerId);
    f.x = e.x * pixels_.width;
    f.y = e.y * pixels_.height;
    if (std::abs(f.x - f.downX) > kFingersTapSlop * pixels_.width || std::abs(f.y - f.downY) > kFingersTapSlop * pixels_.height)
        gesture_->moved = true;
    gesture_->fingers = std::max(gesture_->fingers, int(fingers_.size()));
    if (e.type != SDL_FINGERUP) return;
    fingers_.erase(e.fingerId);
    if (!fingers_.empty()) return;
    const Gesture done = *gesture_;
    gesture_.reset();
    if (done.moved || e.timestamp - done.since > kFingersTapMs || !fingersTap_) return;
    if (trace_) std::printf("fingers tap %d\n", done.fingers);
    runtime_.queueInput([fn = fingersTap_, n = done.fingers] { fn(n); });
}

void Input::keyDown(const SDL_KeyboardEvent& e) {
    std::string name = keyName(e.keysym);
    if (name.empty() || (e.repeat && name == "back")) return;
    pendingDown_ = engine::KeyEvent{name, "down", "", shortcutHeld(e.keysym.mod), (e.keysym.mod & KMOD_SHIFT) != 0};
}

void Input::keyUp(const SDL_KeyboardEvent& e) {
    std::string name = keyName(e.keysym);
    if (!name.empty()) key({name, "up", "", shortcutHeld(e.keysym.mod)});
}

// SDL sends the typed character right after its key press; it joins that press (a shortcut
// types nothing). Text that
// comes on its own (an input method's) is sent as a press and release of its own.
void Input::typed(const char* text) {
    if (pendingDown_) {
        if (!pendingDown_->ctrl) pendingDown_->text = text;
        flush();
        return;
    }
    key({text, "down", text});
    key({text, "up", ""});
}

void Input::touch(engine::Phase phase, double pixelX, double pixelY, int id) {
    double x = pixelX / area_.scale + area_.originX;
    double y = pixelY / area_.scale + area_.originY;
    if (trace_) std::printf("touch %s %.1f %.1f %d\n", phaseName(phase), x, y, id);
    runtime_.queueInput([stage = &runtime_.stage(), phase, x, y, id] { stage->touch(phase, x, y, id); });
}

void Input::key(engine::KeyEvent event) {
    if (trace_) std::printf("key %s %s\n", event.name.c_str(), event.phase.c_str());
    runtime_.queueInput([stage = &runtime_.stage(), event = std::move(event)] { static_cast<void>(stage->key(event)); });
}

}  // namespace desktop
