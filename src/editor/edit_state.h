// The editor's state apart from the frames: the things on the rink, the mode, the command bar and the header's controls, and the editor values a
// change of the play moves. A change keeps one of these for the side it is not on.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "model/entities.h"
#include "model/frame.h"
#include "services/command.h"

namespace editor {

struct Editor;

struct EditorState {
    std::vector<model::Player> players;
    std::vector<model::Ball> balls;
    std::vector<model::Pylon> pylons;
    long lastRaised = 0;
    std::array<bool, model::kBalls + 1> ballGestures{};
    int thingsMade = 0;  // how often the players and pylons were made anew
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
// Puts the state back.
void restoreState(Editor& ed, const EditorState& state);
// Whether going from a to b changed the play, as a coach sees it: the mode, the things on
// the rink in place mode, the players and pylons made anew, or a value kept with the play. Moving
// through the frames (playback, the step buttons) changes none of these.
bool changesPlay(const EditorState& a, const EditorState& b);
std::size_t stateBytes(const EditorState& state);

}  // namespace editor
