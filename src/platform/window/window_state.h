// The window's size and full-screen state, kept for the next start in the settings record
// under keys of the window's own ("windowWidth", "windowHeight", "windowMaximized",
// "windowFullScreen"), which the app keeps and writes back with the rest of the record.
#pragma once

#include <nlohmann/json.hpp>

#include "platform/window/window_size.h"

namespace desktop {

struct WindowState {
    Size size;  // the window's size when neither maximised nor full screen; 0 x 0: unknown
    bool maximized = false;
    bool fullScreen = false;
    bool operator==(const WindowState&) const = default;
};

// The state as a settings record holds it; a missing or malformed key keeps its default.
WindowState readWindowState(const nlohmann::json& record);
// Puts the state into the record's keys.
void writeWindowState(nlohmann::json& record, const WindowState& state);

}  // namespace desktop
