// The hooks through which a lower layer tells a higher one that something happened; the
// wiring on top binds them. An unbound hook does nothing.
#pragma once

#include <functional>

#include "engine/display.h"
#include "services/command.h"

namespace services {

// Calls a hook when it is bound.
template <class Fn, class... Args>
void raise(const Fn& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
}

struct Hooks {
    // Editor scene
    std::function<void(double x, double y)> rinkTap;
    std::function<void(engine::Phase phase, double x, double y)> rinkTouch;
    std::array<std::function<void()>, 9> nudge;  // 1..8
    std::function<void()> previousFormation, nextFormation;
    std::function<void()> start;
    std::function<void(int slot)> commandPress, commandRelease;
    std::function<void()> backKey, placeMode, editorReady;
    // The command bar's bodies.
    services::CommandTable<std::function<void()>> command;
    // Recording
    std::function<void(int passer, int receiver, double px, double py, double rx, double ry)> passRequest;
    std::function<void(int player)> pathLine;
    std::function<void()> clearPathLines;
    // Every player's path line, drawn anew (playback, a loaded play)
    std::function<void()> allPathLines;
    // Playback: a long press on a player
    std::function<void(int player)> longPress;
    // Play files: the step after a successful save
    std::function<void()> saveCompleted;
    // Sharing: the offer to upload the play just saved
    std::function<void()> offerUpload;
    // Export: the editor's Export button
    std::function<void()> exportPlay;
    // Undo: a step of the editing history begins (the play is still as it was before it)
    std::function<void()> stepBegins;
};

}  // namespace services
