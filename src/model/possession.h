// Who has which ball: the balls the players carry and the balls on the rink, their numbers,
// and the play's count of balls in play.
#pragma once

#include "model/entities.h"

namespace model {

struct Play;

// Player p lets go of the ball he carries and shows his look without one.
void letGoOfBall(Player& p);
// The lowest-numbered ball that lies nowhere and is carried by nobody; null when all ten are
// in play.
Ball* freeBall(Play& play);
// The balls on the rink and the balls carried.
int countBallsInPlay(const Play& play);

// Place mode: player k gives up the ball he carries, or else takes a ball of a number of its
// own while fewer than ten are in play. Nothing for a k that is no player of the play.
void giveOrTakeBall(Play& play, int k);
// Place mode: a free ball is put on the rink at (x, y). Null when none is free.
Ball* putBallOnRink(Play& play, double x, double y);
// Place mode: the ball is taken off the rink. False when it was not on it.
[[nodiscard]] bool takeBallOffRink(Play& play, Ball& ball);

// Start: every player on the rink who shows the with-ball look gets a ball number of his own.
// Carriers in team order count on from the balls in play; where that number would pass ten
// or is taken (by a ball on the rink or an earlier carrier), the carrier takes the lowest
// free number instead, and one left without a number (only when more than ten balls were in
// play) puts his ball down. The balls in play are counted anew. Returns the last carrier
// numbered, 0 for none.
int numberCarriedBalls(Play& play);
// A player whom frame 1 leaves out stays on the rink as he is, but a ball he carries is no
// ball of this play: he lets go of it, so that no ball number is carried twice.
void dropBallsOfPlayersLeftOut(Play& play);

}  // namespace model
