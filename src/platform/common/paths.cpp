#include "platform/common/paths.h"

#include <SDL.h>

#include <filesystem>

namespace platform {

std::string assetsDirNextToExecutable() {
    char* base = SDL_GetBasePath();
    std::filesystem::path dir = base ? base : "./";
    SDL_free(base);
    std::filesystem::path built = dir / "assets", installed = dir / ".." / "share" / "korvalo" / "assets";
    std::error_code ec;
    if (!std::filesystem::is_directory(built, ec) && std::filesystem::is_directory(installed, ec))
        return installed.lexically_normal().string();
    return built.string();
}

}  // namespace platform
