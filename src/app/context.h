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

#include "app/command.h"
#include "app/device.h"
#include "app/hooks.h"
#include "app/modal_state.h"
#include "app/native_alert.h"
#include "app/screen_metrics.h"
#include "editor/editor.h"
#include "engine/debugger.h"
#include "engine/runtime.h"
#include "export/exports.h"
#include "model/history.h"
#include "model/play.h"
#include "sharing/sharing.h"
#include "storage/files.h"
#include "storage/playbooks.h"
#include "storage/settings.h"

namespace gui {
class Kit;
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

    Hooks hooks;
    editor::Editor editor{.runtime = runtime,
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
                          .history = history};
    sharing::Sharing sharing{.ed = editor};
    // Last, so that an export running ends before anything it uses goes.
    exporting::Exports exports;
};

}  // namespace app
