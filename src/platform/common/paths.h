// Folders that the window and the driver find the same way.
#pragma once

#include <string>

namespace platform {

// The `assets` folder beside the running executable.
std::string assetsDirNextToExecutable();

}  // namespace platform
