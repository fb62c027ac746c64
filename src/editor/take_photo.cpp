#include "editor/take_photo.h"
#include "editor/editor.h"

#include <cstdio>
#include <filesystem>

#include "app/context.h"
#include "app/native_alert.h"
#include "gui/kit.h"

namespace editor {

std::string nextPhotoName(const std::string& picturesDir) {
    for (int n = 1;; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "Korvalo-%04d.png", n);
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::path(picturesDir) / name, ec)) return name;
    }
}

void takePhoto(app::Context& ctx) {
    ctx.editor->commandBar->setAlpha(0);
    std::string name = nextPhotoName(ctx.device.picturesDir());
    storage::WriteResult saved = ctx.device.captureScreen((std::filesystem::path(ctx.device.picturesDir()) / name).string());
    ctx.editor->commandBar->setAlpha(1);
    if (saved) {
        ctx.photos.push_back(name);
        app::showNativeAlert(ctx, {"Success", "Photo Saved to Gallery", {"OK"}, nullptr});
    } else {
        ctx.debugger.print("takePhoto: " + saved.error);
        app::showNativeAlert(ctx, {"Photo not saved", "The picture could not be saved.", {"OK"}, nullptr});
    }
}

}  // namespace editor
