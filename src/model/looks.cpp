/*
 * Picks a carrier's sheet frame by team and playerstyle; the pick-up looks 62, 64, 65 and 66 don't
 * count as with-ball looks.
 */
#include "model/looks.h"

namespace model {

int withBallLook(const Player& p) { return p.isRed() ? kRedWithBall : kBlueWithBall; }

bool showsWithBallLook(const Player& p) { return p.look == kRedWithBall || p.look == kBlueWithBall; }

int pickUpLook(const Player& p, int playerStyle) {
    if (playerStyle == 1 || playerStyle == 2) return withBallLook(p);
    if (playerStyle == 4) return p.isRed() ? 65 : 66;
    return p.isRed() ? 62 : 64;
}

}  // namespace model
