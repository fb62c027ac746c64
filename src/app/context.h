// The state every subsystem shares: layout values, the modal flags, the settings record and
// the editor's state, by their own names; and the hooks through which earlier behaviour
// raises later behaviour. Subsystems receive it by reference.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command.h"
#include "app/device.h"
#include "app/http.h"
#include "app/modal_state.h"
#include "app/native_alert.h"
#include "app/screen_metrics.h"
#include "app/sharing_state.h"
#include "engine/debugger.h"
#include "engine/runtime.h"
#include "model/ball_flight.h"
#include "model/history.h"
#include "model/play.h"
#include "storage/files.h"
#include "storage/playbooks.h"
#include "storage/settings.h"

namespace gui {
class Kit;
class IconBar;
}

namespace exporting {
class ExportJob;
class VideoTools;
}

namespace app {

// Calls a hook when it is bound; an unbound hook does nothing.
template <class Fn, class... Args>
void raise(const Fn& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
}

// One element of linecache: a path's start dot or segment, an end-mark arm, or a freehand
// segment, with the end points it was drawn between (a dot: its centre twice).
struct DrawnLine {
    enum class Kind { Dot, Segment, Arm, Stroke };
    Kind kind = Kind::Segment;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // What shows it on screen: an arm's or stroke's own line in linegroup, or the group of
    // the path that the dot or segment belongs to.
    std::shared_ptr<engine::DisplayObject> shownBy;
};

struct Hooks {
    // Editor scene
    std::function<void(double x, double y)> rinkTap;
    std::function<void(engine::Phase phase, double x, double y)> rinkTouch;
    std::array<std::function<void()>, 9> nudge;  // 1..8
    std::function<void()> previousFormation, nextFormation;
    std::function<void()> start;
    std::function<void(int slot)> commandPress, commandRelease;
    std::function<void()> backKey, placeMode, editorReady;
    // The command bar's bodies.
    app::CommandTable<std::function<void()>> command;
    // Recording
    std::function<void(int passer, int receiver, double px, double py, double rx, double ry)> passRequest;
    std::function<void(int player)> pathLine;
    std::function<void()> clearPathLines;
    // Every player's path line, drawn anew (playback, a loaded play)
    std::function<void()> allPathLines;
    // Playback: a long press on a player
    std::function<void(int player)> longPress;
    // Play files: the step after a successful save
    std::function<void()> saveCompleted;
    // Sharing: the offer to upload the play just saved (ShowResponse)
    std::function<void()> offerUpload;
    // Export: the editor's Export button
    std::function<void()> exportPlay;
    // Undo: a step of the editing history begins (the play is still as it was before it)
    std::function<void()> stepBegins;
};

struct Context {
    Context(engine::Runtime& runtime, Device& device);
    ~Context();

    engine::Runtime& runtime;
    Device& device;

    Screen screen;  // set once at start-up
    std::string theme;
    bool isDebug = false;
    SystemBars systemBars = SystemBars::Unchanged;
    bool statusBarHidden = false, idleTimerDisabled = false;
    bool exited = false;
    std::string baseUrl;
    Http* http = nullptr;  // the network; none in tests that run without one
    exporting::VideoTools* videoTools = nullptr;  // drawing and encoding; none: no export

    engine::Debugger debugger;
    std::unique_ptr<gui::Kit> kit;
    engine::Group* scene = nullptr;      // the editor scene "korvalo"
    engine::Group* lineLayer = nullptr;  // arrowheads and freehand strokes
    engine::Image* rink = nullptr;       // the rink picture
    std::array<engine::Image*, 13> arrows{};  // arrow1..arrow8, arrow11, arrow12 by number
    gui::IconBar* commandBar = nullptr;  // the command bar BAR1
    std::unique_ptr<storage::Files> files;
    storage::Settings settings;

    ModalState modal;
    model::Play play;
    // The steps of the play's editing history, and the one being made.
    model::History history;
    // The ball flight in progress (one at a time), and whether the last one begun was a
    // pass (cleared when a flight is stopped early).
    std::optional<model::BallFlight> flight;
    bool lastFlightWasPass = false;
    storage::Catalogue catalogue;
    SharingState sharing;

    // Editor state
    bool inPlaceMode = true;
    bool drawingOn = false;  // freehand drawing takes the rink's touches
    std::shared_ptr<const engine::ImageSheet> playerImage;  // player_tiles.png
    int focusedPlayer = 0;  // 0 = none
    int lastBallCarrier = 0;
    int block = 0;  // the Block window's choice for the next pressed player
    int pressedPlayer = 0;  // the player a finger is down on in record mode, 0 = none
    int pressFrames = 0;    // display frames the finger has stayed on him
    bool moving = false;
    double lastX = 0, lastY = 0;
    double dragStartX = 0, dragStartY = 0;
    engine::TimerId playbackTimer = 0;
    std::vector<std::string> formationList;
    int formationIndex = 0;
    // The Load Play window: the position of the selected entry in the shown play list; the
    // Move Play window: the destination playbook chosen. 0 = none yet.
    int listPos = 0, itemNum = 0;
    std::string playName, saveName, fileName;
    // Every path line, end mark and freehand segment on screen, in drawing order.
    std::vector<DrawnLine> drawnLines;

    Hooks hooks;
    std::vector<NativeAlert> nativeAlerts;  // showing, oldest first
    std::vector<std::string> photos;        // file names that Take Photo saved
    std::vector<std::string> videos;        // file names that the export wrote
    // The export running on its worker thread, if any. Last, so that it ends first.
    std::shared_ptr<exporting::ExportJob> videoExport;
};

}  // namespace app
