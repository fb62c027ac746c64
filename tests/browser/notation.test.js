// The coaches' notation in the browser viewer (server/web/notation.js) against the app's
// (src/model/notation.cpp): the same recorded play gives the same strokes, and the viewer's
// canvas shows the pass dashed and the carry wavy.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { framesOf } from '../../server/web/frames.js';
import { flightsOf, notationOf } from '../../server/web/notation.js';
import { buildDir, launchBrowser, openViewer, runSim, startServer, tempDir } from './support.js';
import { playFileName, upload } from './plays.js';

const NEAR = 1e-6;  // the C++ and JavaScript maths libraries may differ in the last bits
const here = dirname(fileURLToPath(import.meta.url));
const script = readFileSync(join(here, '../fixtures/notation_play.txt'), 'utf8');
const fileName = playFileName('Breakout Notation', '0000', 5);

let docs, document_, server, browser;

before(async () => {
  docs = join(tempDir(), 'docs');
  await runSim(docs, script);
  document_ = JSON.parse(readFileSync(join(docs, fileName), 'utf8'));
  server = await startServer();
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

function assertSameStrokes(actual, expected) {
  assert.deepEqual(actual.map((p) => p.player), expected.map((p) => p.player), 'the players with a path');
  actual.forEach((p, i) => {
    const e = expected[i];
    const what = `player ${p.player}`;
    assert.ok(Math.abs(p.dot.x - e.dot.x) <= NEAR && Math.abs(p.dot.y - e.dot.y) <= NEAR, `${what}: the dot`);
    assert.deepEqual(p.strokes.map((s) => [s.kind, s.player, s.width, s.points.length]),
      e.strokes.map((s) => [s.kind, s.player, s.width, s.points.length]), `${what}: the strokes`);
    p.strokes.forEach((s, j) => s.points.forEach((q, n) => {
      const r = e.strokes[j].points[n];
      assert.ok(Math.abs(q.x - r.x) <= NEAR && Math.abs(q.y - r.y) <= NEAR,
        `${what}, stroke ${j} (${s.kind}), point ${n}: (${q.x}, ${q.y}) is not (${r.x}, ${r.y})`);
    }));
  });
}

test('notation.js draws the strokes the app draws, every kind of line among them', async () => {
  const { stdout } = await promisify(execFile)(join(buildDir, 'korvalo-notation-strokes'), [join(docs, fileName)],
    { maxBuffer: 1 << 26 });
  const app = JSON.parse(stdout);
  const viewer = notationOf(framesOf(document_));
  assertSameStrokes(viewer, app);
  const kinds = new Set(viewer.flatMap((p) => p.strokes.map((s) => s.kind)));
  assert.deepEqual([...kinds].sort(), ['carry', 'mark', 'pass', 'shot', 'skate']);
  const blocker = viewer.find((p) => p.player === 12).strokes.find((s) => s.kind === 'mark').points;
  const [e1, tip, e2] = blocker;
  assert.ok(Math.abs(Math.hypot(e1.x - e2.x, e1.y - e2.y) - 20) < 1e-9, 'the blocker ends in a 20-unit bar');
  assert.ok(Math.abs((e1.x + e2.x) / 2 - tip.x) < 1e-9, 'centred on his last place');
});

// What the viewer's canvas shows at a point of the content area, and whether it is clear of
// the tokens on the rink.
async function viewerProbe(page) {
  return page.evaluate(() => {
    const { viewer } = window.korvaloViewer;
    const canvas = document.getElementById('rink');
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const s = canvas.width / 1024;
    const tokens = [...viewer.rink.players, ...viewer.rink.balls].filter((t) => t.visible).map((t) => [t.x, t.y]);
    return { width: canvas.width, height: canvas.height, scale: s, pixels: Array.from(pixels), tokens };
  });
}

function isRedInk(r, g, b) { return Math.abs(r - 0x8a) < 45 && g < 70 && b < 80; }

function probeOf(shot) {
  const at = (x, y) => {
    const px = Math.round(x * shot.scale), py = Math.round((y - 112) * shot.scale);
    for (let dy = -1; dy <= 1; dy++) {
      for (let dx = -1; dx <= 1; dx++) {
        const X = px + dx, Y = py + dy;
        if (X < 0 || Y < 0 || X >= shot.width || Y >= shot.height) continue;
        const i = (Y * shot.width + X) * 4;
        if (isRedInk(shot.pixels[i], shot.pixels[i + 1], shot.pixels[i + 2])) return true;
      }
    }
    return false;
  };
  const clear = (x, y) => shot.tokens.every(([tx, ty]) => Math.hypot(tx - x, ty - y) >= 24);
  const along = (a, b, visit) => {
    const len = Math.hypot(b.x - a.x, b.y - a.y);
    for (let s = 0; s <= len; s += 1) {
      const x = a.x + ((b.x - a.x) * s) / len, y = a.y + ((b.y - a.y) * s) / len;
      if (clear(x, y)) visit(x, y, (-(b.y - a.y)) / len, (b.x - a.x) / len);
    }
  };
  return {
    gaps(a, b) {
      const runs = [];
      along(a, b, (x, y) => {
        const ink = at(x, y);
        if (!runs.length || runs[runs.length - 1][0] !== ink) runs.push([ink, 0]);
        runs[runs.length - 1][1]++;
      });
      return runs.slice(1, -1).filter(([ink, n]) => !ink && n >= 3).length;
    },
    offTheLine(a, b) {
      let off = 0;
      along(a, b, (x, y, nx, ny) => {
        if (at(x, y)) return;
        for (let d = 2; d <= 7; d++) {
          if (at(x + nx * d, y + ny * d) || at(x - nx * d, y - ny * d)) { off++; return; }
        }
      });
      return off;
    },
  };
}

// The straight line between the ends of player k's first run that is (or is not) a carry.
function firstRun(frames, k, carry) {
  const f = frames;
  const pos = (n) => ({ x: f[n][5 * (k - 1) + 1], y: f[n][5 * (k - 1) + 2] });
  const holds = (n) => f[n][5 * (k - 1) + 3] > 0;
  let start = null, end = null;
  for (let n = 1; n < f.length - 1; n++) {
    const a = pos(n), b = pos(n + 1);
    if (a.x === b.x && a.y === b.y) continue;
    if ((holds(n) && holds(n + 1)) === carry) {
      start ??= a;
      end = b;
    } else if (start) break;
  }
  return [start, end];
}

// The play is shared once: a second upload of its name would need its owner's token.
let shareLink;
async function shareLinkOfThePlay() {
  if (!shareLink) {
    const response = await upload(server.url, fileName, document_);
    assert.equal(response.status, 200);
    shareLink = response.headers.get('share-link');
  }
  return shareLink;
}

test('the viewer shows the pass dashed and the carry wavy, and a skate solid', async () => {
  // At twice the pixels, so that a gap of the dashes is several pixels wide.
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2 });
  const page = await context.newPage();
  page.on('pageerror', (error) => assert.fail(`the page failed: ${error.message}`));
  await openViewer(page, await shareLinkOfThePlay());
  assert.equal(await page.evaluate(() => document.body.dataset.ready), 'true');
  const print = page.getByRole('link', { name: 'Print' });
  assert.match(await print.getAttribute('href'), /^\/p\/[A-Za-z0-9_-]{22}\.pdf$/);
  await page.keyboard.press('End');
  if (process.env.KORVALO_VIEWER_SHOT) await page.screenshot({ path: process.env.KORVALO_VIEWER_SHOT });
  const shot = await viewerProbe(page);
  assert.ok(shot.scale >= 1.5, `the canvas is ${shot.width} pixels across`);
  const probe = probeOf(shot);
  await context.close();

  const frames = framesOf(document_);
  const pass = flightsOf(frames).find((f) => f.kind === 'pass');
  assert.equal(pass.player, 1);
  assert.ok(probe.gaps(pass.from, pass.to) >= 6, 'dashes with gaps between them');
  const [a, b] = firstRun(frames, 1, true);
  assert.ok(probe.offTheLine(a, b) >= 20, 'the carry leaves the straight line between its ends');
  const [c, d] = firstRun(frames, 2, false);
  assert.ok(probe.offTheLine(c, d) <= 3, 'a skate stays on it');
  assert.equal(probe.gaps(c, d), 0, 'and has no gaps');
});

test('the server answers /p/ID.pdf with the play sheet the viewer links to', async () => {
  const sheet = await fetch(new URL((await shareLinkOfThePlay()) + '.pdf', server.url));
  assert.equal(sheet.status, 200);
  assert.equal(sheet.headers.get('content-type'), 'application/pdf');
  const bytes = Buffer.from(await sheet.arrayBuffer());
  assert.equal(bytes.subarray(0, 5).toString(), '%PDF-');
  assert.ok(bytes.length < 200 * 1024, `${bytes.length} bytes`);
  const missing = await fetch(server.url + 'p/AAAAAAAAAAAAAAAAAAAAAA.pdf');
  assert.equal(missing.status, 404);
});
