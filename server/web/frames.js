// A play's frames and what the rink shows at each of them, as the app applies them: no
// drawing here, so the browser and the tests share it.
//
// A frame is a flat array of 210 slots (numbered from 1 below): 22 player blocks of five
// (code, x, y, ball carried, visible), 10 ball blocks (owner, x, y, on the rink, spare) and
// 10 pylon blocks (x, y, visible). A slot holds a number or a boolean; anything else is
// absent.

export const FRAME_SLOTS = 210;
export const PLAYERS = 22;
export const BALLS = 10;
export const PYLONS = 10;

const TEAM_SIZE = 11;
const RED_WITH_BALL = 1;
const BLUE_WITH_BALL = 21;
const FIRST_NON_PLAYER_LOOK = 70;
// The looks the app gives its players before a play sets them: the start formation's six
// places of each team, then the plain looks.
const RED_LOOKS = [4, 6, 7, 3, 5, 8];
const BLUE_LOOKS = [26, 24, 25, 23, 27, 28];
const RED_PLAIN = 2;
const BLUE_PLAIN = 22;

const playerBase = (k) => 5 * (k - 1);
const ballBase = (b) => 110 + 5 * (b - 1);
const pylonBase = (j) => 160 + 5 * (j - 1);

const slot = (frame, n) => frame[n - 1];
const isAbsent = (v) => typeof v !== 'number' && typeof v !== 'boolean';
const num = (v) => (typeof v === 'number' ? v : 0);
const isTrue = (v) => v === true;
// A number of a thing: a whole number from 0 to max, else 0.
const count = (v, max) => (Number.isInteger(v) && v >= 0 && v <= max ? v : 0);

// The document's values cut into whole frames; a last group of fewer than 210 is dropped.
export function framesOf(document) {
  const values = Array.isArray(document?.players) ? document.players : [];
  const frames = [];
  for (let at = 0; at + FRAME_SLOTS <= values.length; at += FRAME_SLOTS) {
    frames.push(values.slice(at, at + FRAME_SLOTS));
  }
  return frames;
}

function defaultLook(k) {
  const n = k <= TEAM_SIZE ? k : k - TEAM_SIZE;
  const looks = k <= TEAM_SIZE ? RED_LOOKS : BLUE_LOOKS;
  return n <= looks.length ? looks[n - 1] : k <= TEAM_SIZE ? RED_PLAIN : BLUE_PLAIN;
}

// The player looks without a ball: the document's "lines" when it has all 22, each entry
// that is a player look.
function playerLooks(document) {
  const lines = Array.isArray(document?.lines) && document.lines.length === PLAYERS ? document.lines : [];
  return Array.from({ length: PLAYERS }, (_, i) => {
    const v = lines[i];
    return Number.isInteger(v) && v >= 1 && v < FIRST_NON_PLAYER_LOOK ? v : defaultLook(i + 1);
  });
}

// Nothing on the rink yet: every player, ball and pylon hidden.
export function emptyRink(document) {
  const looks = playerLooks(document);
  return {
    players: looks.map((image, i) => ({
      index: i + 1, x: 0, y: 0, image, look: image, hasball: 0, visible: false,
    })),
    balls: Array.from({ length: BALLS }, (_, i) => ({
      index: i + 1, x: 0, y: 0, owner: 0, rotation: 0, visible: false,
    })),
    pylons: Array.from({ length: PYLONS }, (_, i) => ({ index: i + 1, x: 0, y: 0, visible: false })),
  };
}

// Applies frame number f (from 1) to the rink: pylons follow frame 1 only; a player block
// that is not visible, or whose x is 0, leaves that player as he was (a player is never
// hidden); a ball whose x is absent is hidden; a flying ball (owner above 0) turns 3 degrees.
export function applyFrame(rink, frame, f) {
  if (f < 2) {
    for (const pylon of rink.pylons) {
      const base = pylonBase(pylon.index);
      pylon.x = num(slot(frame, base + 1));
      pylon.y = num(slot(frame, base + 2));
      pylon.visible = isTrue(slot(frame, base + 3));
    }
  }
  for (const p of rink.players) {
    const base = playerBase(p.index);
    const x = num(slot(frame, base + 2));
    if (isTrue(slot(frame, base + 5)) && x !== 0) {
      p.x = x;
      p.y = num(slot(frame, base + 3));
      p.hasball = count(slot(frame, base + 4), BALLS);
      p.visible = true;
      p.look = p.hasball > 0 ? (p.index <= TEAM_SIZE ? RED_WITH_BALL : BLUE_WITH_BALL) : p.image;
    }
  }
  for (const ball of rink.balls) {
    const base = ballBase(ball.index);
    if (isAbsent(slot(frame, base + 2))) {
      ball.visible = false;
      continue;
    }
    ball.owner = count(slot(frame, base + 1), PLAYERS);
    ball.x = num(slot(frame, base + 2));
    ball.y = num(slot(frame, base + 3));
    ball.visible = isTrue(slot(frame, base + 4));
    if (ball.owner > 0) ball.rotation += 3;
  }
  return rink;
}

// The rink at frame k (from 1) of a play watched from its start: frames 1 to k applied.
export function rinkAt(document, frames, k) {
  const rink = emptyRink(document);
  for (let f = 1; f <= Math.min(k, frames.length); f++) applyFrame(rink, frames[f - 1], f);
  return rink;
}

// ---- Path lines: for each player a dot where his path starts, a line through every
// recorded position, and at its end an arrowhead, or a "T" for a blocking player.

const EDGE = 10;  // positions at or within this of the left or top edge are off the rink
const ARM_LENGTH = 10;
const BLOCK_CODE = 2;

const position = (frame, k) => ({ x: num(slot(frame, playerBase(k) + 2)), y: num(slot(frame, playerBase(k) + 3)) });
const visibleIn = (frame, k) => isTrue(slot(frame, playerBase(k) + 5));
const same = (a, b) => a.x === b.x && a.y === b.y;
const onRink = (p) => p.x > EDGE && p.y > EDGE;
const isZero = (p) => p.x === 0 && p.y === 0;
const hasZero = (p) => p.x === 0 || p.y === 0;

// The two arms of the end mark at tip, pointing away from ref: 10 units each, 45 degrees to
// each side of the way back for block codes below 2 (an arrowhead), 90 degrees from 2 on (a
// bar across the end). None when any coordinate is 0.
export function endMarkArms(tip, ref, blockCode) {
  if (hasZero(tip) || hasZero(ref)) return null;
  const theta = tip.x !== ref.x ? Math.atan((tip.y - ref.y) / (tip.x - ref.x)) : Math.PI / 2;
  const s = ref.x < tip.x ? 1 : tip.x < ref.x ? -1 : tip.y < ref.y ? -1 : 1;
  const alpha = ((blockCode < BLOCK_CODE ? 45 : 90) * Math.PI) / 180;
  const d = ARM_LENGTH * s;
  return [
    { x: tip.x - d * Math.cos(alpha + theta), y: tip.y - d * Math.sin(alpha + theta) },
    { x: tip.x - d * Math.cos(alpha - theta), y: tip.y + d * Math.sin(alpha - theta) },
  ];
}

// Where the end mark of player k's path goes: [tip, ref], or null for none.
function endMarkPlace(frames, k) {
  const n = frames.length;
  const P = (f) => position(frames[f - 1], k);
  const last = P(n);
  if (same(last, P(n - 1)) && !hasZero(last)) {
    // Stood still at the end: point away from the last place he came from.
    for (let g = n - 1; g >= 3; g--) {
      const q = P(g);
      if (!same(q, last) && !isZero(q)) return [last, q];
    }
    return null;
  }
  if (isZero(last)) {
    // Off the rink at the end: the mark goes where he last was.
    for (let g = n - 1; g >= 3; g--) {
      const q = P(g);
      if (!hasZero(q)) return [q, P(g - 2)];
    }
    return null;
  }
  return [last, P(n - 3)];
}

// Player k's path over the whole play: { dot, dotFrame, segments: [[a, b, f]...], arms:
// [[tip, end]...] }, where f is the frame that reaches b and dotFrame the dot's, in order.
// Nothing unless the play has three frames or more.
export function pathOf(frames, k) {
  const path = { dot: null, dotFrame: 0, segments: [], arms: [] };
  const n = frames.length;
  if (n < 3) return path;
  const blockCode = num(slot(frames[0], playerBase(k) + 1));
  let started = false;
  for (let f = 1; f <= n - 1; f++) {
    if (!visibleIn(frames[f - 1], k)) continue;
    const here = position(frames[f - 1], k);
    const next = position(frames[f], k);
    if (!started) {
      // No segment leads from the start dot to the next position.
      if (onRink(here) && onRink(next) && f < n - 1) {
        path.dot = here;
        path.dotFrame = f;
        started = true;
      }
      continue;
    }
    if (onRink(next) && !same(next, here)) path.segments.push([here, next, f + 1]);
    if (f === n - 1 && f > 2) {
      const place = endMarkPlace(frames, k);
      const arms = place && endMarkArms(place[0], place[1], blockCode);
      if (arms) path.arms = arms.map((end) => [place[0], end]);
    }
  }
  return path;
}

// Every player's path, players 1 to 22.
export function allPaths(frames) {
  return Array.from({ length: PLAYERS }, (_, i) => pathOf(frames, i + 1));
}

// ---- The sprite sheet player_tiles.png: 80 frames of 36 x 36 units, 20 to a row.

export const SPRITE_SIZE = 36;
export const PYLON_FRAME = 79;
export const BALL_FRAME = 80;
const SHEET_COLUMNS = 20;

// The top-left corner of sheet frame n (from 1), in sheet units.
export function sheetCell(n) {
  return { x: ((n - 1) % SHEET_COLUMNS) * SPRITE_SIZE, y: Math.floor((n - 1) / SHEET_COLUMNS) * SPRITE_SIZE };
}
