/*
 * Keeps one sprite for each player, ball and pylon of a play, all in one layer. attach has to come
 * first, as sync does nothing without a layer. Each sync fits the three vectors to the play's
 * counts, then copies places and looks across, then restacks. Index i of a vector stands for entry
 * i of the play's matching list, which holds only once fit has run.
 */
#include "view/play_sprites.h"

#include <algorithm>

#include "view/player_sheet.h"

namespace view {

namespace {

const char* sequenceOf(Thing thing) {
    switch (thing) {
        case Thing::Player: return "all";
        case Thing::Ball: return "ball";
        case Thing::Pylon: return "pylon";
    }
    return "all";
}

void place(engine::Sprite& s, double x, double y, bool visible) {
    s.x = x;
    s.y = y;
    s.visible = visible;
}

}  // namespace

void PlaySprites::attach(engine::Group& layer, OnMade onMade) {
    layer_ = &layer;
    onMade_ = std::move(onMade);
}

// Grows and shrinks at the back only, so the sprites that stay keep their numbers and their
// handlers.
void PlaySprites::fit(std::vector<engine::Sprite*>& sprites, size_t count, Thing thing) {
    while (sprites.size() > count) {
        sprites.back()->removeSelf();
        sprites.pop_back();
    }
    while (sprites.size() < count) {
        auto* s = layer_->add<engine::Sprite>(playerSheet(), sheetSequences());
        s->setSequence(sequenceOf(thing));
        sprites.push_back(s);
        // The size after the push is the number, counted from 1: growing from 3 sprites to 5
        // reports 4 and then 5.
        if (onMade_) onMade_(*s, thing, int(sprites.size()));
    }
}

void PlaySprites::sync(const model::Play& play) {
    if (!layer_) return;
    fit(players_, play.players.size(), Thing::Player);
    fit(balls_, play.balls.size(), Thing::Ball);
    fit(pylons_, play.pylons.size(), Thing::Pylon);
    for (size_t i = 0; i < players_.size(); ++i) {
        const model::Player& p = play.players[i];
        place(*players_[i], p.x, p.y, p.visible);
        players_[i]->setFrame(p.look);
    }
    for (size_t i = 0; i < balls_.size(); ++i) {
        const model::Ball& b = play.balls[i];
        place(*balls_[i], b.x, b.y, b.visible);
        balls_[i]->rotation = b.rotation;
    }
    for (size_t i = 0; i < pylons_.size(); ++i) {
        const model::Pylon& p = play.pylons[i];
        place(*pylons_[i], p.x, p.y, p.visible);
    }
    stack(play);
}

void PlaySprites::stack(const model::Play& play) {
    struct Entry {
        long raised;
        engine::Sprite* sprite;
    };
    std::vector<Entry> order;
    order.reserve(players_.size() + balls_.size() + pylons_.size());
    for (size_t i = 0; i < players_.size(); ++i) order.push_back({play.players[i].raised, players_[i]});
    for (size_t i = 0; i < balls_.size(); ++i) order.push_back({play.balls[i].raised, balls_[i]});
    for (size_t i = 0; i < pylons_.size(); ++i) order.push_back({play.pylons[i].raised, pylons_[i]});
    // Things with equal raised values keep the order they were entered in: players, then balls,
    // then pylons on top.
    std::stable_sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) { return a.raised < b.raised; });
    const auto& children = layer_->children();
    // The size check comes first because std::equal would otherwise read past the end of a shorter
    // child list.
    bool inOrder = children.size() == order.size() &&
                   std::equal(order.begin(), order.end(), children.begin(),
                              [](const Entry& e, const engine::ObjectPtr& o) { return e.sprite == o.get(); });
    if (inOrder) return;
    // Going from lowest to highest leaves the highest on top: raised values 5, 2, 9 come forward
    // as 2, 5, 9.
    for (const Entry& e : order) e.sprite->toFront();
}

}  // namespace view
