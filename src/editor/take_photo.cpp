/*
 * Captures the screen into the pictures folder under a free numbered name and tells the user how
 * it went.
 */
#include "editor/take_photo.h"
#include "editor/editor.h"

#include <cstdio>
#include <filesystem>

#include "editor/editor.h"
#include "gui/kit.h"
#include "services/native_alert.h"

namespace editor {

std::string nextPhotoName(const std::string& picturesDir) {
    for (int n = 1;; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "Korvalo-%04d.png", n);
        std::error_code ec;
        // The lowest gap is filled: with 0001 and 0003 present, 0002 is returned. A failed check
        // counts as free.
        if (!std::filesystem::exists(std::filesystem::path(picturesDir) / name, ec)) return name;
    }
}

void takePhoto(Editor& ed) {
    ed.commandBar->setAlpha(0);
    std::string name = nextPhotoName(ed.device.picturesDir());
    model::Result<> saved = ed.device.captureScreen((std::filesystem::path(ed.device.picturesDir()) / name).string());
    // Shown again before the result is examined, so a failed capture does not leave the bar
    // invisible.
    ed.commandBar->setAlpha(1);
    if (saved.ok()) {
        ed.photos.push_back(name);
        ed.nativeAlerts.show({"Success", "Photo Saved to Gallery", {"OK"}, nullptr});
    } else {
        ed.debugger.print("takePhoto: " + saved.error);
        ed.nativeAlerts.show({"Photo not saved", "The picture could not be saved.", {"OK"}, nullptr});
    }
}

}  // namespace editor
