/*
 * Finds folders from the executable's place and the user's environment, trying candidates in a
 * fixed order and creating nothing.
 */
#include "platform/common/paths.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace platform {

std::string assetsDirNextToExecutable() {
    char* base = SDL_GetBasePath();
    // SDL_GetBasePath may return null; the working directory then stands in. The path copies the
    // text, so base can be freed next.
    std::filesystem::path dir = base ? base : "./";
    SDL_free(base);
    std::filesystem::path built = dir / "assets", installed = dir / ".." / "share" / "korvalo" / "assets";
    std::error_code ec;
    // With an error_code, a folder that cannot be examined counts as absent instead of throwing.
    if (!std::filesystem::is_directory(built, ec) && std::filesystem::is_directory(installed, ec))
        return installed.lexically_normal().string();
    return built.string();
}

}  // namespace platform

namespace platform {

namespace {

// The value of `variable` in user-dirs.dirs: a line VARIABLE="$HOME/Videos" or "/abs/path".
std::string fromUserDirs(const std::string& variable, const std::string& home) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string file = config && *config ? std::string(config) : home + "/.config";
    std::ifstream in(file + "/user-dirs.dirs");
    std::string line;
    while (std::getline(in, line)) {
        // The length test keeps a line ending in its opening quote from passing, which would make
        // the length below wrap around.
        if (line.rfind(variable + "=\"", 0) != 0 || line.size() < variable.size() + 3 || line.back() != '"') continue;
        std::string value = line.substr(variable.size() + 2, line.size() - variable.size() - 3);
        // "$HOME" is five characters, so "$HOME/Videos" with home /home/u gives /home/u/Videos.
        if (value.rfind("$HOME", 0) == 0) return home + value.substr(5);
        if (!value.empty() && value[0] == '/') return value;
    }
    return {};
}

}  // namespace

std::string userDirectory(const std::string& variable, const std::string& fallbackName) {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv(variable.c_str()); xdg && *xdg) return xdg;
    const char* home = std::getenv("HOME");
    if (!home || !*home) return {};
    if (std::string dir = fromUserDirs(variable, home); !dir.empty()) return dir;
    return std::string(home) + "/" + fallbackName;
}

}  // namespace platform
