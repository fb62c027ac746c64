// The viewer page in Debian's Chromium on a 2,000-frame play served by korvalo-server on
// loopback, each figure beside a peer measured in the same run:
//
//   first paint   the page's first drawn frame (ms after navigation), against fetching and
//                 parsing the same play document in the same browser (what any viewer needs)
//   frame draw    the page's own measure of one drawn frame during playback, against drawing
//                 the same frames with the rink and path lines redrawn every time
//
//   node bench/viewer_bench.mjs [--runs N]     (after scripts/build.sh and npm ci in tests/browser)
import { launchBrowser, openViewer, startServer } from '../tests/browser/support.js';
import { loopingPlay, playFileName, upload } from '../tests/browser/plays.js';

const FRAMES = 2000;
const runs = Number(process.argv[process.argv.indexOf('--runs') + 1]) || 5;

const longPlay = () => loopingPlay(FRAMES);

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const percentile = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * p))];

const server = await startServer();
const browser = await launchBrowser();
try {
  const answer = await upload(server.url, playFileName('Long Loop', '0000', 2), longPlay());
  const link = answer.headers.get('share-link');
  const page = await browser.newPage({ viewport: { width: 1024, height: 768 } });

  const paints = [], fetches = [];
  for (let i = 0; i < runs; i++) {
    await openViewer(page, link);
    paints.push(await page.evaluate(() => window.korvaloViewer.measures.firstPaintMs));
    if (i === runs - 1) {
      const marks = await page.evaluate(() => performance.getEntriesByType('mark').map((m) => `${m.name} ${m.startTime.toFixed(0)}`));
      console.log(`last load: ${marks.join(', ')} ms`);
    }
    fetches.push(await page.evaluate(async (url) => {
      const started = performance.now();
      const document = await (await fetch(url, { cache: 'no-store' })).json();
      return document.players.length > 0 ? performance.now() - started : NaN;
    }, link + '.json'));
  }

  // Playback at 4x for two seconds, then the same number of frames drawn from scratch.
  const drawn = await page.evaluate(async () => {
    const { viewer, measures } = window.korvaloViewer;
    viewer.show(1);
    measures.drawMs.length = 0;
    viewer.speed = 4;
    viewer.play();
    await new Promise((resolve) => setTimeout(resolve, 2000));
    viewer.pause();
    const cached = [...measures.drawMs];
    const uncached = [];
    for (let k = 1; k <= cached.length; k++) {
      viewer.show(k);
      viewer.background = null;  // the rink, end marks, pylons and paths drawn again
      const started = performance.now();
      viewer.draw();
      uncached.push(performance.now() - started);
    }
    return { cached, uncached };
  });

  const paint = median(paints), fetched = median(fetches);
  const draw = median(drawn.cached), full = median(drawn.uncached);
  console.log(`play: ${FRAMES} frames, ${JSON.stringify(longPlay()).length} bytes; ${runs} loads; ${drawn.cached.length} frames drawn`);
  console.log(`first paint        ${paint.toFixed(1)} ms   peer fetch+parse ${fetched.toFixed(1)} ms   ratio ${(paint / fetched).toFixed(2)}`);
  console.log(`frame draw median  ${draw.toFixed(3)} ms  p95 ${percentile(drawn.cached, 0.95).toFixed(3)} ms   ` +
    `peer redrawn ${full.toFixed(3)} ms   ratio ${(draw / full).toFixed(3)}`);
} finally {
  await browser.close();
  await server.stop();
}
