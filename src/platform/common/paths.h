// Folders that the window and the driver find the same way.
#pragma once

#include <string>

namespace platform {

// The app's assets: the `assets` folder beside the running executable (a build), else
// `../share/korvalo/assets` from it (an installation); the first when neither exists.
std::string assetsDirNextToExecutable();

}  // namespace platform

namespace platform {

// The user's folder that the XDG variable names (XDG_PICTURES_DIR, XDG_VIDEOS_DIR): from the
// environment, else from ${XDG_CONFIG_HOME:-~/.config}/user-dirs.dirs, else ~/`fallbackName`.
// Empty when there is no home either.
std::string userDirectory(const std::string& variable, const std::string& fallbackName);

}  // namespace platform
