// The viewer's frame logic (server/web/frames.js) against the app itself: the same play is
// loaded and stepped through in the scripted driver, and what the driver says is on the
// rink (players, balls, pylons and every drawn path line) must be what frames.js computes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { allPaths, applyFrame, emptyRink, endMarkArms, framesOf } from '../../server/web/frames.js';
import { runSim, tempDir } from './support.js';
import { RECORDING, playFileName, saveUnshared } from './plays.js';

const NEAR = 1e-9;  // the C++ and JavaScript maths libraries may differ in the last bit

function assertNear(actual, expected, what) {
  assert.ok(Math.abs(actual - expected) <= NEAR, `${what}: ${actual} is not ${expected}`);
}

// The app's linecache as frames.js lists it: per player the dot, the segments, the arms.
function expectedLines(frames) {
  const lines = [];
  for (const path of allPaths(frames)) {
    if (path.dot) lines.push({ kind: 'dot', x1: path.dot.x, y1: path.dot.y, x2: path.dot.x, y2: path.dot.y });
    for (const [a, b] of path.segments) lines.push({ kind: 'segment', x1: a.x, y1: a.y, x2: b.x, y2: b.y });
    for (const [a, b] of path.arms) lines.push({ kind: 'arm', x1: a.x, y1: a.y, x2: b.x, y2: b.y });
  }
  return lines;
}

function assertSameLines(dumped, frames) {
  const expected = expectedLines(frames);
  assert.equal(dumped.length, expected.length, 'number of drawn lines');
  dumped.forEach((line, i) => {
    assert.equal(line.kind, expected[i].kind, `line ${i + 1}`);
    for (const key of ['x1', 'y1', 'x2', 'y2']) assertNear(line[key], expected[i][key], `line ${i + 1} ${key}`);
  });
}

function assertSameRink(dump, rink) {
  const tick = dump.state.tick;
  rink.players.forEach((p, i) => {
    const shown = dump.team[i];
    assert.equal(shown.visible, p.visible, `frame ${tick} player ${p.index} visible`);
    if (!p.visible) return;
    assert.deepEqual([shown.x, shown.y, shown.frame], [p.x, p.y, p.look], `frame ${tick} player ${p.index}`);
  });
  rink.balls.forEach((b, i) => {
    const shown = dump.balls[i];
    assert.equal(shown.visible, b.visible, `frame ${tick} ball ${b.index} visible`);
    if (!b.visible) return;
    assert.deepEqual([shown.x, shown.y, shown.owner, shown.rotation], [b.x, b.y, b.owner, b.rotation],
      `frame ${tick} ball ${b.index}`);
  });
  rink.pylons.forEach((p, i) => {
    assert.deepEqual([dump.pylons[i].visible, p.visible && [p.x, p.y]],
      [p.visible, p.visible && [dump.pylons[i].x, dump.pylons[i].y]], `pylon ${p.index}`);
  });
}

// Loading shows frame 1 with tick 2; Step forward then shows frame 2, 3 ... one a step, so
// the app has applied frames 1, 2, 3 ... tick (frame 1 alone while nothing was stepped).
function rinkAfterSteps(document, frames, tick, stepped) {
  const rink = emptyRink(document);
  applyFrame(rink, frames[0], 1);
  for (let f = 2; stepped && f <= tick; f++) applyFrame(rink, frames[f - 1], f);
  return rink;
}

const LOAD_AND_STEP = (playbook) => `wait 2100
bar 2
wait 600
gui select LST_PLAYBOOK ${playbook}
gui select LST_PLAYS 1
gui click BUT_LOAD
wait 300
dump
hold 9 10
dump
hold 9 45
dump
hold 9 400
dump
`;

// The recorded play changed where the rules have their corners: player 1 blocks (a "T"),
// player 2 leaves the rink for frames 20 to 30, player 3 is off the rink (0, 0) for the
// last five frames, player 5 stands still at the end, ball 2 flies over frames 40 to 45.
function withCorners(document) {
  const changed = structuredClone(document);
  const v = changed.players;
  const at = (f, n) => (f - 1) * 210 + (n - 1);
  const frames = v.length / 210;
  v[at(1, 1)] = 2;
  for (let f = 20; f <= 30; f++) v[at(f, 5 + 5)] = false;
  for (let f = frames - 4; f <= frames; f++) { v[at(f, 10 + 2)] = 0; v[at(f, 10 + 3)] = 0; }
  for (let f = 40; f <= 45; f++) Object.assign(v, { [at(f, 115 + 1)]: 4, [at(f, 115 + 2)]: 300 + f, [at(f, 115 + 3)]: 200, [at(f, 115 + 4)]: true });
  return changed;
}

test('frames.js applies frames and draws path lines as the app does', async () => {
  const docs = join(tempDir(), 'docs');
  const name = playFileName('Recorded', '0000', 2);
  const [recorded] = await runSim(docs, RECORDING + saveUnshared('Recorded', 2) + 'dump\n');
  assert.ok(recorded.players.length > 100, 'the recording made a play');
  const document = JSON.parse((await import('node:fs')).readFileSync(join(docs, name), 'utf8'));
  writeFileSync(join(docs, playFileName('Corners', '0000', 3)), JSON.stringify(withCorners(document)));

  for (const [playbook, doc] of [[2, document], [3, withCorners(document)]]) {
    const frames = framesOf(doc);
    const dumps = await runSim(docs, LOAD_AND_STEP(playbook));
    assertSameLines(dumps[0].lines, frames);
    dumps.forEach((dump, k) => assertSameRink(dump, rinkAfterSteps(doc, frames, dump.state.tick, k > 0)));
    assert.equal(dumps.at(-1).state.tick, frames.length, 'stepped to the last frame');
  }
});

test('end marks: an arrowhead below block code 2, a bar across from 2 on, none on a zero', () => {
  const cases = [
    { tip: { x: 100, y: 100 }, ref: { x: 90, y: 100 }, code: 0, arms: [[92.93, 92.93], [92.93, 107.07]] },
    { tip: { x: 100, y: 100 }, ref: { x: 90, y: 100 }, code: 2, arms: [[100, 90], [100, 110]] },
    { tip: { x: 100, y: 100 }, ref: { x: 100, y: 90 }, code: 0, arms: [[107.07, 92.93], [92.93, 92.93]] },
    { tip: { x: 100, y: 100 }, ref: { x: 0, y: 90 }, code: 0, arms: null },
  ];
  for (const c of cases) {
    const arms = endMarkArms(c.tip, c.ref, c.code);
    const rounded = arms && arms.map((p) => [Math.round(p.x * 100) / 100, Math.round(p.y * 100) / 100]);
    assert.deepEqual(rounded, c.arms, JSON.stringify(c));
  }
});

test('a document with no whole frame, or no players at all, gives no frames', () => {
  assert.deepEqual(framesOf({ players: new Array(209).fill(0) }), []);
  assert.deepEqual(framesOf({}), []);
  assert.equal(framesOf({ players: new Array(421).fill(0) }).length, 2);
});
