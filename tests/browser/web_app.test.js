// The app built for the browser (scripts/build-web.sh), opened from a real korvalo-server at
// /app/ in Debian's Chromium with touch emulation: a play recorded with a finger, passed,
// exported as a GIF download, saved into a playbook, kept across a reload, uploaded and seen in
// the server's list and viewer; a shared play downloaded; a change undone with two fingers.
// KORVALO_WEB_APP names the app's folder (default build-web/app beside build/).
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { startServer, tempDir } from './support.js';
import { playFileName, upload } from './plays.js';
import { AppPage, appDir, documents, launchAppBrowser } from './app_page.js';

const shots = process.env.KORVALO_SHOTS ?? join(tempDir('korvalo-web-shots-'));

let server, browser;

before(async () => {
  mkdirSync(shots, { recursive: true });
  server = await startServer(['--app', appDir]);
  browser = await launchAppBrowser();
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

async function tablet(viewport = { width: 1024, height: 768 }) {
  return browser.newContext({ viewport, hasTouch: true, isMobile: false, acceptDownloads: true });
}

function failOnPageErrors(app) {
  app.page.on('pageerror', (error) => assert.fail(`the page failed: ${error.message}`));
}

// The splash, then the help window on a first start, closed by its X.
async function toEditor(app) {
  await app.page.waitForTimeout(2700);
  await app.tap(982, 31);
  await app.page.waitForTimeout(700);
}

// Red player 1 takes the puck, Start, he skates up and passes to red player 4, who skates on.
async function recordPlay(app) {
  await app.tap(467, 260);
  await app.tap(512, 25);
  await app.page.waitForTimeout(150);
  await app.drag(467, 260, 640, 210, 30);
  await app.tap(467, 383);
  await app.page.waitForTimeout(1500);
  await app.drag(467, 383, 700, 330, 30);
}

const framesOf = async (app) => {
  const m = (await app.title()).match(/frame (\d+) of (\d+)/);
  return m ? { at: Number(m[1]), of: Number(m[2]) } : null;
};

// Save: the name typed on the keys (the app's own keyboard shows), Breakouts, Save.
async function savePlay(app, name) {
  await app.bar(3);
  await app.page.waitForTimeout(700);
  await app.tap(280, 223);
  await app.page.waitForTimeout(400);
  await app.page.keyboard.type(name);
  await app.page.keyboard.press('Enter');
  await app.page.waitForTimeout(300);
  await app.tap(595, 433);
  await app.tap(280, 635);
  await app.page.waitForTimeout(800);
}

test('a play recorded by touch is saved, kept across a reload, loaded back, shared and seen on the server', async () => {
  const context = await tablet();
  const app = await AppPage.open(context, server.url + 'app/');
  failOnPageErrors(app);
  await toEditor(app);
  await recordPlay(app);
  const recorded = await framesOf(app);
  assert.ok(recorded && recorded.of > 60, `a recorded play: ${await app.title()}`);
  await app.shot(join(shots, 'editor-1024x768.png'));

  // Export: the menu offers a GIF alone, written in steps while the editor runs, and handed
  // over as a download.
  await app.tap(85, 25);
  await app.page.waitForTimeout(400);
  await app.shot(join(shots, 'export-menu-1024x768.png'));
  const downloaded = app.page.waitForEvent('download', { timeout: 60000 });
  await app.tap(414, 467);
  const gif = await downloaded;
  assert.equal(gif.suggestedFilename(), 'Korvalo.gif');
  const gifBytes = await readFile(await gif.path());
  assert.equal(gifBytes.subarray(0, 6).toString(), 'GIF89a');
  await app.page.waitForTimeout(300);
  await app.shot(join(shots, 'exported-1024x768.png'));
  await app.tap(511, 437);  // "Saved in Videos: Korvalo.gif"
  await app.page.waitForTimeout(400);

  // A photo of the rink, handed over as a download too.
  const photographed = app.page.waitForEvent('download', { timeout: 30000 });
  await app.bar(14);
  const photo = await photographed;
  assert.match(photo.suggestedFilename(), /\.png$/);
  assert.deepEqual([...(await readFile(await photo.path())).subarray(1, 4)], [0x50, 0x4e, 0x47]);
  await app.page.waitForTimeout(600);
  await app.shot(join(shots, 'photo-1024x768.png'));
  await app.tap(511, 436);  // "Photo Saved to Gallery"
  await app.page.waitForTimeout(400);

  const name = 'Breakout Left';
  const file = playFileName(name, '0000', 5);
  await savePlay(app, name);
  const saved = await app.readFile(`${documents}/${file}`);
  assert.ok(saved, 'the play is in the documents folder');
  assert.equal(JSON.parse(saved).name, name);

  // The upload offer: Yes; then the thanks and the share link.
  await app.tap(414, 437);
  await app.page.waitForTimeout(1200);
  const list = await (await fetch(server.url + 'hkdownload.php')).text();
  assert.ok(list.includes(file + '~'), `the server lists it: ${list}`);
  await app.tap(511, 437);
  await app.page.waitForTimeout(600);
  await app.shot(join(shots, 'share-link-1024x768.png'));
  await app.tap(634, 437);
  await app.kept();

  // The list page and the viewer show the play the app uploaded.
  const viewer = await context.newPage();
  await viewer.goto(server.url);
  const href = await viewer.getByRole('link', { name: /Breakout Left/ }).getAttribute('href');
  await viewer.goto(new URL(href, server.url).href);
  await viewer.waitForFunction(() => document.body.dataset.ready);
  assert.match(await viewer.title(), /Breakout Left/);
  await viewer.close();

  // A reload in the page: the play is still there, and loads back unchanged.
  await app.page.reload();
  await app.waitForApp();
  await toEditor(app);
  assert.equal(await app.readFile(`${documents}/${file}`), saved);
  await app.bar(2);
  await app.page.waitForTimeout(800);
  await app.tap(130, 390);
  await app.page.waitForTimeout(300);
  await app.tap(740, 190);
  await app.tap(170, 610);
  await app.page.waitForTimeout(1500);
  assert.equal((await framesOf(app)).of, recorded.of);
  assert.match(await app.title(), /Breakout Left/);
  assert.equal(await app.readFile(`${documents}/${file}`), saved);

  // Played to its end, a drag recorded on top; a tap of two fingers takes it back, one of
  // three makes it again.
  await app.bar(7);
  await app.waitForTitle(new RegExp(`frame ${recorded.of} of ${recorded.of}`));
  await app.drag(700, 330, 800, 450, 30);
  const dragged = await framesOf(app);
  assert.ok(dragged.of > recorded.of, `the drag added frames: ${await app.title()}`);
  await app.fingersTap([[300, 400], [360, 420]]);
  assert.deepEqual(await framesOf(app), { at: recorded.of, of: recorded.of });
  await app.fingersTap([[300, 400], [360, 420], [420, 440]]);
  assert.equal((await framesOf(app)).of, dragged.of);

  // Saved again under its name, and the page reloaded at once: the play is the old one or the
  // new one, whole.
  await app.bar(3);
  await app.page.waitForTimeout(700);
  await app.tap(280, 635);
  await app.page.reload();
  await app.waitForApp();
  const kept = await app.readFile(`${documents}/${file}`);
  assert.ok(kept === saved || JSON.parse(kept).name === name, 'the old play or the new one, whole');
  // A save the reload cut short leaves the working play to be offered back, in place of the
  // help: declined with Esc. The third start then asks for a rating: Later.
  const offeredBack = (await app.readFile(`${documents}/recovery.json`)) !== null;
  await app.page.waitForTimeout(2700);
  if (offeredBack) await app.page.keyboard.press('Escape');
  else await app.tap(982, 31);
  await app.page.waitForTimeout(700);
  await app.tap(586, 436);
  await app.page.waitForTimeout(300);

  // A play shared by another coach, downloaded from the server's list.
  const other = JSON.parse(saved);
  other.name = 'Power Cycle';
  const otherFile = playFileName('Power Cycle', '0000', 7);
  assert.equal((await upload(server.url, otherFile, other)).status, 200);
  await app.bar(13);
  await app.page.waitForTimeout(1500);
  await app.tap(170, 499);
  await app.page.waitForTimeout(300);
  await app.tap(684, 199);
  await app.shot(join(shots, 'download-1024x768.png'));
  await app.tap(804, 668);
  await app.waitForFile(`${documents}/${otherFile}`);
  assert.deepEqual(JSON.parse(await app.readFile(`${documents}/${otherFile}`)), other);
  await app.tap(511, 437);
  await app.waitForTitle(/Power Cycle/);
  await app.kept();
  await context.close();
});

test('on a phone held sideways the app fills the page, letterboxed, at the phone\'s pixel ratio', async () => {
  const phone = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true });
  const app = await AppPage.open(phone, server.url + 'app/', 1385);
  failOnPageErrors(app);
  await app.page.waitForTimeout(2700);
  await app.tap(1338, 31);
  await app.page.waitForTimeout(700);
  await app.tap(467 + 180, 260 - 64);
  await app.tap(512 + 180, 25);
  await app.drag(467 + 180, 260 - 64, 640 + 180, 210 - 64, 20);
  assert.match(await app.title(), /frame \d+ of \d+/);
  const canvas = await app.page.evaluate(() => [canvas.width, canvas.height]);
  assert.deepEqual(canvas, [844 * 3, 390 * 3]);
  await app.shot(join(shots, 'editor-844x390.png'));
  await phone.close();
});

test('after the first visit the app starts without a network, and says that sharing is offline', async () => {
  const context = await tablet();
  const app = await AppPage.open(context, server.url + 'app/');
  failOnPageErrors(app);
  await app.page.waitForFunction(async () => {
    const registration = await navigator.serviceWorker.ready;
    const names = await caches.keys();
    return registration.active && names.length === 1 && (await (await caches.open(names[0])).keys()).length >= 9;
  });
  // Installable: the manifest names the app, its start and its icon.
  const manifest = await (await fetch(server.url + 'app/manifest.webmanifest')).json();
  assert.equal(manifest.name, 'Korvalo');
  assert.equal((await fetch(new URL(manifest.icons[0].src, server.url + 'app/'))).status, 200);
  await context.setOffline(true);
  await app.page.reload();
  await app.waitForApp();
  await toEditor(app);
  assert.equal(await app.page.locator('#offline').isVisible(), true);
  await app.shot(join(shots, 'offline-1024x768.png'));

  // A tab cannot close itself: ending the app (Esc, then Yes) says so and offers a new start.
  await app.page.keyboard.press('Escape');
  await app.page.waitForTimeout(700);
  await app.tap(414, 437);
  await app.page.waitForFunction(() => !document.getElementById('status').hidden);
  assert.match(await app.page.locator('#status').textContent(), /Korvalo has ended\. Your plays are kept\./);
  await app.page.getByRole('button', { name: 'Start again' }).click();
  await app.waitForApp();
  await context.close();
});
