// The editor: the rink scene and its objects, the mode and the gesture in progress, the ball
// flight, and which play is open; with the parts of the app it works with, owned elsewhere.
#pragma once

#include <array>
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
#include "storage/files.h"
#include "storage/playbooks.h"
#include "storage/settings.h"

namespace gui {
class Kit;
class IconBar;
}

namespace editor {

// One element of the lines on screen: a path's start dot or segment, an end-mark arm, or a
// freehand segment, with the end points it was drawn between (a dot: its centre twice).
struct DrawnLine {
    enum class Kind { Dot, Segment, Arm, Stroke };
    Kind kind = Kind::Segment;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // What shows it on screen: an arm's or stroke's own line in lineLayer, or the group of
    // the path that the dot or segment belongs to.
    std::shared_ptr<engine::DisplayObject> shownBy;
};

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

struct Editor : EditorParts {
    explicit Editor(const EditorParts& parts) : EditorParts(parts) {}

    // The scene and what shows on it.
    engine::Group* scene = nullptr;      // the editor scene "korvalo"
    engine::Group* lineLayer = nullptr;  // arrowheads and freehand strokes
    engine::Image* rink = nullptr;       // the rink picture
    std::array<engine::Image*, 13> arrows{};  // arrow1..arrow8, arrow11, arrow12 by number
    gui::IconBar* commandBar = nullptr;  // the command bar BAR1
    std::shared_ptr<const engine::ImageSheet> playerImage;  // player_tiles.png
    // Every path line, end mark and freehand segment on screen, in drawing order.
    std::vector<DrawnLine> drawnLines;

    // The mode and the gesture in progress.
    bool inPlaceMode = true;
    bool drawingOn = false;  // freehand drawing takes the rink's touches
    int focusedPlayer = 0;   // 0 = none
    int lastBallCarrier = 0;
    int block = 0;          // the Block window's choice for the next pressed player
    int pressedPlayer = 0;  // the player a finger is down on in record mode, 0 = none
    int pressFrames = 0;    // display frames the finger has stayed on him
    bool moving = false;
    double lastX = 0, lastY = 0;
    double dragStartX = 0, dragStartY = 0;
    engine::TimerId playbackTimer = 0;
    int heldFrames = 0;  // display frames the finger has stayed on a held command's slot
    std::vector<std::string> formationList;
    int formationIndex = 0;

    // The ball flight in progress (one at a time), and whether the last one begun was a
    // pass (cleared when a flight is stopped early).
    std::optional<model::BallFlight> flight;
    bool lastFlightWasPass = false;

    // The play open: the name shown, its file, and the name the Save window offers. The
    // Load Play window's selected position in its list and the Move Play window's chosen
    // playbook (0 = none yet) go with it, since undo restores them together.
    std::string playName, fileName, saveName;
    int listPos = 0, itemNum = 0;

    std::vector<std::string> photos;  // file names that Take Photo saved
};

}  // namespace editor
