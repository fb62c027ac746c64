// Folders that the window and the driver find the same way.
#pragma once

#include <string>

namespace platform {

// The app's assets: the `assets` folder beside the running executable (a build), else
// `../share/korvalo/assets` from it (an installation); the first when neither exists.
std::string assetsDirNextToExecutable();

}  // namespace platform
