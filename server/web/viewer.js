// The viewer of one shared play: the rink on a canvas, drawn as the app plays it back, with
// play/pause, steps, a scrubber, speed, loop and A-B repeat, path lines whole or growing,
// full screen, links to a frame and downloads, by touch, mouse or keyboard.
import {
  BALL_FRAME, PYLON_FRAME, SPRITE_SIZE, allPaths, applyFrame, framesOf, rinkAt, sheetCell,
} from './frames.js';
import { DOT_RADIUS, drawNotation, inkOf, notationOf } from './notation.js';

// The app's content area on a 4:3 tablet is 1024 x 768 units, the rink 1024 x 493 at its
// centre (the app puts its top on row 138). The canvas shows the rink with room for half a
// player around it; on a screen taller than wide it shows it turned a quarter, its right end
// up, the players still upright.
const RINK = { x: 0, y: 138, width: 1024, height: 493 };
const VIEW = { x: 0, y: 112, width: 1024, height: 544 };
const SURROUND = 'rgb(28, 36, 48)';
const LINE_WIDTH = 4;  // the growing lines, as wide as the notation's skating lines
const FRAMES_PER_SECOND = 60;  // the app's playback: one frame per display frame
const DRAW_SAMPLES = 600;
const DOUBLE_TAP_MS = 350;
// Path lines: the whole play's, those of the frames shown so far, or none.
const LINE_MODES = ['all', 'trails', 'off'];
const LINE_TITLES = { all: 'Path lines: all', trails: 'Path lines: growing', off: 'Path lines: off' };

const $ = (id) => document.getElementById(id);
const base = document.body.dataset.base || '/';

// Loaded and decoded, so the first drawing does not wait for the decoding.
async function loadImage(src) {
  const image = new Image();
  image.src = src;
  try {
    await image.decode();
  } catch {
    throw new Error(`cannot load ${src}`);
  }
  return image;
}

// What the page measures of itself, read by the benchmarks.
const measures = { firstPaintMs: null, drawMs: [] };

// Seconds of play at frame k, as "1.5 s".
const secondsText = (k) => `${((k - 1) / FRAMES_PER_SECOND).toFixed(1)} s`;

// The growing path lines of the players (1 to 22, in their team's ink) from frame `from` (left
// out) to `upTo`: the start dots and the lines through each recorded position, and the end
// marks once the play's end is reached (upTo Infinity). The whole play's lines are the
// notation's (drawNotation).
function drawPaths(c, paths, { from = 0, upTo = Infinity } = {}) {
  c.lineWidth = LINE_WIDTH;
  c.lineCap = 'round';
  c.lineJoin = 'round';
  for (const [i, path] of paths.entries()) {
    const ink = `rgb(${inkOf(i + 1).map((v) => Math.round(v * 255)).join(', ')})`;
    c.strokeStyle = ink;
    c.fillStyle = ink;
    for (const [a, b] of upTo === Infinity && from !== Infinity ? path.arms : []) {
      c.beginPath();
      c.moveTo(a.x, a.y);
      c.lineTo(b.x, b.y);
      c.stroke();
    }
    if (path.dot && path.dotFrame > from && path.dotFrame <= upTo) {
      c.beginPath();
      c.arc(path.dot.x, path.dot.y, DOT_RADIUS, 0, 2 * Math.PI);
      c.fill();
    }
    // Segments that continue one another are stroked as one line: thousands of them cost one
    // stroke per player, not one each.
    c.beginPath();
    let end = null;
    for (const [a, b, f] of path.segments) {
      if (f <= from) continue;
      if (f > upTo) break;
      if (!end || end.x !== a.x || end.y !== a.y) c.moveTo(a.x, a.y);
      c.lineTo(b.x, b.y);
      end = b;
    }
    c.stroke();
  }
}

class Viewer {
  constructor(canvas, document, images) {
    this.canvas = canvas;
    this.document = document;
    this.images = images;
    this.frames = framesOf(document);
    this.notation = notationOf(this.frames);
    this.paths = allPaths(this.frames);  // for the growing lines
    this.frame = 1;
    this.rink = rinkAt(document, this.frames, 1);
    this.speed = 1;
    this.playing = false;
    this.lastTime = null;
    this.pending = 0;  // frames owed to the clock, in fractions
    this.background = null;
    this.trails = null;  // the growing path lines drawn so far: { layer, upTo }
    this.turned = false;  // the rink a quarter turned, for a tall screen
    this.lines = 'all';
    this.loop = false;
    this.a = null;  // the A-B repeat's frames, when set
    this.b = null;
  }

  get count() { return this.frames.length; }
  // The frames playback runs through: A to B when both are set, else the whole play.
  get first() { return this.b !== null ? this.a : 1; }
  get last() { return this.b !== null ? this.b : this.count; }

  // The frame on the rink becomes k; forward by one applies one frame, any other move
  // replays the play from its start, as watching it from the start would show it.
  show(k) {
    k = Math.max(1, Math.min(this.count, Math.round(k)));
    if (k === this.frame + 1) applyFrame(this.rink, this.frames[k - 1], k);
    else if (k !== this.frame) this.rink = rinkAt(this.document, this.frames, k);
    this.frame = k;
    this.draw();
    this.onChange?.();
  }

  play() {
    if (this.count < 2) return;
    if (this.frame >= this.last || this.frame < this.first) this.show(this.first);
    this.playing = true;
    this.lastTime = null;
    this.pending = 0;
    requestAnimationFrame((t) => this.tick(t));
    this.onChange?.();
  }

  pause() {
    this.playing = false;
    this.onChange?.();
  }

  toggle() { if (this.playing) this.pause(); else this.play(); }

  tick(time) {
    if (!this.playing) return;
    if (this.lastTime !== null) this.pending += ((time - this.lastTime) * FRAMES_PER_SECOND * this.speed) / 1000;
    this.lastTime = time;
    const steps = Math.floor(this.pending);
    this.pending -= steps;
    if (steps > 0) {
      const target = Math.min(this.last, this.frame + steps);
      // Each frame on the way is applied, so flying balls turn as in the app.
      while (this.frame < target - 1) {
        this.frame++;
        applyFrame(this.rink, this.frames[this.frame - 1], this.frame);
      }
      this.show(target);
    }
    if (this.frame >= this.last) {
      if (!this.loop && this.b === null) return this.pause();
      this.show(this.first);
    }
    requestAnimationFrame((t) => this.tick(t));
  }

  // The A-B repeat's next state: A set here, then B here (after A), then none.
  cycleRepeat() {
    if (this.a === null) this.a = this.frame;
    else if (this.b === null && this.frame > this.a) this.b = this.frame;
    else this.a = this.b = null;
    this.onChange?.();
  }

  cycleLines() {
    this.lines = LINE_MODES[(LINE_MODES.indexOf(this.lines) + 1) % LINE_MODES.length];
    this.background = null;
    this.trails = null;
    this.draw();
    this.onChange?.();
  }

  // The canvas as large as its stage allows, at the screen's pixel density.
  fit(stage) {
    const scale = window.devicePixelRatio || 1;
    const width = stage.clientWidth, height = stage.clientHeight;
    this.turned = height > width * 1.1;
    const long = this.turned ? Math.min(height, (width * VIEW.width) / VIEW.height) : Math.min(width, (height * VIEW.width) / VIEW.height);
    const short = (long * VIEW.height) / VIEW.width;
    const [cssWidth, cssHeight] = this.turned ? [short, long] : [long, short];
    this.canvas.style.width = `${Math.floor(cssWidth)}px`;
    this.canvas.style.height = `${Math.floor(cssHeight)}px`;
    const pixelWidth = Math.max(1, Math.round(Math.floor(cssWidth) * scale));
    const pixelHeight = Math.max(1, Math.round(Math.floor(cssHeight) * scale));
    if (this.canvas.width !== pixelWidth || this.canvas.height !== pixelHeight) {
      this.canvas.width = pixelWidth;
      this.canvas.height = pixelHeight;
      this.background = null;
      this.trails = null;
    }
    this.draw();
  }

  // Units of the content area to canvas pixels.
  applyView(context) {
    if (this.turned) {
      const s = this.canvas.width / VIEW.height;
      context.setTransform(0, -s, s, 0, -VIEW.y * s, (VIEW.x + VIEW.width) * s);
    } else {
      const s = this.canvas.width / VIEW.width;
      context.setTransform(s, 0, 0, s, -VIEW.x * s, -VIEW.y * s);
    }
  }

  // The growing path lines: each frame adds its part to a layer of their own.
  drawTrails(c) {
    const upTo = this.frame >= this.count ? Infinity : this.frame;
    if (!this.trails || this.trails.upTo > upTo) {
      const layer = document.createElement('canvas');
      layer.width = this.canvas.width;
      layer.height = this.canvas.height;
      this.trails = { layer, upTo: 0 };
    }
    if (this.trails.upTo < upTo) {
      const t = this.trails.layer.getContext('2d');
      this.applyView(t);
      drawPaths(t, this.paths, { from: this.trails.upTo, upTo });
      this.trails.upTo = upTo;
    }
    c.save();
    c.setTransform(1, 0, 0, 1, 0, 0);
    c.drawImage(this.trails.layer, 0, 0);
    c.restore();
  }

  // What stays the same during playback, drawn once: the rink, the pylons and, when they
  // are shown whole, the path lines.
  drawBackground() {
    const layer = document.createElement('canvas');
    layer.width = this.canvas.width;
    layer.height = this.canvas.height;
    const c = layer.getContext('2d');
    c.fillStyle = SURROUND;
    c.fillRect(0, 0, layer.width, layer.height);
    this.applyView(c);
    c.imageSmoothingQuality = 'high';
    c.drawImage(this.images.rink, RINK.x, RINK.y, RINK.width, RINK.height);
    for (const pylon of this.rink.pylons) if (pylon.visible) this.sprite(c, PYLON_FRAME, pylon.x, pylon.y, 0);
    if (this.lines === 'all') drawNotation(c, this.notation);
    this.background = layer;
  }

  sprite(c, sheetFrame, x, y, rotation) {
    const cell = sheetCell(sheetFrame);
    const k = this.images.sheetScale;
    const half = SPRITE_SIZE / 2;
    const turn = (rotation * Math.PI) / 180 + (this.turned ? Math.PI / 2 : 0);
    if (turn) {
      c.save();
      c.translate(x, y);
      c.rotate(turn);
      c.drawImage(this.images.sheet, cell.x * k, cell.y * k, SPRITE_SIZE * k, SPRITE_SIZE * k, -half, -half, SPRITE_SIZE, SPRITE_SIZE);
      c.restore();
    } else {
      c.drawImage(this.images.sheet, cell.x * k, cell.y * k, SPRITE_SIZE * k, SPRITE_SIZE * k, x - half, y - half, SPRITE_SIZE, SPRITE_SIZE);
    }
  }

  draw() {
    const started = performance.now();
    if (!this.background) this.drawBackground();
    const c = this.canvas.getContext('2d');
    c.setTransform(1, 0, 0, 1, 0, 0);
    c.drawImage(this.background, 0, 0);
    this.applyView(c);
    if (this.lines === 'trails') this.drawTrails(c);
    for (const p of this.rink.players) if (p.visible) this.sprite(c, p.look, p.x, p.y, 0);
    for (const b of this.rink.balls) if (b.visible) this.sprite(c, BALL_FRAME, b.x, b.y, b.rotation);
    const ended = performance.now();
    if (measures.firstPaintMs === null) {
      measures.firstPaintMs = ended;
      performance.mark('first-paint');
    }
    if (measures.drawMs.length >= DRAW_SAMPLES) measures.drawMs.shift();
    measures.drawMs.push(ended - started);
  }
}

// ---- Full screen, sharing

const fullScreenElement = () => document.fullscreenElement ?? document.webkitFullscreenElement ?? null;

// Fails where the browser has no full screen for the element (a phone's may have it for
// videos only).
function toggleFullScreen(element) {
  if (fullScreenElement()) return (document.exitFullscreen ?? document.webkitExitFullscreen).call(document);
  const request = element.requestFullscreen ?? element.webkitRequestFullscreen;
  if (!request) throw new Error('no full screen');
  return request.call(element);
}

// This page's address opening at frame k.
const linkTo = (k) => `${location.origin}${location.pathname}?f=${k}`;

async function shareLink(k, say) {
  const url = linkTo(k);
  try {
    if (navigator.share) {
      await navigator.share({ title: document.title, url });
      return;
    }
    await navigator.clipboard.writeText(url);
    say('Link to this frame copied.');
  } catch (error) {
    if (error?.name !== 'AbortError') say(`Link to this frame: ${url}`);
  }
}

// ---- The controls

function bindControls(viewer, player) {
  const play = $('play'), scrubber = $('scrubber'), frame = $('frame'), time = $('time'), speed = $('speed');
  const loop = $('loop'), repeat = $('ab'), lines = $('lines'), full = $('fullscreen'), notice = $('notice');
  scrubber.max = String(viewer.count);
  const say = (text) => { notice.textContent = text; };
  const update = () => {
    play.setAttribute('aria-label', viewer.playing ? 'Pause' : 'Play');
    play.title = viewer.playing ? 'Pause (space or K)' : 'Play (space or K)';
    scrubber.value = String(viewer.frame);
    scrubber.setAttribute('aria-valuetext', `${viewer.frame} of ${viewer.count}`);
    frame.textContent = `${viewer.frame} / ${viewer.count}`;
    time.textContent = `${secondsText(viewer.frame)} / ${secondsText(viewer.count)}`;
    loop.setAttribute('aria-pressed', String(viewer.loop));
    const repeatTitle = viewer.a === null ? 'Repeat from A to B: set A here'
      : viewer.b === null ? `Repeat from A (${viewer.a}) to B: set B here` : `Repeating ${viewer.a} to ${viewer.b}: stop`;
    repeat.title = `${repeatTitle} (A)`;
    repeat.setAttribute('aria-label', repeatTitle);
    repeat.setAttribute('aria-pressed', String(viewer.b !== null));
    repeat.textContent = viewer.a === null ? 'A–B' : viewer.b === null ? `A ${viewer.a}–` : `${viewer.a}–${viewer.b}`;
    lines.title = `${LINE_TITLES[viewer.lines]} (P)`;
    lines.setAttribute('aria-label', LINE_TITLES[viewer.lines]);
    lines.dataset.mode = viewer.lines;
    const inFullScreen = fullScreenElement() !== null;
    full.setAttribute('aria-label', inFullScreen ? 'Leave full screen' : 'Full screen');
    full.title = inFullScreen ? 'Leave full screen (F)' : 'Full screen (F)';
    document.body.dataset.frame = String(viewer.frame);
    document.body.dataset.playing = String(viewer.playing);
  };
  viewer.onChange = update;
  const stepTo = (k) => { viewer.pause(); viewer.show(k); };
  const fullScreen = () => Promise.resolve().then(() => toggleFullScreen(player))
    .catch(() => say('Full screen is not available here.'));
  play.addEventListener('click', () => viewer.toggle());
  $('rewind').addEventListener('click', () => stepTo(viewer.first));
  $('back').addEventListener('click', () => stepTo(viewer.frame - 1));
  $('forward').addEventListener('click', () => stepTo(viewer.frame + 1));
  scrubber.addEventListener('input', () => stepTo(Number(scrubber.value)));
  speed.addEventListener('change', () => { viewer.speed = Number(speed.value) || 1; });
  loop.addEventListener('click', () => { viewer.loop = !viewer.loop; update(); });
  repeat.addEventListener('click', () => viewer.cycleRepeat());
  lines.addEventListener('click', () => viewer.cycleLines());
  $('share').addEventListener('click', () => shareLink(viewer.frame, say));
  full.addEventListener('click', fullScreen);
  for (const change of ['fullscreenchange', 'webkitfullscreenchange']) document.addEventListener(change, update);

  // A tap on the rink plays or pauses; a second tap soon after undoes the first one's and
  // goes full screen instead.
  let lastTap = -Infinity;
  viewer.canvas.addEventListener('pointerup', (event) => {
    if (event.button !== 0) return;
    viewer.toggle();
    if (event.timeStamp - lastTap < DOUBLE_TAP_MS) {
      lastTap = -Infinity;
      fullScreen();
    } else {
      lastTap = event.timeStamp;
    }
  });

  document.addEventListener('keydown', (event) => {
    if (event.target instanceof HTMLSelectElement || event.altKey || event.ctrlKey || event.metaKey) return;
    const second = FRAMES_PER_SECOND;
    const keys = {
      ' ': () => viewer.toggle(),
      k: () => viewer.toggle(),
      j: () => stepTo(viewer.frame - second),
      l: () => stepTo(viewer.frame + second),
      ',': () => stepTo(viewer.frame - 1),
      '.': () => stepTo(viewer.frame + 1),
      ArrowLeft: () => stepTo(viewer.frame - 1),
      ArrowRight: () => stepTo(viewer.frame + 1),
      Home: () => stepTo(1),
      End: () => stepTo(viewer.count),
      f: fullScreen,
      r: () => { viewer.loop = !viewer.loop; update(); },
      a: () => viewer.cycleRepeat(),
      p: () => viewer.cycleLines(),
      s: () => shareLink(viewer.frame, say),
    };
    const key = event.key.length === 1 ? event.key.toLowerCase() : event.key;
    // 0 to 9: that tenth of the play.
    const digit = /^[0-9]$/.test(key) ? Number(key) : null;
    const action = digit !== null ? () => stepTo(1 + Math.round(((viewer.count - 1) * digit) / 10)) : keys[key];
    if (!action) return;
    event.preventDefault();  // no page scroll, and a focused button is not pressed twice
    action();
  });
  update();
}

// The frame a link names with ?f=N, else the first.
function linkedFrame() {
  const f = Number(new URLSearchParams(location.search).get('f'));
  return Number.isInteger(f) && f >= 1 ? f : 1;
}

async function start() {
  const canvas = $('rink'), status = $('status'), stage = $('stage');
  if ($('description')) $('description').innerText = $('description').textContent.replaceAll('|', '\n');  // the app's line break
  try {
    const highDensity = (window.devicePixelRatio || 1) > 1;
    const [document_, rink, sheet] = await Promise.all([
      fetch(document.body.dataset.play).then(async (r) => {
        if (!r.ok) throw new Error('the play could not be loaded');
        const json = await r.json();
        performance.mark('play-loaded');
        return json;
      }),
      loadImage(`${base}assets/f1.png`),
      loadImage(highDensity ? `${base}assets/player_tiles@2x.png` : `${base}assets/player_tiles.png`),
    ]);
    performance.mark('images-loaded');
    const viewer = new Viewer(canvas, document_, { rink, sheet, sheetScale: highDensity ? 2 : 1 });
    performance.mark('paths-ready');
    if (viewer.count === 0) throw new Error('this play has no frames');
    bindControls(viewer, $('player'));
    new ResizeObserver(() => viewer.fit(stage)).observe(stage);
    viewer.fit(stage);
    viewer.show(linkedFrame());
    status.hidden = true;
    document.body.dataset.ready = 'true';
    window.korvaloViewer = { viewer, measures };
  } catch (error) {
    status.textContent = `Sorry, ${error.message}.`;
    document.body.dataset.ready = 'failed';
  }
}

start();
