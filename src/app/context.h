// The state the app's parts share: the screen, the device, the files and settings, the play
// and its history, the modal flags, the sharing state and the hooks; the editor and the
// sharing parts (which hold the network) work on these through their own references.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command.h"
#include "app/device.h"
#include "app/hooks.h"
#include "app/modal_state.h"
#include "app/native_alert.h"
#include "app/screen_metrics.h"
#include "app/sharing_state.h"
#include "engine/debugger.h"
#include "engine/runtime.h"
#include "model/history.h"
#include "model/play.h"
#include "storage/files.h"
#include "storage/playbooks.h"
#include "storage/settings.h"

namespace gui {
class Kit;
}

namespace editor {
struct Editor;
}

namespace sharing {
struct Sharing;
}

namespace exporting {
struct Exports;
}

namespace app {

struct Context {
    Context(engine::Runtime& runtime, Device& device);
    ~Context();

    engine::Runtime& runtime;
    Device& device;

    Screen screen;  // set once at start-up
    NativeAlerts nativeAlerts{runtime, screen};
    std::string theme;
    bool isDebug = false;
    SystemBars systemBars = SystemBars::Unchanged;
    bool statusBarHidden = false, idleTimerDisabled = false;
    bool exited = false;
    std::string baseUrl;

    engine::Debugger debugger;
    std::unique_ptr<gui::Kit> kit;
    std::unique_ptr<storage::Files> files;
    storage::Settings settings;

    ModalState modal;
    model::Play play;
    model::History history;
    storage::Catalogue catalogue;
    SharingState sharingState;

    Hooks hooks;
    // The editor, made with the context by the app.
    std::shared_ptr<editor::Editor> editor;
    // Uploads and downloads, on the editor, sharingState and the network; made by the app.
    std::shared_ptr<sharing::Sharing> sharing;
    // The exports from the editor, made with the context by the app. Last, so that an export
    // running ends before anything else goes.
    std::shared_ptr<exporting::Exports> exports;
};

}  // namespace app
