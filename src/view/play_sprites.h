// The sprites that show a play's players, balls and pylons, in a layer of their own. Each
// sync makes the sprites the play has more things than, removes those it has fewer things
// than, and gives each sprite its thing's place, look, turn and visibility, stacked in the
// order the things last came to the front.
#pragma once

#include <functional>
#include <vector>

#include "engine/display.h"
#include "model/play.h"

namespace view {

enum class Thing { Player, Ball, Pylon };

class PlaySprites {
public:
    // Called for each sprite made, with its thing's kind and number: where the editor gives
    // it its touch and tap handlers.
    using OnMade = std::function<void(engine::Sprite&, Thing, int number)>;

    void attach(engine::Group& layer, OnMade onMade = nullptr);
    [[nodiscard]] bool attached() const { return layer_ != nullptr; }
    void sync(const model::Play& play);

    // The sprite of player k, ball b, pylon j (from 1); null before a sync made it.
    engine::Sprite* player(int k) const { return at(players_, k); }
    engine::Sprite* ball(int b) const { return at(balls_, b); }
    engine::Sprite* pylon(int j) const { return at(pylons_, j); }

private:
    static engine::Sprite* at(const std::vector<engine::Sprite*>& sprites, int n) {
        return n >= 1 && n <= int(sprites.size()) ? sprites[size_t(n - 1)] : nullptr;
    }
    void fit(std::vector<engine::Sprite*>& sprites, size_t count, Thing thing);
    void stack(const model::Play& play);

    engine::Group* layer_ = nullptr;
    OnMade onMade_;
    std::vector<engine::Sprite*> players_, balls_, pylons_;
};

}  // namespace view
