// The editor's state apart from the frames: the things on the rink (and the objects that
// show them), the mode, the command bar and the header's controls, and the editor values a
// change of the play moves. A change keeps one of these for the side it is not on.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/display.h"
#include "services/command.h"

namespace editor {

struct Editor;

// A player, ball or pylon: its object and what a change can alter of it.
struct ThingState {
    engine::ObjectPtr object;
    double x = 0, y = 0, rotation = 0;
    bool visible = false;
    int sheetFrame = 0;
    int image = 0, carriedBall = 0;  // players
    int owner = 0;                   // balls
    bool gestures = false;           // balls
    bool operator==(const ThingState&) const = default;
};

struct EditorState {
    std::vector<ThingState> players, balls, pylons;
    std::vector<engine::ObjectPtr> sceneOrder;  // the editor scene's objects, bottom first
    int currentFrame = 1, shownFrame = 1, ballsInPlay = 0, pylonsShown = 0;
    std::string description, playName, fileName, saveName;
    bool inPlaceMode = true, drawingOn = false, moving = false, lastFlightWasPass = false;
    int focusedPlayer = 0, lastBallCarrier = 0, block = 0, pressFrames = 0, formationIndex = 0, playbook = 0;
    int listPos = 0, itemNum = 0;  // the Load and Move windows' choices
    double lastX = 0, lastY = 0, dragStartX = 0, dragStartY = 0;
    // The settings a play brings or the Players window sets.
    int redPlayers = 0, bluePlayers = 0;
    bool offense = true, defense = true;
    std::array<std::pair<int, bool>, services::kCommands> bar{};  // icon, enabled
    std::vector<bool> controlsShown;                          // BUT_OK, BUT_EXPORT, lblBack, the arrows
    std::string header;                                       // the caption of playname
};

EditorState captureState(const Editor& ed);
// Puts the state back; the players and pylons get their touch handlers again (an object
// taken off the rink loses them).
void restoreState(Editor& ed, const EditorState& state);
// Whether going from a to b changed the play, as a coach sees it: the mode, the things on
// the rink in place mode, the players' objects, or a value kept with the play. Moving
// through the frames (playback, the step buttons) changes none of these.
bool changesPlay(const EditorState& a, const EditorState& b);
std::size_t stateBytes(const EditorState& state);

}  // namespace editor
