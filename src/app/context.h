// The app's parts, each owned here once: the screen, the device, the files and settings, the
// play and its history, the catalogue, the modal flags and the hooks; and the subsystems
// that work on them through references: the editor, sharing and the exports. Only the
// wiring on top (src/app) and the platform's programs see it whole.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "engine/debugger.h"
#include "engine/runtime.h"
#include "export/exports.h"
#include "model/history.h"
#include "model/play.h"
#include "services/command.h"
#include "services/device.h"
#include "services/hooks.h"
#include "services/modal_state.h"
#include "services/native_alert.h"
#include "services/screen_metrics.h"
#include "sharing/sharing.h"
#include "storage/files.h"
#include "storage/playbooks.h"
#include "storage/settings.h"

namespace gui {
class Kit;
}

namespace app {

struct Context {
    Context(engine::Runtime& runtime, services::Device& device);
    ~Context();

    engine::Runtime& runtime;
    services::Device& device;

    services::Screen screen;  // set once at start-up
    services::NativeAlerts nativeAlerts{runtime, screen};
    std::string theme;
    bool isDebug = false;
    services::SystemBars systemBars = services::SystemBars::Unchanged;
    bool statusBarHidden = false, idleTimerDisabled = false;
    bool exited = false;
    std::string baseUrl;

    engine::Debugger debugger;
    std::unique_ptr<gui::Kit> kit;
    std::unique_ptr<storage::Files> files;
    storage::Settings settings;

    services::ModalState modal;
    model::Play play;
    model::History history;
    storage::Catalogue catalogue;

    services::Hooks hooks;
    editor::Editor editor{editor::EditorParts{.runtime = runtime,
                          .device = device,
                          .debugger = debugger,
                          .kit = kit,
                          .files = files,
                          .screen = screen,
                          .settings = settings,
                          .catalogue = catalogue,
                          .modal = modal,
                          .hooks = hooks,
                          .nativeAlerts = nativeAlerts,
                          .play = play,
                          .history = history}};
    sharing::Sharing sharing{.ed = editor, .state = {}, .http = nullptr};
    // Last, so that an export running ends before anything it uses goes.
    exporting::Exports exports;
};

}  // namespace app
