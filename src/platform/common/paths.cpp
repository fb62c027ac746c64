#include "platform/common/paths.h"

#include <SDL.h>

namespace platform {

std::string assetsDirNextToExecutable() {
    char* base = SDL_GetBasePath();
    std::string dir = base ? base : "./";
    SDL_free(base);
    return dir + "assets";
}

}  // namespace platform
