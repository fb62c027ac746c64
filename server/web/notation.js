// The play drawn the way hockey coaches draw it, from its frames alone, by the same rules as
// the app (src/model/notation.cpp): each player's path solid where he skates and wavy where he
// carries the puck, an arrowhead at its end or a bar for a blocker; a dashed line with an
// arrow for each pass; a double line with a bold arrow for each shot; each team's lines in a
// darker shade of its colour.
import { PLAYERS, BALLS, pathOf } from './frames.js';

const TEAM_SIZE = 11;
const SKATE_WIDTH = 4;
const CARRY_WIDTH = 3;
const WAVE_AMPLITUDE = 4;
const WAVE_LENGTH = 16;
const WAVE_SAMPLE = 2;
const PASS_WIDTH = 3;
const DASH = 9;
const GAP = 6;
const SHOT_WIDTH = 2.5;
const SHOT_HALF_GAP = 3;
const HEAD_LENGTH = 12;
const HEAD_ANGLE = (30 * Math.PI) / 180;
const SHOT_HEAD_LENGTH = 15;
const SHOT_HEAD_ANGLE = (35 * Math.PI) / 180;
const PLAYER_CLEARANCE = 16;
const PUCK_CLEARANCE = 8;
const AIMED_AT = 11;
export const DOT_RADIUS = 5;

const playerBase = (k) => 5 * (k - 1);
const ballBase = (b) => 110 + 5 * (b - 1);
const slot = (frame, n) => frame[n - 1];
const num = (v) => (typeof v === 'number' ? v : 0);
const isAbsent = (v) => typeof v !== 'number' && typeof v !== 'boolean';

const position = (frame, k) => ({ x: num(slot(frame, playerBase(k) + 2)), y: num(slot(frame, playerBase(k) + 3)) });
const visibleIn = (frame, k) => slot(frame, playerBase(k) + 5) === true;
const showsPlayer = (frame, k) => visibleIn(frame, k) && num(slot(frame, playerBase(k) + 2)) !== 0;
const holdsBall = (frame, k) => num(slot(frame, playerBase(k) + 4)) > 0;
const same = (a, b) => a.x === b.x && a.y === b.y;
const onRink = (p) => p.x > 10 && p.y > 10;  // as frames.js: within 10 of the left or top edge is off it

// ---- What the frames say

// Player k's path as frames.js draws it (its dot and end mark), with each segment's carry:
// he holds a puck at both its ends.
function playerPath(frames, k) {
  const path = pathOf(frames, k);
  const segments = [];
  let started = false;
  for (let f = 1; path.dot && f <= frames.length - 1; f++) {
    if (!visibleIn(frames[f - 1], k)) continue;
    const here = position(frames[f - 1], k), next = position(frames[f], k);
    if (!started) {
      started = onRink(here) && onRink(next) && f < frames.length - 1;
      continue;
    }
    if (onRink(next) && !same(next, here)) segments.push({ a: here, b: next, carry: holdsBall(frames[f - 1], k) && holdsBall(frames[f], k) });
  }
  const mark = path.arms.length === 2 ? { tip: path.arms[0][0], e1: path.arms[0][1], e2: path.arms[1][1] } : null;
  return { player: k, dot: path.dot, segments, mark };
}

function carrierOf(frame, ball) {
  for (let k = 1; k <= PLAYERS; k++) if (visibleIn(frame, k) && num(slot(frame, playerBase(k) + 4)) === ball) return k;
  return 0;
}

const ballOnRink = (frame, b) => !isAbsent(slot(frame, ballBase(b) + 2)) && slot(frame, ballBase(b) + 4) === true;
const ballAt = (frame, b) => ({ x: num(slot(frame, ballBase(b) + 2)), y: num(slot(frame, ballBase(b) + 3)) });
const sameTeam = (a, b) => (a <= TEAM_SIZE) === (b <= TEAM_SIZE);

function aimedAtTeamMate(frame, passer, rest) {
  for (let k = 1; k <= PLAYERS; k++) {
    if (k === passer || !sameTeam(k, passer) || !showsPlayer(frame, k)) continue;
    const p = position(frame, k);
    if (Math.abs(p.x - rest.x) < AIMED_AT && Math.abs(p.y - rest.y) < AIMED_AT) return true;
  }
  return false;
}

// Ball b left player a's stick in frame at (from 1): follow it until it is caught or lies still.
function followBall(frames, at, b, a) {
  const before = frames[at - 2];
  const from = position(before, a);
  const n = frames.length;
  const lying = (rest) => ({ kind: aimedAtTeamMate(before, a, rest) ? 'pass' : 'shot', player: a, receiver: 0, from, to: rest });
  for (let g = at; g <= n; g++) {
    const f = frames[g - 1];
    const r = carrierOf(f, b);
    if (r !== 0 && r !== a) return { kind: 'pass', player: a, receiver: r, from, to: position(f, r) };
    if (!ballOnRink(f, b)) return g === at ? null : lying(ballAt(frames[g - 2], b));
    if (g === n || same(ballAt(frames[g], b), ballAt(f, b))) return lying(ballAt(f, b));
  }
  return null;
}

// Every pass and shot, in the order they were made.
export function flightsOf(frames) {
  const flights = [];
  for (let f = 2; f <= frames.length; f++) {
    for (let b = 1; b <= BALLS; b++) {
      const a = carrierOf(frames[f - 2], b);
      if (a === 0 || carrierOf(frames[f - 1], b) === a) continue;
      const flight = followBall(frames, f, b, a);
      if (flight) flights.push(flight);
    }
  }
  return flights;
}

// ---- The strokes that draw it

const add = (a, b) => ({ x: a.x + b.x, y: a.y + b.y });
const sub = (a, b) => ({ x: a.x - b.x, y: a.y - b.y });
const times = (a, s) => ({ x: a.x * s, y: a.y * s });
const lengthOf = (v) => Math.hypot(v.x, v.y);
const unit = (v) => { const l = lengthOf(v); return l > 0 ? times(v, 1 / l) : { x: 0, y: 0 }; };
const normalOf = (u) => ({ x: -u.y, y: u.x });

function resampled(line, step) {
  const out = [line[0]];
  let carried = 0;
  for (let i = 1; i < line.length; i++) {
    const a = line[i - 1];
    const d = sub(line[i], a);
    const len = lengthOf(d);
    let s = step - carried;
    for (; s <= len; s += step) out.push(add(a, times(d, s / len)));
    carried = len - (s - step);
  }
  if (!same(out[out.length - 1], line[line.length - 1])) out.push(line[line.length - 1]);
  return out;
}

function wavy(line) {
  const centre = resampled(line, WAVE_SAMPLE);
  if (centre.length < 3) return line;
  const along = [0];
  for (let i = 1; i < centre.length; i++) along.push(along[i - 1] + lengthOf(sub(centre[i], centre[i - 1])));
  const total = along[along.length - 1];
  return centre.map((c, i) => {
    const u = unit(sub(centre[Math.min(i + 1, centre.length - 1)], centre[i === 0 ? 0 : i - 1]));
    const fade = Math.min(Math.max(Math.min(along[i], total - along[i]) / (WAVE_LENGTH / 4), 0), 1);
    const offset = WAVE_AMPLITUDE * fade * Math.sin((2 * Math.PI * along[i]) / WAVE_LENGTH);
    return add(c, times(normalOf(u), offset));
  });
}

function arrowhead(tip, from, length, angle) {
  const back = unit(sub(from, tip));
  const turned = (a) => add(tip, times({
    x: back.x * Math.cos(a) - back.y * Math.sin(a),
    y: back.x * Math.sin(a) + back.y * Math.cos(a),
  }, length));
  return [turned(angle), tip, turned(-angle)];
}

// The strokes of a path: its runs of skating and of carrying, and its end mark.
export function pathStrokes(path) {
  const strokes = [];
  for (const s of path.segments) {
    const kind = s.carry ? 'carry' : 'skate';
    const last = strokes[strokes.length - 1];
    if (!last || last.kind !== kind || !same(last.points[last.points.length - 1], s.a)) {
      strokes.push({ kind, player: path.player, width: s.carry ? CARRY_WIDTH : SKATE_WIDTH, points: [s.a] });
    }
    strokes[strokes.length - 1].points.push(s.b);
  }
  for (const s of strokes) if (s.kind === 'carry') s.points = wavy(s.points);
  if (path.mark) strokes.push({ kind: 'mark', player: path.player, width: SKATE_WIDTH, points: [path.mark.e1, path.mark.tip, path.mark.e2] });
  return strokes;
}

// The strokes of a pass (dashes and an arrowhead) or a shot (two lines, a bold arrowhead).
export function flightStrokes(flight) {
  const atEnd = flight.receiver !== 0 ? PLAYER_CLEARANCE : PUCK_CLEARANCE;
  let from = flight.from, to = flight.to;
  const whole = lengthOf(sub(to, from));
  if (whole > PLAYER_CLEARANCE + atEnd + HEAD_LENGTH) {
    const u = times(sub(to, from), 1 / whole);
    from = add(flight.from, times(u, PLAYER_CLEARANCE));
    to = sub(flight.to, times(u, atEnd));
  }
  const d = sub(to, from);
  const len = lengthOf(d);
  if (len <= 0) return [];
  const u = times(d, 1 / len);
  const stroke = (kind, width, points) => ({ kind, player: flight.player, width, points });
  if (flight.kind === 'pass') {
    const strokes = [];
    for (let s = 0; s < len; s += DASH + GAP) strokes.push(stroke('pass', PASS_WIDTH, [add(from, times(u, s)), add(from, times(u, Math.min(len, s + DASH)))]));
    strokes.push(stroke('pass', PASS_WIDTH, arrowhead(to, from, HEAD_LENGTH, HEAD_ANGLE)));
    return strokes;
  }
  const side = times(normalOf(u), SHOT_HALF_GAP);
  const end = sub(to, times(u, SHOT_HEAD_LENGTH * 0.5));
  return [
    ...[1, -1].map((sign) => stroke('shot', SHOT_WIDTH, [add(from, times(side, sign)), add(end, times(side, sign))])),
    stroke('shot', SHOT_WIDTH + 0.5, arrowhead(to, from, SHOT_HEAD_LENGTH, SHOT_HEAD_ANGLE)),
  ];
}

// The darker shade of the player's team colour, as red, green and blue from 0 to 1.
export function inkOf(player) {
  return player <= TEAM_SIZE ? [0x8a / 255, 0x11 / 255, 0x19 / 255] : [0x0d / 255, 0x32 / 255, 0x75 / 255];
}

// Everything drawn: per player (1 to 22) his dot and strokes, his passes and shots after them.
export function notationOf(frames) {
  const flights = frames.length >= 3 ? flightsOf(frames) : [];
  const players = [];
  for (let k = 1; k <= PLAYERS; k++) {
    const path = playerPath(frames, k);
    if (!path.dot) continue;
    const strokes = pathStrokes(path);
    for (const flight of flights) if (flight.player === k) strokes.push(...flightStrokes(flight));
    players.push({ player: k, dot: path.dot, strokes });
  }
  return players;
}

// Draws the notation onto a canvas context in content units.
export function drawNotation(c, notation) {
  c.save();
  c.lineCap = 'butt';  // as the app draws them: a dash ends where it ends
  c.lineJoin = 'round';
  for (const { player, dot, strokes } of notation) {
    const ink = `rgb(${inkOf(player).map((v) => Math.round(v * 255)).join(', ')})`;
    c.strokeStyle = ink;
    c.fillStyle = ink;
    c.beginPath();
    c.arc(dot.x, dot.y, DOT_RADIUS, 0, 2 * Math.PI);
    c.fill();
    for (const s of strokes) {
      c.lineWidth = s.width;
      c.beginPath();
      c.moveTo(s.points[0].x, s.points[0].y);
      for (const p of s.points.slice(1)) c.lineTo(p.x, p.y);
      c.stroke();
    }
  }
  c.restore();
}

