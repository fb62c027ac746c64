// What the browser tests stand on: a real korvalo-server on a free loopback port with a
// fresh store, the scripted driver korvalo-sim, and Debian's Chromium driven by
// playwright-core (which brings no browser of its own).
import { spawn, execFile } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync, mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { chromium } from 'playwright-core';

export const buildDir = process.env.KORVALO_BUILD_DIR ?? join(dirname(fileURLToPath(import.meta.url)), '../../build');

export function tempDir(prefix = 'korvalo-browser-') {
  return mkdtempSync(join(tmpdir(), prefix));
}

// Starts korvalo-server; resolves once it listens.
export async function startServer() {
  const root = tempDir();
  const child = spawn(join(buildDir, 'korvalo-server'),
    ['--port', '0', '--dir', join(root, 'plays'), '--shares', join(root, 'shares'), '--assets', join(buildDir, 'assets'),
      '--allowed-host', '127.0.0.1'],
    { stdio: ['ignore', 'pipe', 'pipe'] });
  child.stderr.resume();
  const url = await new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const m = out.match(/listening on (http:\/\/\S+\/)/);
      if (m) resolve(m[1]);
    });
    child.on('exit', (code) => reject(new Error(`korvalo-server ended with ${code}`)));
  });
  return {
    url,
    root,
    async stop() {
      const ended = new Promise((resolve) => child.once('exit', resolve));
      child.kill('SIGTERM');
      await ended;
      rmSync(root, { recursive: true, force: true });
    },
  };
}

const run = promisify(execFile);

// Runs korvalo-sim on a script with a quiet start (no help window, no notice) in docs.
export async function runSim(docs, script, extraArgs = []) {
  mkdirSync(docs, { recursive: true });
  writeFileSync(join(docs, 'settings.json'), '{"showHelp": false, "showMessage": false}');
  const path = join(docs, '..', `script-${Date.now()}-${Math.random().toString(36).slice(2)}.txt`);
  writeFileSync(path, script);
  const { stdout } = await run(join(buildDir, 'korvalo-sim'), ['--docs', docs, ...extraArgs, path],
    { maxBuffer: 1 << 28 });
  return stdout.split('\n').filter(Boolean).map((line) => JSON.parse(line));
}

export const chromiumPath = process.env.KORVALO_CHROMIUM ?? '/usr/bin/chromium';

export function launchBrowser() {
  return chromium.launch({
    executablePath: chromiumPath,
    args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--font-render-hinting=none'],
  });
}

// Opens a viewer page and waits until the play is on the canvas.
export async function openViewer(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.ready);
}
