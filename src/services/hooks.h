// The hooks through which a lower layer tells a higher one that something happened; the
// wiring on top binds them. An unbound hook does nothing.
#pragma once

#include <functional>

#include "services/command.h"

namespace services {

// Calls a hook when it is bound.
template <class Fn, class... Args>
void raise(const Fn& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
}

struct Hooks {
    // The editor tells the wiring on top: the back key (the exit question), the editor scene
    // built (the start-up notices), the Export button (the export choice).
    std::function<void()> backKey, editorReady, exportPlay;
    // The command bar's sixteen bodies, which open the windows, sharing and the editor's own
    // commands.
    services::CommandTable<std::function<void()>> command;
    // Playback: a long press on a player (the Player Options window).
    std::function<void(int player)> longPress;
    // A save completed, and the offer to upload the play just saved (sharing).
    std::function<void()> saveCompleted;
    std::function<void()> offerUpload;
    // An upload gave the open play a share link (the Load window shows it).
    std::function<void()> shareLinkMade;
    // Undo: a step of the editing history begins (the play is still as it was before it).
    std::function<void()> stepBegins;
};

}  // namespace services
