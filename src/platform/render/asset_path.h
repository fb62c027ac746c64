// Where an asset file lies, and its high-resolution ("@2x") variant.
#pragma once

#include <string>

namespace platform {

// `file` relative to `assetsDir`, unless it is absolute.
std::string assetPath(const std::string& assetsDir, const std::string& file);

// "dir/name@2x.ext" for "dir/name.ext".
std::string highResolutionName(const std::string& path);

// The file to load for drawing at `scale` pixels per content unit: the "@2x" variant from a
// scale of 1 on, when it exists.
std::string imageFileFor(const std::string& path, double scale);

}  // namespace platform
