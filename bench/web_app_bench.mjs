// The app for the browser (build-web/app) in Debian's Chromium, served by korvalo-server on
// loopback at /app/:
//
//   bytes          each file of the app as the server sends it gzipped, and a first load's sum
//   start-up       navigation to the runtime's start (files fetched, WebAssembly compiled, assets
//                  unpacked, the kept files read from IndexedDB), to the splash's first frame (the
//                  app's main() done), and from the splash's 2 s to the frame that builds the
//                  editor, with that frame's own time
//   frame          the app's own work in one browser frame (the main loop's callback) while a
//                  2,000-frame play plays back, its median and 95th percentile, and the frame rate
//
//   node bench/web_app_bench.mjs [--runs N]   (after scripts/build.sh, scripts/build-web.sh and
//                                             npm ci in tests/browser)
import { readdirSync } from 'node:fs';
import { playFileName, upload } from '../tests/browser/plays.js';
import { AppPage, appDir, launchAppBrowser, startAppServer } from '../tests/browser/app_page.js';

const FRAMES = 2000;
const runs = Number(process.argv[process.argv.indexOf('--runs') + 1]) || 3;

// Twelve players skating loops around the rink, red player 1 carrying ball 1, two pylons.
function longPlay() {
  const players = [];
  for (let f = 0; f < FRAMES; f++) {
    const frame = new Array(210).fill(0);
    for (let k = 1; k <= 22; k++) {
      const placed = (k >= 1 && k <= 6) || (k >= 12 && k <= 17);
      const t = (f / FRAMES) * 2 * Math.PI * 3 + k;
      frame.splice(5 * (k - 1), 5, 0, placed ? 512 + 380 * Math.sin(t) : 0, placed ? 384 + 200 * Math.sin(1.7 * t) : 0,
        k === 1 ? 1 : 0, placed);
    }
    for (let b = 1; b <= 10; b++) frame.splice(110 + 5 * (b - 1), 5, 0, 0, 0, false, 0);
    for (let j = 1; j <= 10; j++) frame.splice(160 + 5 * (j - 1), 5, 100 + 75 * j, 256, j <= 2, 0, 0);
    players.push(...frame);
  }
  return { name: 'Long Loop', description: 'Twelve players skating loops', lines: [], players };
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const percentile = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * p))];

// Times every requestAnimationFrame callback of the page (the app's main loop is one).
function timeFrames() {
  window.korvaloFrameTimes = [];
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => raf((t) => {
    const start = performance.now();
    callback(t);
    if (window.korvaloTiming !== false) window.korvaloFrameTimes.push([start, performance.now() - start]);
  });
  addEventListener('DOMContentLoaded', () => {
    const module = window.Module;
    const ready = module.onRuntimeInitialized;
    module.onRuntimeInitialized = () => {
      window.korvaloReady = performance.now();
      ready();
    };
  });
}

const server = await startAppServer();
const browser = await launchAppBrowser();
try {
  console.log('file                              bytes gzipped');
  let firstLoad = 0;
  for (const name of readdirSync(appDir).sort()) {
    const answer = await fetch(server.url + 'app/' + name, { headers: { 'Accept-Encoding': 'gzip' } });
    const sent = Number(answer.headers.get('content-length'));
    await answer.arrayBuffer();
    // The "lo" package, the help pictures (fetched once the app runs) and the service worker are not.
    const lazy = /^help|-lo\./.test(name) || name === 'sw.js';
    if (!lazy) firstLoad += sent;
    console.log(`${name.padEnd(32)} ${String(sent).padStart(9)}${lazy ? '  (not in a first load)' : ''}`);
  }
  console.log(`a first load (the "hi" package)  ${String(firstLoad).padStart(9)}`);

  const ready = [], first = [], editor = [], editorWork = [];
  for (let r = 0; r < runs; ++r) {
    const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: true });
    await context.addInitScript(timeFrames);
    const page = await context.newPage();
    await page.goto(server.url + 'app/');
    await page.waitForFunction(() => window.korvaloReady);
    await page.waitForTimeout(4500);
    const [readyAt, times] = await page.evaluate(() => [window.korvaloReady, window.korvaloFrameTimes]);
    // The splash's first frame is the app's first (which starts it); the editor is built in the
    // longest frame after the splash's time.
    const [firstStart, firstTook] = times.find(([t]) => t > readyAt);
    const firstAt = firstStart + firstTook;
    const [at, took] = times.filter(([t]) => t > firstAt + 1500).reduce((a, b) => (b[1] > a[1] ? b : a));
    ready.push(readyAt);
    first.push(firstAt);
    editor.push(at + took - firstAt - 2000);
    editorWork.push(took);
    await context.close();
  }
  console.log(`start-up (median of ${runs}): runtime at ${median(ready).toFixed(0)} ms, the splash's first frame at ` +
    `${median(first).toFixed(0)} ms after navigation; the editor ${median(editor).toFixed(0)} ms after the splash's ` +
    `2 s, built in a frame of ${median(editorWork).toFixed(0)} ms`);

  // The long play downloaded in the app, then played back.
  const file = playFileName('Long Loop', '0000', 2);
  if ((await upload(server.url, file, longPlay())).status !== 200) throw new Error('the upload failed');
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: true });
  await context.addInitScript(timeFrames);
  const app = await AppPage.open(context, server.url + 'app/');
  await app.page.waitForTimeout(2700);
  await app.tap(982, 31);
  await app.page.waitForTimeout(700);
  await app.bar(13);
  await app.page.waitForTimeout(1500);
  await app.tap(170, 249);
  await app.page.waitForTimeout(300);
  await app.tap(684, 199);
  await app.tap(804, 668);
  await app.waitForTitle(/Long Loop/, 30000);
  await app.page.waitForTimeout(1000);
  await app.tap(511, 437);
  await app.page.waitForTimeout(500);
  await app.bar(5);
  await app.page.waitForTimeout(300);
  await app.bar(7);
  await app.page.waitForTimeout(500);
  const from = await app.page.evaluate(() => performance.now());
  await app.page.waitForTimeout(5000);
  const times = await app.page.evaluate((t) => window.korvaloFrameTimes.filter(([start]) => start > t), from);
  const title = await app.title();
  const work = times.map(([, d]) => d);
  const rate = (times.length - 1) / ((times.at(-1)[0] - times[0][0]) / 1000);
  console.log(`playback of ${FRAMES} frames: ${title}; per browser frame median ${median(work).toFixed(2)} ms, ` +
    `95th percentile ${percentile(work, 0.95).toFixed(2)} ms, ${rate.toFixed(1)} frames a second`);
  await context.close();
} finally {
  await browser.close();
  await server.stop();
}
