// The app (build-web/app, served by korvalo-server at /app/) in Debian's Chromium, driven as a
// coach's tablet drives it: touches through Chromium's touch emulation (one finger or
// several), keys, and what the page shows. Touches are at the app's content coordinates:
// 1024 units wide in a 4:3 page, 1385 in a phone's 844 x 390 (its content is 640 high).
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { chromiumPath } from './support.js';

// The app's folder: KORVALO_WEB_APP, else build-web/app beside build/.
export const appDir = process.env.KORVALO_WEB_APP ?? join(dirname(fileURLToPath(import.meta.url)), '../../build-web/app');

// Chromium's software WebGL (SwiftShader), as on a machine without a GPU.
export function launchAppBrowser() {
  return chromium.launch({
    executablePath: chromiumPath,
    args: ['--enable-unsafe-swiftshader', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--no-first-run', '--font-render-hinting=none'],
  });
}

export class AppPage {
  constructor(page, cdp, contentWidth) {
    this.page = page;
    this.cdp = cdp;
    this.contentWidth = contentWidth;
  }

  static async open(context, url, contentWidth = 1024) {
    const page = await context.newPage();
    const app = new AppPage(page, await context.newCDPSession(page), contentWidth);
    await page.goto(url);
    await app.waitForApp();
    return app;
  }

  // Until the app runs: its files unpacked, the kept ones read back, main() called.
  async waitForApp() {
    await this.page.waitForFunction(() => window.Module && Module.calledRun, null, { timeout: 30000 });
  }

  // The touch points of fingers at content points, in the page's CSS pixels.
  async points(fingers) {
    const scale = (await this.page.evaluate(() => window.innerWidth)) / this.contentWidth;
    return fingers.map(([x, y], id) => ({ x: x * scale, y: y * scale, id, radiusX: 4, radiusY: 4, force: 1 }));
  }

  async touch(type, fingers) {
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : await this.points(fingers) });
  }

  async tap(x, y, holdMs = 60) {
    await this.touch('touchStart', [[x, y]]);
    await this.page.waitForTimeout(holdMs);
    await this.touch('touchEnd', []);
    await this.page.waitForTimeout(100);
  }

  // One finger from (x0, y0) to (x1, y1) in `steps` moves, a display frame apart.
  async drag(x0, y0, x1, y1, steps = 30) {
    await this.touch('touchStart', [[x0, y0]]);
    for (let i = 1; i <= steps; ++i) {
      await this.page.waitForTimeout(17);
      await this.touch('touchMove', [[x0 + ((x1 - x0) * i) / steps, y0 + ((y1 - y0) * i) / steps]]);
    }
    await this.page.waitForTimeout(17);
    await this.touch('touchEnd', []);
    await this.page.waitForTimeout(100);
  }

  // A tap of several fingers at once (two undo, three redo).
  async fingersTap(points) {
    await this.touch('touchStart', points);
    await this.page.waitForTimeout(80);
    await this.touch('touchEnd', []);
    await this.page.waitForTimeout(150);
  }

  // Slot n (1..16) of the command bar along the bottom.
  async bar(n) {
    await this.tap((n - 0.5) * 64, 768 - 35);
  }

  async waitForTitle(pattern, timeout = 15000) {
    await this.page.waitForFunction((source) => new RegExp(source).test(document.title), pattern.source, { timeout });
  }

  title() {
    return this.page.title();
  }

  // A file of the app's browser file system, as text; null when there is none.
  readFile(path) {
    return this.page.evaluate((p) => {
      try { return FS.readFile(p, { encoding: 'utf8' }); } catch (e) { return null; }
    }, path);
  }

  // Until the app's browser file system holds a file at `path`.
  async waitForFile(path, timeout = 20000) {
    await this.page.waitForFunction((p) => {
      try { FS.stat(p); return true; } catch (e) { return false; }
    }, path, { timeout });
  }

  listFiles(dir) {
    return this.page.evaluate((d) => FS.readdir(d).filter((n) => n !== '.' && n !== '..'), dir);
  }

  // Until the files written so far are in IndexedDB.
  async kept() {
    await this.page.waitForFunction(() => Module.korvaloSyncPending && !Module.korvaloSyncPending());
  }

  shot(path) {
    return this.page.screenshot({ path });
  }
}

// The app's documents folder in the browser: SDL's preference path.
export const documents = '/libsdl/Korvalo/Korvalo';
