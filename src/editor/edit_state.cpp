#include "editor/edit_state.h"

#include <algorithm>

#include "editor/editor.h"
#include "gui/icon_bar.h"
#include "gui/kit.h"
#include "model/looks.h"

namespace editor {

namespace {

constexpr const char* kControls[] = {"BUT_OK", "BUT_EXPORT", "lblBack"};
constexpr const char* kHeader = "playname";

// The things as a coach sees them: where they lie on top of each other is no change.
template <class Thing>
bool sameThings(const std::vector<Thing>& a, const std::vector<Thing>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](Thing x, Thing y) {
        x.raised = y.raised = 0;
        return x == y;
    });
}

}  // namespace

EditorState captureState(const Editor& ed) {
    EditorState s;
    s.players = ed.play.players;
    s.balls = ed.play.balls;
    s.pylons = ed.play.pylons;
    s.lastRaised = ed.play.lastRaised;
    s.ballGestures = ed.ballGestures;
    s.thingsMade = ed.thingsMade;
    s.currentFrame = ed.play.currentFrame;
    s.shownFrame = ed.play.shownFrame;
    s.ballsInPlay = ed.play.ballsInPlay;
    s.pylonsShown = ed.play.pylonsShown;
    s.description = ed.play.description;
    s.playName = ed.playName;
    s.fileName = ed.fileName;
    s.saveName = ed.saveName;
    s.listPos = ed.listPos;
    s.itemNum = ed.itemNum;
    s.inPlaceMode = ed.inPlaceMode;
    s.drawingOn = ed.drawingOn;
    s.moving = ed.moving;
    s.lastFlightWasPass = ed.lastFlightWasPass;
    s.focusedPlayer = ed.focusedPlayer;
    s.lastBallCarrier = ed.lastBallCarrier;
    s.block = ed.block;
    s.pressFrames = ed.pressFrames;
    s.formationIndex = ed.formationIndex;
    s.playbook = ed.catalogue.playbook;
    s.lastX = ed.lastX;
    s.lastY = ed.lastY;
    s.dragStartX = ed.dragStartX;
    s.dragStartY = ed.dragStartY;
    s.redPlayers = ed.settings.redplayers;
    s.bluePlayers = ed.settings.blueplayers;
    s.offense = ed.settings.offense;
    s.defense = ed.settings.defense;
    if (ed.commandBar)
        for (int n = 1; n <= services::kCommands; ++n) s.bar[size_t(n - 1)] = {ed.commandBar->icon(n), ed.commandBar->enabled(n)};
    if (ed.kit) {
        for (const char* name : kControls) {
            const gui::Widget* w = ed.kit->find(name);
            s.controlsShown.push_back(w && w->visible());
        }
        if (const auto* label = ed.kit->find<gui::Label>(kHeader)) s.header = label->caption();
    }
    for (const engine::Image* arrow : ed.arrows) s.controlsShown.push_back(arrow && arrow->visible);
    return s;
}

void restoreState(Editor& ed, const EditorState& s) {
    ed.play.players = s.players;
    ed.play.balls = s.balls;
    ed.play.pylons = s.pylons;
    ed.play.lastRaised = s.lastRaised;
    ed.ballGestures = s.ballGestures;
    ed.thingsMade = s.thingsMade;
    ed.play.currentFrame = s.currentFrame;
    ed.play.shownFrame = s.shownFrame;
    ed.play.ballsInPlay = s.ballsInPlay;
    ed.play.pylonsShown = s.pylonsShown;
    ed.play.description = s.description;
    ed.playName = s.playName;
    ed.fileName = s.fileName;
    ed.saveName = s.saveName;
    ed.listPos = s.listPos;
    ed.itemNum = s.itemNum;
    ed.inPlaceMode = s.inPlaceMode;
    ed.drawingOn = s.drawingOn;
    ed.moving = s.moving;
    ed.lastFlightWasPass = s.lastFlightWasPass;
    ed.focusedPlayer = s.focusedPlayer;
    ed.lastBallCarrier = s.lastBallCarrier;
    ed.block = s.block;
    ed.pressFrames = s.pressFrames;
    ed.formationIndex = s.formationIndex;
    ed.catalogue.playbook = s.playbook;
    ed.lastX = s.lastX;
    ed.lastY = s.lastY;
    ed.dragStartX = s.dragStartX;
    ed.dragStartY = s.dragStartY;
    ed.settings.redplayers = s.redPlayers;
    ed.settings.blueplayers = s.bluePlayers;
    ed.settings.offense = s.offense;
    ed.settings.defense = s.defense;
    if (ed.commandBar)
        for (int n = 1; n <= services::kCommands; ++n) {
            ed.commandBar->setIcon(n, s.bar[size_t(n - 1)].first);
            ed.commandBar->setEnabled(n, s.bar[size_t(n - 1)].second);
        }
    size_t k = 0;
    if (ed.kit) {
        for (const char* name : kControls) {
            bool shown = s.controlsShown[k++];
            if (gui::Widget* w = ed.kit->find(name)) w->setVisible(shown);
        }
        if (auto* label = ed.kit->find<gui::Label>(kHeader)) label->setCaption(s.header);
    } else {
        k = std::size(kControls);
    }
    for (engine::Image* arrow : ed.arrows) {
        if (arrow) arrow->visible = s.controlsShown[k];
        ++k;
    }
}

bool changesPlay(const EditorState& a, const EditorState& b) {
    if (a.inPlaceMode != b.inPlaceMode || a.pylonsShown != b.pylonsShown || a.description != b.description ||
        a.block != b.block || a.redPlayers != b.redPlayers || a.bluePlayers != b.bluePlayers ||
        a.offense != b.offense || a.defense != b.defense || a.playName != b.playName || a.thingsMade != b.thingsMade)
        return true;
    // In record mode the things follow the frame shown.
    return b.inPlaceMode && (!sameThings(a.players, b.players) || !sameThings(a.balls, b.balls) ||
                             !sameThings(a.pylons, b.pylons) || a.ballGestures != b.ballGestures);
}

std::size_t stateBytes(const EditorState& s) {
    return sizeof(s) + s.players.capacity() * sizeof(model::Player) + s.balls.capacity() * sizeof(model::Ball) +
           s.pylons.capacity() * sizeof(model::Pylon) + s.description.capacity() + s.playName.capacity() +
           s.fileName.capacity() + s.saveName.capacity() +
           s.header.capacity() + s.controlsShown.capacity() / 8;
}

}  // namespace editor
