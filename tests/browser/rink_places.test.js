// A play recorded on a phone or tablet of another shape and shared shows each player in the
// browser viewer at the rink place the coach saw in the app: the player's place on the canvas
// against the rectangle the rink picture was drawn into, beside his place in the driver
// against its rink picture.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { launchBrowser, openViewer, runSim, startServer, tempDir } from './support.js';
import { playFileName, saveUnshared, upload } from './plays.js';

let server, browser;

before(async () => {
  server = await startServer();
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

const rinkOf = (dump) => {
  const c = dump.objects.court2;
  return { left: c.x - c.width / 2, top: c.y - c.height / 2, width: c.width, height: c.height };
};
const placeOn = (rink, x, y) => ({ u: (x - rink.left) / rink.width, v: (y - rink.top) / rink.height });

// The script's points are given on the 4:3 rink (1024 x 493 from row 137.5).
function recording(rink, width, name) {
  const at = (x, y) => `${rink.left + (x / 1024) * rink.width} ${rink.top + ((y - 137.5) / 493) * rink.height}`;
  return `tap ${at(467, 260)}
wait 300
tap ${width / 2} 25
wait 300
drag ${at(467, 260)} ${at(540, 236)} 16
wait 300
drag ${at(654, 461)} ${at(560, 380)} 20
wait 300
${saveUnshared(name, 2)}dump
`;
}

for (const pixels of ['844x1500', '1080x2340', '1500x844']) {
  test(`a play made at ${pixels} stands at the same rink places in the viewer`, async () => {
    const docs = join(tempDir(), 'docs');
    const [start] = await runSim(docs, 'wait 2100\ndump\n', ['--pixels', pixels]);
    const made = rinkOf(start);
    const playName = `Made at ${pixels}`;
    const [recorded] = await runSim(docs, 'wait 2100\n' + recording(made, start.screen.screenWidth, playName), ['--pixels', pixels]);
    const name = playFileName(playName, '0000', 2);
    const document = JSON.parse(readFileSync(join(docs, name), 'utf8'));
    const link = (await upload(server.url, name, document)).headers.get('share-link');

    const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
    // Where the rink picture lands on the canvas, in canvas pixels, as the page draws it.
    await context.addInitScript(() => {
      const drawImage = CanvasRenderingContext2D.prototype.drawImage;
      CanvasRenderingContext2D.prototype.drawImage = function (image, ...args) {
        if (image instanceof HTMLImageElement && image.src.endsWith('/f1.png') && args.length === 4) {
          const t = this.getTransform();
          const [x, y, w, h] = args;
          window.rinkDrawn = { left: t.a * x + t.c * y + t.e, top: t.b * x + t.d * y + t.f, width: t.a * w, height: t.d * h };
        }
        return drawImage.call(this, image, ...args);
      };
    });
    const page = await context.newPage();
    await openViewer(page, link + '?f=1');
    const shown = await page.evaluate(() => {
      const { viewer } = window.korvaloViewer;
      const c = viewer.canvas.getContext('2d');
      const t = c.getTransform();
      const players = viewer.rink.players.filter((p) => p.visible)
        .map((p) => ({ index: p.index, x: t.a * p.x + t.c * p.y + t.e, y: t.b * p.x + t.d * p.y + t.f }));
      return { rink: window.rinkDrawn, players };
    });
    await context.close();

    const first = recorded.players[0];
    const expected = [];
    for (let k = 1; k <= 22; k++) if (first[5 * (k - 1) + 4] === true && first[5 * (k - 1) + 1] !== 0) expected.push(k);
    assert.deepEqual(shown.players.map((p) => p.index), expected, 'the players of frame 1');
    for (const p of shown.players) {
      const want = placeOn(made, first[5 * (p.index - 1) + 1], first[5 * (p.index - 1) + 2]);
      const got = placeOn(shown.rink, p.x, p.y);
      assert.ok(Math.abs(got.u - want.u) <= 0.01 && Math.abs(got.v - want.v) <= 0.01,
        `player ${p.index}: at ${JSON.stringify(got)} in the viewer, ${JSON.stringify(want)} in the app`);
    }
  });
}
