#include "editor/edit_state.h"
#include "editor/editor.h"

#include <algorithm>
#include <map>

#include "app/context.h"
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

EditorState captureState(const app::Context& ctx) {
    EditorState s;
    for (const model::Player* p : ctx.play.players) {
        ThingState t = thingOf(*p);
        t.sheetFrame = p->sheetFrame();
        t.image = p->image;
        t.carriedBall = p->carriedBall;
        s.players.push_back(std::move(t));
    }
    for (const model::Ball* b : ctx.play.balls) {
        ThingState t = thingOf(*b);
        t.owner = b->owner;
        t.gestures = b->gestures;
        s.balls.push_back(std::move(t));
    }
    for (const model::Pylon* p : ctx.play.pylons) s.pylons.push_back(thingOf(*p));
    if (ctx.editor->scene) s.sceneOrder = ctx.editor->scene->children();
    s.currentFrame = ctx.play.currentFrame;
    s.ballsInPlay = ctx.play.ballsInPlay;
    s.pylonsShown = ctx.play.pylonsShown;
    s.description = ctx.play.description;
    s.playName = ctx.editor->playName;
    s.fileName = ctx.editor->fileName;
    s.saveName = ctx.editor->saveName;
    s.listPos = ctx.editor->listPos;
    s.itemNum = ctx.editor->itemNum;
    s.inPlaceMode = ctx.editor->inPlaceMode;
    s.drawingOn = ctx.editor->drawingOn;
    s.moving = ctx.editor->moving;
    s.lastFlightWasPass = ctx.editor->lastFlightWasPass;
    s.focusedPlayer = ctx.editor->focusedPlayer;
    s.lastBallCarrier = ctx.editor->lastBallCarrier;
    s.block = ctx.editor->block;
    s.pressFrames = ctx.editor->pressFrames;
    s.formationIndex = ctx.editor->formationIndex;
    s.playbook = ctx.catalogue.playbook;
    s.lastX = ctx.editor->lastX;
    s.lastY = ctx.editor->lastY;
    s.dragStartX = ctx.editor->dragStartX;
    s.dragStartY = ctx.editor->dragStartY;
    s.redPlayers = ctx.settings.redplayers;
    s.bluePlayers = ctx.settings.blueplayers;
    s.offense = ctx.settings.offense;
    s.defense = ctx.settings.defense;
    if (ctx.editor->commandBar)
        for (int n = 1; n <= app::kCommands; ++n) s.bar[size_t(n - 1)] = {ctx.editor->commandBar->icon(n), ctx.editor->commandBar->enabled(n)};
    if (ctx.kit) {
        for (const char* name : kControls) {
            const gui::Widget* w = ctx.kit->find(name);
            s.controlsShown.push_back(w && w->visible());
        }
        if (const auto* label = ctx.kit->find<gui::Label>(kHeader)) s.header = label->caption();
    }
    for (const engine::Image* arrow : ctx.editor->arrows) s.controlsShown.push_back(arrow && arrow->visible);
    return s;
}

void restoreState(app::Context& ctx, const EditorState& s) {
    if (ctx.editor->scene) restoreOrder(*ctx.editor->scene, s.sceneOrder);
    ctx.play.players.clear();
    for (const ThingState& t : s.players) {
        auto& p = as<model::Player>(t);
        putBack(p, t);
        model::showLook(p, t.sheetFrame);
        p.image = t.image;
        p.carriedBall = t.carriedBall;
        listenForPlayerTouches(ctx, p);
        ctx.play.players.push_back(&p);
    }
    ctx.play.balls.clear();
    for (const ThingState& t : s.balls) {
        auto& b = as<model::Ball>(t);
        putBack(b, t);
        b.owner = t.owner;
        b.gestures = t.gestures;
        ctx.play.balls.push_back(&b);
    }
    ctx.play.pylons.clear();
    for (const ThingState& t : s.pylons) {
        auto& p = as<model::Pylon>(t);
        putBack(p, t);
        listenForPylonDrag(ctx, p);
        ctx.play.pylons.push_back(&p);
    }
    ctx.play.currentFrame = s.currentFrame;
    ctx.play.ballsInPlay = s.ballsInPlay;
    ctx.play.pylonsShown = s.pylonsShown;
    ctx.play.description = s.description;
    ctx.editor->playName = s.playName;
    ctx.editor->fileName = s.fileName;
    ctx.editor->saveName = s.saveName;
    ctx.editor->listPos = s.listPos;
    ctx.editor->itemNum = s.itemNum;
    ctx.editor->inPlaceMode = s.inPlaceMode;
    ctx.editor->drawingOn = s.drawingOn;
    ctx.editor->moving = s.moving;
    ctx.editor->lastFlightWasPass = s.lastFlightWasPass;
    ctx.editor->focusedPlayer = s.focusedPlayer;
    ctx.editor->lastBallCarrier = s.lastBallCarrier;
    ctx.editor->block = s.block;
    ctx.editor->pressFrames = s.pressFrames;
    ctx.editor->formationIndex = s.formationIndex;
    ctx.catalogue.playbook = s.playbook;
    ctx.editor->lastX = s.lastX;
    ctx.editor->lastY = s.lastY;
    ctx.editor->dragStartX = s.dragStartX;
    ctx.editor->dragStartY = s.dragStartY;
    ctx.settings.redplayers = s.redPlayers;
    ctx.settings.blueplayers = s.bluePlayers;
    ctx.settings.offense = s.offense;
    ctx.settings.defense = s.defense;
    if (ctx.editor->commandBar)
        for (int n = 1; n <= app::kCommands; ++n) {
            ctx.editor->commandBar->setIcon(n, s.bar[size_t(n - 1)].first);
            ctx.editor->commandBar->setEnabled(n, s.bar[size_t(n - 1)].second);
        }
    size_t k = 0;
    if (ctx.kit) {
        for (const char* name : kControls) {
            bool shown = s.controlsShown[k++];
            if (gui::Widget* w = ctx.kit->find(name)) w->setVisible(shown);
        }
        if (auto* label = ctx.kit->find<gui::Label>(kHeader)) label->setCaption(s.header);
    } else {
        k = std::size(kControls);
    }
    for (engine::Image* arrow : ctx.editor->arrows) {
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
