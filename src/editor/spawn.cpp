#include "editor/spawn.h"
#include "editor/editor.h"

#include "app/context.h"
#include "editor/placement.h"
#include "editor/possession.h"
#include "editor/recording.h"
#include "model/sheet.h"

namespace editor {

using namespace model;

namespace {

struct Place {
    double x, y;
    int look;
};

// The start formation: places 1..6 of each team.
constexpr Place kRedPlaces[6] = {{507, 200, 4}, {414, 249, 6}, {415, 398, 7},
                                 {507, 323, 3}, {511, 431, 5}, {109, 321, 8}};
constexpr Place kBluePlaces[6] = {{694, 401, 26}, {591, 433, 24}, {592, 200, 25},
                                  {597, 322, 23}, {693, 254, 27}, {994, 320, 28}};
constexpr int kPlaces = 6;
constexpr int kTeamSize = 11;

template <class T>
T* addSprite(app::Context& ctx, const char* sequence) {
    if (!ctx.editor->playerImage) ctx.editor->playerImage = newPlayerImage();
    T* sprite = ctx.editor->scene->add<T>(ctx.editor->playerImage, sheetSequences());
    sprite->setSequence(sequence);
    return sprite;
}

// The formation place of team slot k, or none for slots 7..11 and 18..22.
const Place* placeOf(int k) {
    int n = k <= kTeamSize ? k : k - kTeamSize;
    if (n > kPlaces) return nullptr;
    return k <= kTeamSize ? &kRedPlaces[n - 1] : &kBluePlaces[n - 1];
}

// Counts above six have no places; only the six places are filled then.
void addTeam(app::Context& ctx, int first, int count, int plainLook) {
    for (int n = 1; n <= kTeamSize; ++n) {
        int k = first + n - 1;
        const Place* place = placeOf(k);
        Spawn item{plainLook, 0, 0, false};
        if (place && n <= count) item = {place->look, place->x, place->y, true};
        spawn(ctx, item, ctx.play.players)->toFront();
    }
}

struct Shift {
    double x, y;
};

Shift shiftForDevice(const app::Device& device) {
    double r = double(device.pixelHeight()) / device.pixelWidth();
    if (r < 1.5) return {-40, 60};
    if (r <= 2.1) return {10, 0};
    return {140, 0};
}

}  // namespace

Player* spawn(app::Context& ctx, const Spawn& item, std::vector<Player*>& objTable) {
    auto* p = addSprite<Player>(ctx, "all");
    showLook(*p, item.image);
    p->index = int(objTable.size()) + 1;
    objTable.push_back(p);
    p->x = item.x;
    p->y = item.y;
    listenForPlayerTouches(ctx, *p);
    p->image = item.image;
    p->visible = item.visible;
    p->carriedBall = 0;
    return p;
}

void listenForPlayerTouches(app::Context& ctx, Player& p) {
    p.setTouchListener([&ctx, &p](const engine::TouchEvent& e) { return onTouchPlayer(ctx, p, e); });
    p.setTapListener([&ctx, &p](const engine::TapEvent&) { return onTapPlayer(ctx, p); });
}

void addPlayers(app::Context& ctx) {
    addTeam(ctx, 1, ctx.settings.redplayers, kRedPlain);
    addTeam(ctx, kTeamSize + 1, ctx.settings.blueplayers, kBluePlain);
}

void addBalls(app::Context& ctx) {
    for (int b = 1; b <= kBalls; ++b) {
        auto* ball = addSprite<Ball>(ctx, "ball");
        ball->index = b;
        ball->owner = 0;
        ball->x = 50.0 * b;
        ball->y = ctx.screen.height() / 2.0 + 100;
        ball->visible = false;
        ball->gestures = true;
        editor::listenForBallGestures(ctx, *ball);
        ctx.play.balls.push_back(ball);
    }
}

void addPylons(app::Context& ctx) {
    for (Pylon* old : ctx.play.pylons) old->removeSelf();
    ctx.play.pylons.clear();
    for (int j = 1; j <= kPylons; ++j) {
        auto* pylon = addSprite<Pylon>(ctx, "pylon");
        pylon->index = j;
        pylon->x = 50.0 + 75.0 * j;
        pylon->y = ctx.screen.height() / 3.0;
        pylon->visible = j <= ctx.play.pylonsShown;
        if (pylon->visible) pylon->toFront();
        editor::listenForPylonDrag(ctx, *pylon);
        ctx.play.pylons.push_back(pylon);
    }
}

void repositionPlayers(app::Context& ctx) {
    Shift shift = shiftForDevice(ctx.device);
    for (Player* p : ctx.play.players) {
        bool moves = p->isRed() ? ctx.settings.offense : ctx.settings.defense;
        const Place* place = placeOf(p->index);
        if (!moves || !place || p->x <= 0) continue;
        p->x = place->x + shift.x;
        p->y = place->y + shift.y;
    }
}

}  // namespace editor
