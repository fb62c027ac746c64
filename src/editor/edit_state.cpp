#include "editor/edit_state.h"
#include "editor/editor.h"

#include <algorithm>
#include <map>

#include "editor/editor.h"
#include "editor/placement.h"
#include "editor/spawn.h"
#include "gui/icon_bar.h"
#include "gui/kit.h"
#include "model/sheet.h"

namespace editor {

namespace {

constexpr const char* kControls[] = {"BUT_OK", "BUT_EXPORT", "lblBack"};
constexpr const char* kHeader = "playname";

ThingState thingOf(const engine::DisplayObject& o) {
    return {.object = std::const_pointer_cast<engine::DisplayObject>(o.shared_from_this()),
            .x = o.x,
            .y = o.y,
            .rotation = o.rotation,
            .visible = o.visible};
}

void putBack(engine::DisplayObject& o, const ThingState& s) {
    o.x = s.x;
    o.y = s.y;
    o.rotation = s.rotation;
    o.visible = s.visible;
}

template <class T>
T& as(const ThingState& s) {
    return static_cast<T&>(*s.object);
}

bool isPlayObject(const engine::DisplayObject& o) {
    return dynamic_cast<const model::Player*>(&o) || dynamic_cast<const model::Ball*>(&o) ||
           dynamic_cast<const model::Pylon*>(&o) || o.name == "path";
}

// The play's objects (players, balls, pylons, path lines) as the state holds them, each
// back after the other object it followed there; the scene's other objects stay as they are
// (the rink picture may have been made anew since).
void restoreOrder(engine::Group& scene, const std::vector<engine::ObjectPtr>& order) {
    const std::vector<engine::ObjectPtr> now = scene.children();
    auto holds = [](const std::vector<engine::ObjectPtr>& list, const engine::ObjectPtr& o) {
        return std::find(list.begin(), list.end(), o) != list.end();
    };
    std::vector<engine::ObjectPtr> first;
    std::map<const engine::DisplayObject*, std::vector<engine::ObjectPtr>> after;
    const engine::DisplayObject* anchor = nullptr;
    for (const auto& o : order) {
        if (!isPlayObject(*o)) {
            if (holds(now, o)) anchor = o.get();
        } else {
            (anchor ? after[anchor] : first).push_back(o);
        }
    }
    for (const auto& o : now)
        if (isPlayObject(*o) && !holds(order, o)) o->removeSelf();
    for (const auto& o : first) scene.insert(o);
    for (const auto& o : now) {
        if (isPlayObject(*o)) continue;
        scene.insert(o);
        for (const auto& p : after[o.get()]) scene.insert(p);
    }
}

}  // namespace

EditorState captureState(const Editor& ed) {
    EditorState s;
    for (const model::Player* p : ed.play.players) {
        ThingState t = thingOf(*p);
        t.sheetFrame = p->sheetFrame();
        t.image = p->image;
        t.carriedBall = p->carriedBall;
        s.players.push_back(std::move(t));
    }
    for (const model::Ball* b : ed.play.balls) {
        ThingState t = thingOf(*b);
        t.owner = b->owner;
        t.gestures = b->gestures;
        s.balls.push_back(std::move(t));
    }
    for (const model::Pylon* p : ed.play.pylons) s.pylons.push_back(thingOf(*p));
    if (ed.scene) s.sceneOrder = ed.scene->children();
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
    if (ed.scene) restoreOrder(*ed.scene, s.sceneOrder);
    ed.play.players.clear();
    for (const ThingState& t : s.players) {
        auto& p = as<model::Player>(t);
        putBack(p, t);
        model::showLook(p, t.sheetFrame);
        p.image = t.image;
        p.carriedBall = t.carriedBall;
        listenForPlayerTouches(ed, p);
        ed.play.players.push_back(&p);
    }
    ed.play.balls.clear();
    for (const ThingState& t : s.balls) {
        auto& b = as<model::Ball>(t);
        putBack(b, t);
        b.owner = t.owner;
        b.gestures = t.gestures;
        ed.play.balls.push_back(&b);
    }
    ed.play.pylons.clear();
    for (const ThingState& t : s.pylons) {
        auto& p = as<model::Pylon>(t);
        putBack(p, t);
        listenForPylonDrag(ed, p);
        ed.play.pylons.push_back(&p);
    }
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
        a.offense != b.offense || a.defense != b.defense || a.playName != b.playName)
        return true;
    auto sameObjects = [](const std::vector<ThingState>& x, const std::vector<ThingState>& y) {
        return std::equal(x.begin(), x.end(), y.begin(), y.end(),
                          [](const ThingState& s, const ThingState& t) { return s.object == t.object; });
    };
    if (!sameObjects(a.players, b.players) || !sameObjects(a.pylons, b.pylons)) return true;
    // In record mode the things follow the frame shown.
    return b.inPlaceMode && (a.players != b.players || a.balls != b.balls || a.pylons != b.pylons);
}

std::size_t stateBytes(const EditorState& s) {
    return sizeof(s) + (s.players.capacity() + s.balls.capacity() + s.pylons.capacity()) * sizeof(ThingState) +
           s.sceneOrder.capacity() * sizeof(engine::ObjectPtr) + s.description.capacity() + s.playName.capacity() +
           s.fileName.capacity() + s.saveName.capacity() +
           s.header.capacity() + s.controlsShown.capacity() / 8;
}

}  // namespace editor
