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

#include "app/debugger.h"
#include "app/device.h"
#include "app/http.h"
#include "app/native_alert.h"
#include "app/screen_metrics.h"
#include "engine/runtime.h"
#include "model/entities.h"
#include "model/frame.h"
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
    // The command bar's bodies, by slot 1..16.
    std::array<std::function<void()>, 17> command;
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
};

struct Context {
    Context(engine::Runtime& runtime, Device& device);
    ~Context();

    engine::Runtime& runtime;
    Device& device;

    // Layout values
    ContentArea area;
    int screenWidth = 0, screenHeight = 0;
    double xCoord50 = 0, yCoord50 = 0;
    std::optional<bool> isTablet;
    double GUIScale = 1.5;
    std::string theme;
    bool isDebug = false;
    SystemBars systemBars = SystemBars::Unchanged;
    bool statusBarHidden = false, idleTimerDisabled = false;
    bool exited = false;
    std::string baseUrl;
    Http* http = nullptr;  // the network; none in tests that run without one
    exporting::VideoTools* videoTools = nullptr;  // drawing and encoding; none: no export

    Debugger debugger;
    std::unique_ptr<gui::Kit> GUI;
    engine::Group* scene = nullptr;      // the editor scene "korvalo"
    engine::Group* linegroup = nullptr;  // arrowheads and freehand strokes
    engine::Image* court2 = nullptr;     // the rink picture
    std::array<engine::Image*, 13> arrows{};  // arrow1..arrow8, arrow11, arrow12 by number
    std::unique_ptr<storage::Files> files;
    storage::Settings mySettings;

    // Modal flags
    bool windowopen = false, showwindow = false, menupressed = false;

    // Editor state
    bool placeflag = true;
    bool scribble = false;
    bool ballinmotion = false;
    std::shared_ptr<const engine::ImageSheet> playerImage;  // player_tiles.png
    int tick = 1;
    std::vector<model::Frame> players;
    std::vector<model::Player*> team;
    std::vector<model::Ball*> ballimage;
    std::vector<model::Pylon*> pylontable;
    int playerwithfocus = 0;  // 0 = none
    int lastplayertouchedwithball = 0;
    int balltotal = 0;
    int pylons = 0;
    int block = 0;
    int playerdown = 0;
    int touchtimer = 0;
    bool moving = false;
    double oldx = 0, oldy = 0;
    double startx = 0, starty = 0;
    bool pass = false;
    engine::TimerId timer1 = 0, timer2 = 0;
    // The ball flight in progress (one at a time).
    int ballindex = 0;  // the ball of the current pass
    double vectorsize = 0, unitX = 0, unitY = 0;
    int steps = 0, counter = 0;
    int playbook = 1;
    std::vector<std::string> formationList;
    int formationIndex = 0;
    // The nine playbook lists ListData2..ListData10, by playbook number 1..9 (0 unused).
    std::array<std::vector<storage::PlaybookEntry>, 10> playbookLists;
    // The Load Play window: the position of the selected entry in the shown play list; the
    // Move Play window: the destination playbook chosen. 0 = none yet.
    int listPos = 0, itemNum = 0;
    std::string playName, saveName, fileName, playDescription, downloadFile;
    // Sharing: the team filter of the Download Plays window, the shared plays of its last
    // successful list by playbook 1..9 (0 unused), the transfers showing DOWNLOADBAR, and
    // the downloads started (each gets a temporary file of its own).
    bool privateplays = false;
    std::array<std::vector<storage::PlaybookEntry>, 10> sharedPlays;
    int barTransfers = 0;
    int downloadsStarted = 0;
    // Every path line, end mark and freehand segment on screen, in drawing order.
    std::vector<DrawnLine> linecache;

    Hooks hooks;
    std::vector<NativeAlert> nativeAlerts;  // showing, oldest first
    std::vector<std::string> photos;        // file names that Take Photo saved
    std::vector<std::string> videos;        // file names that the export wrote
    // The export running on its worker thread, if any. Last, so that it ends first.
    std::unique_ptr<exporting::ExportJob> videoExport;

    // What other modules reach through the app's table V.
    struct {
        gui::IconBar* Menu = nullptr;  // the command bar BAR1
    } V;
};

}  // namespace app
