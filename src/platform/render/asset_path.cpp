/*
 * Builds asset paths and prefers an image's @2x variant when that file exists.
 */
#include "platform/render/asset_path.h"

#include <filesystem>

namespace platform {

namespace fs = std::filesystem;

std::string assetPath(const std::string& assetsDir, const std::string& file) {
    if (fs::path(file).is_absolute()) return file;
    return (fs::path(assetsDir) / file).string();
}

std::string highResolutionName(const std::string& path) {
    fs::path p(path);
    return (p.parent_path() / (p.stem().string() + "@2x" + p.extension().string())).string();
}

std::string imageFileFor(const std::string& path, double scale) {
    // A scale of exactly 1 already looks for the @2x file; if that is missing, path is returned.
    if (scale < 1) return path;
    std::string hi = highResolutionName(path);
    std::error_code ec;
    return fs::is_regular_file(hi, ec) ? hi : path;
}

}  // namespace platform
