// The editor: the rink scene and its objects, the mode and the gesture in progress, the ball
// flight, and which play is open; with the parts of the app it works with, owned elsewhere.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/debugger.h"
#include "engine/runtime.h"
#include "model/ball_flight.h"
#include "model/history.h"
#include "model/play.h"
#include "services/device.h"
#include "services/hooks.h"
#include "services/modal_state.h"
#include "services/native_alert.h"
#include "services/screen_metrics.h"
#include "storage/file_worker.h"
#include "storage/files.h"
#include "storage/playbooks.h"
#include "storage/settings.h"
#include "view/play_view.h"

namespace gui {
class Kit;
class IconBar;
}

namespace editor {

// The parts of the app the editor works with, owned elsewhere. The kit exists once the app
// has started, the files once the editor scene is built.
struct EditorParts {
    engine::Runtime& runtime;
    services::Device& device;
    engine::Debugger& debugger;
    const std::unique_ptr<gui::Kit>& kit;
    const std::unique_ptr<storage::Files>& files;
    const services::Screen& screen;
    storage::Settings& settings;
    storage::Catalogue& catalogue;
    services::ModalState& modal;
    services::Hooks& hooks;
    services::NativeAlerts& nativeAlerts;
    model::Play& play;
    // The steps of the play's editing history, and the one being made.
    model::History& history;
};

// The editor's values that go with the play as a coach sees it. A step of the history keeps
// them whole beside the play; the bar, the header and the controls are drawn from them
// (showMode), so a value added here comes back with an undo by itself.
struct EditorValues {
    bool inPlaceMode = true;
    bool drawingOn = false;     // freehand drawing takes the rink's touches
    bool resetOffered = false;  // Draw, turned on, has enabled Reset until the next mode switch
    bool headerShowsName = false;  // the header shows playName (after a load) until place mode
    int focusedPlayer = 0;  // 0 = none
    int lastBallCarrier = 0;
    int block = 0;  // the Block window's choice for the next pressed player
    bool moving = false;
    // The balls that take the place-mode drag and tap (by number).
    std::array<bool, model::kBalls + 1> ballGestures{};
    int thingsMade = 0;  // how often the players and pylons were made anew (undo tells by it)
    double lastX = 0, lastY = 0;
    double dragStartX = 0, dragStartY = 0;
    int formationIndex = 0;
    // Whether the last flight begun was a pass (cleared when a flight is stopped early).
    bool lastFlightWasPass = false;
    // The play open: the name shown, its file, and the name the Save window offers; the Load
    // Play window's selected position in its list and the Move Play window's chosen playbook
    // (0 = none yet).
    std::string playName, fileName, saveName;
    int listPos = 0, itemNum = 0;
};

// The arrows in the header strip. Each team's four nudge it up, down, left and right (in the
// order of editor::Nudge); the formation pair steps through the formations of playbook 1.
struct HeaderArrows {
    std::array<engine::Image*, 4> redNudges{}, blueNudges{};
    engine::Image* previousFormation = nullptr;
    engine::Image* nextFormation = nullptr;

    // All ten, nudges first; null before the scene is built.
    std::array<engine::Image*, 10> all() const {
        return {redNudges[0],  redNudges[1],  redNudges[2],  redNudges[3],       blueNudges[0],
                blueNudges[1], blueNudges[2], blueNudges[3], previousFormation, nextFormation};
    }
};

struct Editor : EditorParts, EditorValues {
    explicit Editor(const EditorParts& parts) : EditorParts(parts) {}

    // The scene and what shows on it.
    engine::Group* scene = nullptr;      // the editor scene "korvalo"
    engine::Image* rink = nullptr;       // the rink picture
    HeaderArrows arrows;                 // the nudge and formation arrows in the header
    gui::IconBar* commandBar = nullptr;  // the command bar BAR1
    // The play on the scene: its lines, and the sprites of its players, balls and pylons.
    view::PlayView view;

    // The gesture in progress.
    int pressedPlayer = 0;  // the player a finger is down on in record mode, 0 = none
    int pressFrames = 0;    // display frames the finger has stayed on him
    // Where the finger holds each player being dragged, from his centre (by number).
    struct Grab {
        double dx = 0, dy = 0;
    };
    std::array<std::optional<Grab>, model::kPlayers + 1> grabs{};
    engine::TimerId playbackTimer = 0;
    int heldFrames = 0;  // display frames the finger has stayed on a held command's slot
    std::vector<std::string> formationList;

    // The ball flight in progress (one at a time).
    std::optional<model::BallFlight> flight;
    engine::TimerId flightTimer = 0;  // steps the flight

    std::vector<std::string> photos;  // file names that Take Photo saved

    // The recovery file: the fingerprint of the play as last loaded or saved (none: the
    // empty play of the start), and whether the start still asks about a file found.
    std::optional<std::uint64_t> keptPlay;
    bool askingToRecover = false;
    std::unique_ptr<storage::FileWorker> recoveryWriter;  // writes it off the app's thread
};

}  // namespace editor
