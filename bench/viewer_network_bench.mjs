// The viewer page of a 2,000-frame play on a phone's link: Chromium's network emulation at
// 10 Mbit/s down, 5 up and 40 ms latency. Prints the bytes the page transfers (each answer's
// encoded length, by kind) and its first paint (ms after navigation) with nothing cached,
// median of the runs, and the same for a visit again with the browser's cache. Run it against
// two builds to compare them:
//
//   KORVALO_BUILD_DIR=build node bench/viewer_network_bench.mjs [--runs N]
import { launchBrowser, openViewer, startServer } from '../tests/browser/support.js';
import { loopingPlay, playFileName, upload } from '../tests/browser/plays.js';

const FRAMES = 2000;
const runs = Number(process.argv[process.argv.indexOf('--runs') + 1]) || 5;
const PHONE_LINK = { offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 5e6 / 8 };

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const server = await startServer();
const browser = await launchBrowser();
try {
  const link = (await upload(server.url, playFileName('Long Loop', '0000', 2), loopingPlay(FRAMES))).headers.get('share-link');
  const visits = { fresh: { paints: [], totals: [], kinds: {} }, again: { paints: [], totals: [], kinds: {} } };
  for (let i = 0; i < runs; i++) {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 } });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', PHONE_LINK);
    let bytes = {};
    const urls = new Map();
    cdp.on('Network.responseReceived', (e) => urls.set(e.requestId, new URL(e.response.url).pathname));
    cdp.on('Network.loadingFinished', (e) => {
      const path = urls.get(e.requestId) ?? '?';
      const kind = path.endsWith('.json') ? 'play' : path.startsWith('/static/') ? 'scripts+css'
        : path.startsWith('/assets/') ? 'images' : path.startsWith('/p/') ? 'page' : 'other';
      bytes[kind] = (bytes[kind] ?? 0) + e.encodedDataLength;
    });
    for (const visit of [visits.fresh, visits.again]) {
      bytes = {};
      await openViewer(page, link);
      visit.paints.push(await page.evaluate(() => window.korvaloViewer.measures.firstPaintMs));
      await page.waitForTimeout(300);  // the last loadingFinished events
      visit.totals.push(Object.values(bytes).reduce((a, b) => a + b, 0));
      visit.kinds = bytes;
    }
    await context.close();
  }
  console.log(`${process.env.KORVALO_BUILD_DIR ?? 'build'}: a ${FRAMES}-frame play at 10 Mbit/s, 40 ms, ${runs} loads`);
  for (const [name, visit] of Object.entries(visits)) {
    console.log(`${name}: page weight ${median(visit.totals)} B (${Object.entries(visit.kinds).map(([k, v]) => `${k} ${v}`).join(', ')}), ` +
      `first paint ${median(visit.paints).toFixed(0)} ms (runs: ${visit.paints.map((p) => p.toFixed(0)).join(', ')})`);
  }
} finally {
  await browser.close();
  await server.stop();
}
