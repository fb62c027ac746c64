/*
 * Hands the settings in memory to storage and, when that fails, puts the result's plain reason
 * into an alert.
 */
#include "windows/store_settings.h"

#include "editor/editor.h"
#include "services/modal.h"

namespace windows {

void storeSettings(editor::Editor& ed) {
    model::Result<> saved = storage::saveSettings(*ed.files, ed.settings);
    if (saved.ok() || ed.settings.fileTooLarge) return;
    services::showAlert(*ed.kit, ed.modal, "Your settings could not be saved: " + storage::plainReason(saved) + ".");
}

}  // namespace windows
