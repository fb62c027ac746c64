// The sharing server's pages in Debian's Chromium: a play recorded and shared by the app
// (the scripted driver) is listed, plays in the viewer, and looks as it does in the app.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { buildDir, launchBrowser, openViewer, runSim, startServer, tempDir } from './support.js';
import { playFileName, recordAndShare, upload } from './plays.js';

let server, browser, shared, docs;

before(async () => {
  server = await startServer();
  browser = await launchBrowser();
  docs = join(tempDir(), 'docs');
  shared = await recordAndShare(server.url, docs);
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

const site = () => server.url.replace(/\/$/, '');

async function newPage(options = {}) {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, ...options });
  const page = await context.newPage();
  page.on('pageerror', (error) => assert.fail(`the page failed: ${error.message}`));
  return page;
}

// The viewer's address of a play, from the list page.
async function viewerAddress(playName, query = '') {
  const page = await newPage();
  await page.goto(server.url + query);
  const href = await page.getByRole('link', { name: new RegExp(playName) }).getAttribute('href');
  await page.context().close();
  return site() + href;
}

const frameShown = (page) => page.evaluate(() => Number(document.body.dataset.frame));

test('the list shows the shared play in its playbook, newest first, and the search narrows it', async () => {
  const second = playFileName('Second Drill', '0000', 5);
  assert.equal((await upload(server.url, second, shared.document)).status, 200);
  const page = await newPage();
  const response = await page.goto(server.url);
  assert.match(response.headers()['content-security-policy'], /script-src 'self'/);
  const section = page.locator('section.playbook', { has: page.getByRole('heading', { name: /Breakouts/ }) });
  assert.deepEqual(await section.locator('.name').allTextContents(), ['Second Drill', 'Breakout Left']);
  await page.fill('#search', 'left');
  assert.deepEqual(await page.locator('section.playbook li:visible .name').allTextContents(), ['Breakout Left']);
  await page.fill('#search', 'no such play');
  assert.equal(await page.locator('p.empty').isVisible(), true);
  await page.context().close();
});

test('the upload answer stays "OK" and carries the link, which shows no PIN and survives a re-upload', async () => {
  const name = playFileName('Team Cycle', 'AB12', 3);
  const first = await upload(server.url, name, shared.document);
  assert.equal(first.status, 200);
  assert.equal(await first.text(), 'OK\n');
  const link = first.headers.get('share-link');
  assert.match(link, /^http:\/\/127\.0\.0\.1:\d+\/p\/[A-Za-z0-9_-]{22}$/);
  assert.ok(!link.includes('AB12') && !link.includes('Team'), link);
  const again = await upload(server.url, name, { ...shared.document, description: 'changed' }, first.headers.get('edit-token'));
  assert.equal(again.headers.get('share-link'), link, 'a re-upload keeps its id');
  const json = await fetch(link + '.json');
  assert.equal(json.headers.get('content-type'), 'application/json');
  assert.equal((await json.json()).description, 'changed');
});

test('a team play is missing from the list without its PIN and present with it', async () => {
  const name = playFileName('Secret Breakout', 'ZX90', 5);
  await upload(server.url, name, shared.document);
  const page = await newPage();
  await page.goto(server.url);
  assert.equal(await page.getByText('Secret Breakout').count(), 0);
  await page.fill('#team', 'ZX90');
  await Promise.all([page.waitForURL(/team=ZX90/), page.click('button[type=submit]')]);
  const link = page.getByRole('link', { name: /Secret Breakout/ });
  assert.equal(await link.count(), 1);
  assert.doesNotMatch(await link.getAttribute('href'), /ZX90/);
  await page.context().close();
});

test('the viewer plays to the last frame', async () => {
  const page = await newPage();
  await openViewer(page, await viewerAddress('Breakout Left'));
  const frames = shared.document.players.length / 210;
  assert.equal(await page.textContent('#frame'), `1 / ${frames}`);
  await page.selectOption('#speed', '4');
  await page.click('#play');
  await page.waitForFunction(() => document.body.dataset.playing === 'false', null, { timeout: 10000 });
  assert.equal(await frameShown(page), frames);
  assert.equal(await page.textContent('#frame'), `${frames} / ${frames}`);
  await page.context().close();
});

test('step, rewind, the scrubber and the keys land on the frames they name', async () => {
  const page = await newPage();
  await openViewer(page, await viewerAddress('Breakout Left'));
  const last = shared.document.players.length / 210;
  const steps = [
    [() => page.click('#forward'), 2],
    [() => page.click('#forward'), 3],
    [() => page.click('#back'), 2],
    [() => page.fill('#scrubber', '77'), 77],
    [() => page.keyboard.press('ArrowRight'), 78],
    [() => page.keyboard.press('ArrowLeft'), 77],
    [() => page.keyboard.press('End'), last],
    [() => page.click('#forward'), last],
    [() => page.click('#rewind'), 1],
    [() => page.click('#back'), 1],
  ];
  for (const [act, frame] of steps) {
    await act();
    assert.equal(await frameShown(page), frame);
    assert.equal(await page.inputValue('#scrubber'), String(frame));
  }
  await page.keyboard.press(' ');
  assert.equal(await page.evaluate(() => document.body.dataset.playing), 'true');
  await page.keyboard.press(' ');
  assert.equal(await page.evaluate(() => document.body.dataset.playing), 'false');
  await page.context().close();
});

test('on a phone the buttons answer touch', async () => {
  const page = await newPage({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3 });
  await openViewer(page, await viewerAddress('Breakout Left'));
  await page.tap('#forward');
  await page.tap('#forward');
  assert.equal(await frameShown(page), 3);
  const box = await page.locator('#play').boundingBox();
  assert.ok(box.width >= 44 && box.height >= 44, 'the play button is large enough for a thumb');
  assert.ok(box.y + box.height <= 844, 'the controls are on the first screen');
  await page.context().close();
});

// How the canvas is compared with the app's screen: the canvas is shown 1024 pixels wide, so
// one unit is one pixel on both; the app's screen is cut to the rows the canvas shows (112 to
// 656). Both are reduced to 256 x 136 blocks of 4 x 4 pixels, each the mean of its pixels, and
// a block differs when one of its colour channels differs by more than 64 of 255. Lines drawn
// with or without smoothing, and sprites placed on whole pixels or not, move a block's mean by
// at most 50 for straight lines; the notation's dashes and waves have many more edges, where
// the two rasterizers differ by a pixel (measured: 18 and 20 blocks over 64 at frames 1 and
// 62); a player sprite (36 x 36) that is missing changes 63 blocks by far more, and the frame
// 8 later 56. So a frame matches when fewer than 32 blocks differ, half of one player; the
// test also checks that a missing player and a wrong frame are each seen as different.
const BLOCK = 4;
const CHANNEL_LIMIT = 64;
const MAX_DIFFERENT_BLOCKS = 32;

async function differingBlocks(page, canvasPng, shotPng) {
  return page.evaluate(async ({ canvasPng, shotPng, BLOCK, CHANNEL_LIMIT }) => {
    const load = (src) => new Promise((resolve) => { const i = new Image(); i.onload = () => resolve(i); i.src = src; });
    const [canvas, shot] = await Promise.all([load(canvasPng), load(shotPng)]);
    const w = 1024 / BLOCK, h = 544 / BLOCK;
    const pixels = (draw) => {
      const c = document.createElement('canvas');
      c.width = w; c.height = h;
      const g = c.getContext('2d');
      g.imageSmoothingQuality = 'high';
      draw(g);
      return g.getImageData(0, 0, w, h).data;
    };
    const a = pixels((g) => g.drawImage(canvas, 0, 0, w, h));
    const b = pixels((g) => g.drawImage(shot, 0, 112, 1024, 544, 0, 0, w, h));
    let differing = 0;
    for (let i = 0; i < a.length; i += 4) {
      const d = Math.max(Math.abs(a[i] - b[i]), Math.abs(a[i + 1] - b[i + 1]), Math.abs(a[i + 2] - b[i + 2]));
      if (d > CHANNEL_LIMIT) differing++;
    }
    return differing;
  }, { canvasPng, shotPng, BLOCK, CHANNEL_LIMIT });
}

test("the canvas at frame k matches the app's screen at frame k", async () => {
  // The app: the play loaded (frame 1, tick 2), then Step forward held: frames 3, 4 ... k.
  const shots = tempDir();
  const script = ['wait 2100', 'bar 2', 'wait 600', 'gui select LST_PLAYBOOK 5', 'gui select LST_PLAYS 1',
    'gui click BUT_LOAD', 'wait 300', `shot ${join(shots, 'frame1.png')}`, 'dump', 'hold 9 60', 'dump',
    `shot ${join(shots, 'later.png')}`];
  const dumps = await runSim(docs, script.join('\n') + '\n');
  const later = dumps[1].state.tick;
  const pngOf = (name) => 'data:image/png;base64,' + readFileSync(join(shots, name)).toString('base64');

  const page = await newPage({ viewport: { width: 1056, height: 900 } });
  await openViewer(page, await viewerAddress('Breakout Left'));
  const canvasAt = async (k, hidePlayer = 0) => {
    await page.fill('#scrubber', String(k));
    return page.evaluate((hide) => {
      const { viewer } = window.korvaloViewer;
      if (hide) { viewer.rink.players[hide - 1].visible = false; viewer.draw(); }
      return document.getElementById('rink').toDataURL('image/png');
    }, hidePlayer);
  };
  const compare = await page.context().newPage();  // a blank page: no policy on data: images
  const cases = [
    { k: 1, shot: 'frame1.png', same: true },
    { k: later, shot: 'later.png', same: true },
    { k: later, hide: 4, shot: 'later.png', same: false },
    { k: later + 8, shot: 'later.png', same: false },
  ];
  for (const { k, hide, shot, same } of cases) {
    const differing = await differingBlocks(compare, await canvasAt(k, hide), pngOf(shot));
    const what = `frame ${k}${hide ? ` without player ${hide}` : ''} against ${shot}: ${differing} blocks differ`;
    assert.equal(differing < MAX_DIFFERENT_BLOCKS, same, what);
  }
  await page.context().close();
});

test('a hostile description stays text', async () => {
  const hostile = '<img src=x onerror=alert(1)><script>alert(2)</script>';
  const name = playFileName('Hostile', '0000', 2);
  const link = (await upload(server.url, name, { ...shared.document, description: hostile })).headers.get('share-link');
  const page = await newPage();
  let dialogs = 0;
  page.on('dialog', (dialog) => { dialogs++; dialog.dismiss(); });
  await openViewer(page, link);
  assert.equal(await page.textContent('#description'), hostile);
  assert.equal(await page.locator('main img, main script').count(), 0);
  assert.equal(await page.evaluate(() => document.querySelector('meta[name=description]').content), hostile);
  assert.equal(dialogs, 0);
  await page.context().close();
});

test('a "|" in the description breaks its line, as in the app', async () => {
  const name = playFileName('Two lines', '0000', 2);
  const link = (await upload(server.url, name, { ...shared.document, description: 'Skate wide|Shoot low' })).headers.get('share-link');
  const page = await newPage();
  await openViewer(page, link);
  assert.equal(await page.locator('#description br').count(), 1);
  assert.equal(await page.innerText('#description'), 'Skate wide\nShoot low');
  await page.context().close();
});

test('an unknown or malformed id is 404 and touches no file', async () => {
  for (const path of ['/p/AAAAAAAAAAAAAAAAAAAAAA', '/p/AAAAAAAAAAAAAAAAAAAAAA.json', '/p/..%2F..%2Fetc%2Fpasswd',
    '/p/' + encodeURIComponent(shared.fileName), '/static/../play_server.cpp', '/assets/..%2Fkorvalo-server',
    '/assets/themes']) {
    const response = await fetch(site() + path);
    assert.equal(response.status, 404, path);
  }
});

test('screenshots of the list and the viewer on a phone, a tablet and a desktop', async () => {
  const dir = join(buildDir, 'screenshots');
  mkdirSync(dir, { recursive: true });
  const address = await viewerAddress('Breakout Left');
  for (const [width, height] of [[390, 844], [1024, 768], [1920, 1080]]) {
    const phone = width < 600;
    const page = await newPage({ viewport: { width, height }, deviceScaleFactor: phone ? 3 : 1, isMobile: phone, hasTouch: phone });
    await page.goto(server.url);
    await page.screenshot({ path: join(dir, `list-${width}x${height}.png`) });
    await openViewer(page, address);
    await page.fill('#scrubber', '100');
    await page.evaluate(() => document.activeElement.blur());
    await page.screenshot({ path: join(dir, `viewer-${width}x${height}.png`) });
    const canvas = await page.locator('#rink').boundingBox();
    assert.ok(canvas.width >= Math.min(width, 1152) - 40, `the rink spans the width at ${width}`);
    await page.context().close();
  }
});
