// The viewer as people use a video link: the MP4 preview seeks, a link opens at its frame,
// full screen, tap to play, every control on a phone held sideways whatever the name, the
// keys, loop and A-B repeat, path lines, and no accessibility violation on the pages (axe-core).
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createServer, request } from 'node:http';
import { createRequire } from 'node:module';
import { launchBrowser, openViewer, startServer } from './support.js';
import { loopingPlay, playFileName, upload } from './plays.js';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

const FRAMES = 2000;
// The longest name the app takes is 60 characters; 59 of them, wide ones.
const LONG_NAME = 'Wide Breakout Against The Neutral Zone Trap With Late Weakside';

let server, browser, link, longLink;

before(async () => {
  // The list of several pages takes more uploads from this one address than a coach makes.
  server = await startServer(['--uploads-per-minute', '1000']);
  browser = await launchBrowser();
  link = (await upload(server.url, playFileName('Loops', '0000', 2), loopingPlay(FRAMES))).headers.get('share-link');
  longLink = (await upload(server.url, playFileName(LONG_NAME.slice(0, 59), '0000', 3), loopingPlay(200))).headers.get('share-link');
  await upload(server.url, playFileName('Team Loops', 'QW12', 4), loopingPlay(30));
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

async function newPage(options = {}) {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, ...options });
  const page = await context.newPage();
  page.on('pageerror', (error) => assert.fail(`the page failed: ${error.message}`));
  return page;
}

const frameShown = (page) => page.evaluate(() => Number(document.body.dataset.frame));
const playing = (page) => page.evaluate(() => document.body.dataset.playing === 'true');

// Asks until the preview has been made (it is made right after the upload).
async function whenMade(url) {
  for (const started = Date.now(); Date.now() - started < 240000;) {
    const response = await fetch(url, { method: 'HEAD' });
    if (response.status !== 503) return response;
    await new Promise((resolve) => setTimeout(resolve, 250));
  }
  throw new Error(`${url} was not made`);
}

test('the MP4 preview seeks: a seek to 10 s lands within a frame of it', async () => {
  assert.equal((await whenMade(link + '.mp4')).status, 200);
  const page = await newPage();
  const statuses = [];
  page.on('response', (response) => { if (response.url().endsWith('.mp4')) statuses.push(response.status()); });
  await page.goto(server.url + 'nowhere');  // a page of the server's own: its videos may play there
  const landed = await page.evaluate(async (src) => {
    const video = document.createElement('video');
    video.muted = true;
    video.preload = 'auto';
    video.src = src;
    document.body.append(video);
    await new Promise((resolve, reject) => { video.onloadedmetadata = resolve; video.onerror = () => reject(new Error('no video')); });
    video.currentTime = 10;
    await new Promise((resolve) => { video.onseeked = resolve; });
    return { at: video.currentTime, seekable: video.seekable.length ? video.seekable.end(0) : 0, duration: video.duration };
  }, link + '.mp4');
  assert.ok(Math.abs(landed.at - 10) <= 1 / 60, `landed at ${landed.at} s`);
  assert.ok(landed.seekable >= landed.duration - 0.1, `seekable to ${landed.seekable} of ${landed.duration} s`);
  assert.ok(Math.abs(landed.duration - (FRAMES + 60) / 60) < 0.1, `${landed.duration} s: one play frame a 60th of a second`);
  assert.ok(statuses.includes(206), `the answers were ${statuses}`);
  await page.context().close();
});

test('a link with ?f=120 opens at frame 120, and Share copies a link to the frame shown', async () => {
  const page = await newPage();
  await page.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(link).origin });
  await openViewer(page, link + '?f=120');
  assert.equal(await frameShown(page), 120);
  assert.equal(await page.inputValue('#scrubber'), '120');
  assert.equal(await page.getAttribute('#scrubber', 'aria-valuetext'), `120 of ${FRAMES}`);
  assert.equal(await page.textContent('#time'), `2.0 s / ${((FRAMES - 1) / 60).toFixed(1)} s`);
  await page.keyboard.press('.');
  await page.click('#share');
  await page.waitForFunction(() => document.getElementById('notice').textContent !== '');
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), `${link}?f=121`);
  await page.context().close();
});

test('full screen by its button, by F and by a double tap', async () => {
  const page = await newPage({ hasTouch: true });
  await openViewer(page, link);
  const fullScreenId = () => page.evaluate(() => document.fullscreenElement?.id ?? null);
  await page.click('#fullscreen');
  // The button's label follows the fullscreenchange event, which comes after the element is set.
  await page.waitForFunction(() => document.fullscreenElement !== null);
  await page.waitForFunction(() => document.getElementById('fullscreen').getAttribute('aria-label') !== 'Full screen');
  assert.equal(await fullScreenId(), 'player');
  assert.equal(await page.getAttribute('#fullscreen', 'aria-label'), 'Leave full screen');
  await page.keyboard.press('f');
  await page.waitForFunction(() => document.fullscreenElement === null);
  await page.tap('#rink');
  await page.tap('#rink');
  await page.waitForFunction(() => document.fullscreenElement !== null);
  assert.equal(await playing(page), false, 'the double tap leaves playback as it was');
  await page.context().close();
});

test('a tap on the rink plays and another pauses', async () => {
  const page = await newPage({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3 });
  await openViewer(page, link);
  await page.tap('#rink');
  assert.equal(await playing(page), true);
  await page.waitForTimeout(600);
  await page.tap('#rink');
  assert.equal(await playing(page), false);
  assert.ok(await frameShown(page) > 1);
  await page.context().close();
});

test('at 844 x 390 with a 59-character name every control is on screen and the scrubber is wide', async () => {
  const page = await newPage({ viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3 });
  await openViewer(page, longLink);
  const boxes = await page.evaluate(() => [...document.querySelectorAll('.bar a, .bar h1, #controls button, #controls a, #controls select, #scrubber, #rink')]
    .map((e) => { const r = e.getBoundingClientRect(); return { id: e.id || e.className || e.tagName, x: r.x, y: r.y, right: r.right, bottom: r.bottom, width: r.width, height: r.height }; }));
  assert.ok(boxes.length >= 14, `${boxes.length} controls`);
  for (const box of boxes) {
    assert.ok(box.x >= 0 && box.y >= 0 && box.right <= 844 && box.bottom <= 390 && box.width > 0, `${box.id} at ${JSON.stringify(box)}`);
  }
  for (const box of boxes.filter((b) => b.id !== 'rink' && b.id !== 'scrubber' && b.id !== '')) {
    if (box.id === 'H1') continue;
    assert.ok(box.height >= 44 && box.width >= 44, `${box.id} is ${box.width} x ${box.height}: too small to tap`);
  }
  const scrubber = boxes.find((b) => b.id === 'scrubber');
  assert.ok(scrubber.width >= 0.6 * 844, `the scrubber is ${scrubber.width} px wide`);
  // The name keeps to one line, cut with an ellipsis where the screen is too narrow for it.
  for (const width of [844, 390]) {
    await page.setViewportSize({ width, height: 390 });
    const title = await page.evaluate(() => {
      const h = document.querySelector('.bar h1');
      return { cut: h.scrollWidth > h.clientWidth, height: h.getBoundingClientRect().height, overflow: getComputedStyle(h).textOverflow };
    });
    assert.ok(title.height < 40 && title.overflow === 'ellipsis' && title.cut === (width < 600), `at ${width}: ${JSON.stringify(title)}`);
  }
  const rink = boxes.find((b) => b.id === 'rink');
  assert.ok(rink.height >= 200, `the rink is ${rink.width} x ${rink.height}`);
  await page.context().close();
});

test('J, K, L, comma, full stop and the digits; loop and A-B repeat; path lines', async () => {
  const page = await newPage();
  await openViewer(page, link);
  const steps = [['l', 61], ['.', 62], [',', 61], ['j', 1], ['5', 1001], ['0', 1], ['9', 1800], ['End', FRAMES]];
  for (const [key, frame] of steps) {
    await page.keyboard.press(key);
    assert.equal(await frameShown(page), frame, key);
  }
  await page.keyboard.press('k');
  assert.equal(await playing(page), true);
  await page.keyboard.press('k');
  // A at 100, B at 160: playing stays between them.
  await page.fill('#scrubber', '100');
  await page.click('#ab');
  await page.fill('#scrubber', '160');
  await page.click('#ab');
  assert.equal(await page.getAttribute('#ab', 'aria-pressed'), 'true');
  await page.click('#play');
  const seen = [];
  for (let i = 0; i < 30; i++) { seen.push(await frameShown(page)); await page.waitForTimeout(50); }
  assert.equal(await playing(page), true, 'A-B repeats');
  assert.ok(seen.every((f) => f >= 100 && f <= 160), `frames seen ${seen}`);
  await page.click('#ab');
  await page.click('#play');
  // Loop: past the end playback starts again.
  await page.click('#loop');
  assert.equal(await page.getAttribute('#loop', 'aria-pressed'), 'true');
  await page.keyboard.press('9');
  await page.selectOption('#speed', '4');
  await page.click('#play');
  await page.waitForFunction(() => Number(document.body.dataset.frame) < 1000, null, { timeout: 10000 });
  assert.equal(await playing(page), true);
  await page.click('#play');
  // The path lines: all, growing, none.
  const modes = [];
  for (let i = 0; i < 3; i++) { await page.click('#lines'); modes.push(await page.getAttribute('#lines', 'data-mode')); }
  assert.deepEqual(modes, ['trails', 'off', 'all']);
  await page.context().close();
});

test('the frame counter is no live region and the downloads are there', async () => {
  const page = await newPage();
  await openViewer(page, link);
  const live = await page.evaluate(() => {
    const frame = document.getElementById('frame');
    return Boolean(frame.closest('[aria-live], [role=status], [role=log], output, [role=timer]'));
  });
  assert.equal(live, false);
  for (const kind of ['mp4', 'gif']) {
    const href = await page.getAttribute(`#download-${kind}`, 'href');
    assert.equal(new URL(href, link).href, `${link}.${kind}`);
  }
  await page.context().close();
});

for (const [what, address] of [['the list', () => server.url], ['a team list', () => server.url + '?team='],
  ['a team list with its PIN', () => server.url + '?team=QW12'], ['the viewer', () => link]]) {
  test(`axe-core finds no violation on ${what}`, async () => {
    for (const viewport of [{ width: 1024, height: 768 }, { width: 390, height: 844 }]) {
      const page = await newPage({ viewport, bypassCSP: true });
      await page.goto(address());
      if (address() === link) await page.waitForFunction(() => document.body.dataset.ready);
      await page.addScriptTag({ content: axeSource });
      const violations = await page.evaluate(async () => (await window.axe.run()).violations
        .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
      assert.deepEqual(violations, [], `${viewport.width} x ${viewport.height}`);
      await page.context().close();
    }
  });
}

// A proxy that serves the site at /club/, as deploy configurations do: the path is taken off
// before the request goes on to the server.
async function startProxy() {
  let target = null;
  const proxy = createServer((incoming, answer) => {
    if (!incoming.url.startsWith('/club/')) { answer.writeHead(404).end(); return; }
    const forwarded = request(new URL(incoming.url.slice('/club'.length), target),
      { method: incoming.method, headers: incoming.headers }, (response) => {
        answer.writeHead(response.statusCode, response.headers);
        response.pipe(answer);
      });
    incoming.pipe(forwarded);
  });
  await new Promise((resolve) => proxy.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${proxy.address().port}/club/`, to(url) { target = url; }, close: () => proxy.close() };
}

test('behind a proxy at /club/ the list and the viewer load everything and play', async () => {
  const proxy = await startProxy();
  const proxied = await startServer(['--public-url', proxy.url]);
  proxy.to(proxied.url);
  try {
    const shared = await upload(proxy.url, playFileName('Proxied', '0000', 1), loopingPlay(60));
    const address = shared.headers.get('share-link');
    assert.ok(address.startsWith(`${proxy.url}p/`), address);
    const page = await newPage();
    const failed = [];
    page.on('response', (response) => { if (response.status() === 404) failed.push(`${response.status()} ${response.url()}`); });
    await page.goto(proxy.url);
    await Promise.all([page.waitForURL(/\/club\/p\//), page.getByRole('link', { name: /Proxied/ }).click()]);
    await page.waitForFunction(() => document.body.dataset.ready);
    assert.equal(await page.evaluate(() => document.body.dataset.ready), 'true');
    await page.click('#play');
    await page.waitForFunction(() => document.body.dataset.playing === 'false', null, { timeout: 10000 });
    assert.equal(await frameShown(page), 60);
    await page.click('.back');
    await page.waitForURL(proxy.url);
    assert.deepEqual(failed, []);
    await page.context().close();
  } finally {
    await proxied.stop();
    proxy.close();
  }
});

test('a list of several pages searches on the server, and its pages link on', async () => {
  for (let i = 0; i < 120; i++) {
    assert.equal((await upload(server.url, playFileName(`Drill ${String(i).padStart(3, '0')}`, '0000', 7), loopingPlay(3))).status, 200);
  }
  const page = await newPage();
  await page.goto(server.url);
  await page.fill('#search', 'Drill 000');  // the oldest: on the last page
  await Promise.all([page.waitForURL(/q=Drill/), page.press('#search', 'Enter')]);
  assert.deepEqual(await page.locator('section.playbook .name').allTextContents(), ['Drill 000']);
  await page.goto(server.url);
  await Promise.all([page.waitForURL(/page=2/), page.click('a[rel=next]')]);
  assert.ok(await page.getByText('Drill 000').count() === 1, 'the oldest on the second page');
  await page.context().close();
});
