/*
 * Fills ed.play with the players, balls and pylons and ties their sprites to the editor's touch
 * handlers. Slots are numbered through both teams, red 1 to 11 and blue 12 to 22, and that number
 * picks both the start place and the player. Start places are written for the 4:3 screen and go
 * through onScreen before they are stored. The sprites then follow the entities through the scene
 * sync.
 */
#include "editor/spawn.h"

#include "editor/editor.h"
#include "editor/placement.h"
#include "editor/possession.h"
#include "editor/recording.h"
#include "model/looks.h"
#include "view/play_sprites.h"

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

// The formation place of team slot k, or none for slots 7..11 and 18..22.
const Place* placeOf(int k) {
    // Blue slots map back to 1..11: k = 14 gives n = 3, so kBluePlaces[2]; k = 20 gives 9, which
    // has no place.
    int n = k <= kTeamSize ? k : k - kTeamSize;
    if (n > kPlaces) return nullptr;
    return k <= kTeamSize ? &kRedPlaces[n - 1] : &kBluePlaces[n - 1];
}

// How far repositioning moves each start place on the 4:3 screen's rink.
constexpr double kShiftX = -40, kShiftY = 60;

// A place on the 4:3 screen's rink, on this screen.
model::Point onScreen(const Editor& ed, double x, double y) { return ed.screen.fromFile().place({x, y}); }

// Counts above six have no places; only the six places are filled then.
void addTeam(Editor& ed, int first, int count, int plainLook) {
    // Makes all eleven slots even for a smaller count, since a player's number is his position in
    // the list: fewer red entries would shift the blue numbers.
    for (int n = 1; n <= kTeamSize; ++n) {
        int k = first + n - 1;
        const Place* place = placeOf(k);
        Spawn item{plainLook, 0, 0, false};
        if (place && n <= count) {
            model::Point at = onScreen(ed, place->x, place->y);
            item = {place->look, at.x, at.y, true};
        }
        spawn(ed, item, ed.play.players);
    }
}

}  // namespace

// The reference returned points into objTable and may dangle once the vector grows, so use it
// before the next spawn.
Player& spawn(Editor& ed, const Spawn& item, std::vector<Player>& objTable) {
    Player& p = objTable.emplace_back();
    p.index = int(objTable.size());
    p.x = item.x;
    p.y = item.y;
    p.image = p.look = item.image;
    p.visible = item.visible;
    ed.play.raise(p);
    return p;
}

void listenForTouches(Editor& ed, engine::Sprite& sprite, view::Thing thing, int number) {
    switch (thing) {
        case view::Thing::Player:
            // The handlers keep the number and look the player up on each event; a held reference
            // could dangle when the vector of players changes.
            sprite.setTouchListener(
                [&ed, number](const engine::TouchEvent& e) { return onTouchPlayer(ed, ed.play.player(number), e); });
            sprite.setTapListener([&ed, number](const engine::TapEvent&) { return onTapPlayer(ed, ed.play.player(number)); });
            break;
        case view::Thing::Ball: listenForBallGestures(ed, sprite, number); break;
        case view::Thing::Pylon: listenForPylonDrag(ed, sprite, number); break;
    }
}

void addThingLayers(Editor& ed) {
    view::addThingLayers(ed.view, [&ed](engine::Sprite& s, view::Thing thing, int n) { listenForTouches(ed, s, thing, n); });
    ed.runtime.stage().setSceneSync([&ed] { ed.view.sprites.sync(ed.play); });
}

void addPlayers(Editor& ed) {
    ++ed.thingsMade;
    addTeam(ed, 1, ed.settings.lineup.redPlayers, kRedPlain);
    addTeam(ed, kTeamSize + 1, ed.settings.lineup.bluePlayers, kBluePlain);
}

void addBalls(Editor& ed) {
    // Appends without clearing, so the list must be empty for index b to match the ball's
    // position.
    for (int b = 1; b <= kBalls; ++b) {
        Ball& ball = ed.play.balls.emplace_back();
        ball.index = b;
        model::Point at = onScreen(ed, 50.0 * b, model::kFileContent.height / 2 + 100);
        ball.x = at.x;
        ball.y = at.y;
        ed.play.raise(ball);
        ed.ballGestures[size_t(b)] = true;
    }
}

void addPylons(Editor& ed) {
    ++ed.thingsMade;
    ed.play.pylons.clear();
    for (int j = 1; j <= kPylons; ++j) {
        Pylon& pylon = ed.play.pylons.emplace_back();
        pylon.index = j;
        // On the 4:3 rink the row starts at x = 125 and steps by 75.
        model::Point at = onScreen(ed, 50.0 + 75.0 * j, model::kFileContent.height / 3);
        pylon.x = at.x;
        pylon.y = at.y;
        pylon.visible = j <= ed.play.pylonsShown;
        ed.play.raise(pylon);
    }
}

void repositionPlayers(Editor& ed) {
    for (Player& p : ed.play.players) {
        bool moves = p.isRed() ? ed.settings.lineup.redToFormation : ed.settings.lineup.blueToFormation;
        const Place* place = placeOf(p.index);
        // Hidden slots sit at x = 0 and are skipped; red slot 1 goes from (507, 200) to (467, 260)
        // on the 4:3 rink.
        if (!moves || !place || p.x <= 0) continue;
        model::Point at = onScreen(ed, place->x + kShiftX, place->y + kShiftY);
        p.x = at.x;
        p.y = at.y;
    }
}

}  // namespace editor
