#include "model/looks.h"

namespace model {

int withBallLook(const Player& p) { return p.isRed() ? kRedWithBall : kBlueWithBall; }

bool showsWithBallLook(const Player& p) { return p.look == kRedWithBall || p.look == kBlueWithBall; }

int pickUpLook(const Player& p, int playerstyle) {
    if (playerstyle == 1 || playerstyle == 2) return withBallLook(p);
    if (playerstyle == 4) return p.isRed() ? 65 : 66;
    return p.isRed() ? 62 : 64;
}

}  // namespace model
