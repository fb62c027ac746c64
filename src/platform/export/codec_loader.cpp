/*
 * Finds the codec module with dlopen on the first request, keeps the outcome for the life of the
 * process and has the module's entry point make each encoder. A failed load is kept as well, so
 * later calls report the same error without trying again.
 */
#include <SDL.h>
#include <dlfcn.h>

#include <filesystem>

#include "platform/export/codec_module.h"

namespace platform {

namespace {

struct Loaded {
    CodecModuleEntry entry = nullptr;
    std::string error;
};

Loaded load() {
    char* base = SDL_GetBasePath();
    std::filesystem::path dir = base ? base : "./";
    SDL_free(base);
    std::string tried;
    for (const std::filesystem::path& path : {dir / kCodecModule, dir / ".." / "lib" / "korvalo" / kCodecModule}) {
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            // dlerror's text is lost at the next dl call, so each failure is copied at once.
            tried += std::string(tried.empty() ? "" : "; ") + dlerror();
            continue;
        }
        // The first module that opens decides: without the entry point in it, the second folder is
        // not tried.
        if (auto entry = reinterpret_cast<CodecModuleEntry>(dlsym(module, kCodecModuleEntry))) return {entry, ""};
        return {nullptr, path.string() + " has no " + kCodecModuleEntry};
    }
    return {nullptr, tried};
}

}  // namespace

std::unique_ptr<exporting::Encoder> loadedCodecEncoder(const exporting::VideoSettings& video, const std::string& path,
                                                       bool replace, model::Result<>& status) {
    static const Loaded loaded = load();  // the module stays loaded: its encoders' code lives there
    if (!loaded.entry) {
        status = {"cannot load the video encoders: " + loaded.error};
        return nullptr;
    }
    return std::unique_ptr<exporting::Encoder>(loaded.entry(&video, path.c_str(), replace, &status));
}

}  // namespace platform
