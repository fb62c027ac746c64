// The viewer of one shared play: the rink on a canvas, drawn as the app plays it back, with
// play/pause, rewind, steps, a scrubber and a speed choice, by touch, mouse or keyboard.
import {
  BALL_FRAME, PYLON_FRAME, SPRITE_SIZE, applyFrame, framesOf, rinkAt, sheetCell,
} from './frames.js';
import { drawNotation, notationOf } from './notation.js';

// The app's content area on a 4:3 tablet is 1024 x 768 units, the rink 1024 x 493 at its
// centre (the app puts its top on row 138). The canvas shows the rink with room for half a
// player around it.
const RINK = { x: 0, y: 138, width: 1024, height: 493 };
const VIEW = { x: 0, y: 112, width: 1024, height: 544 };
const SURROUND = 'rgb(28, 36, 48)';
const FRAMES_PER_SECOND = 60;  // the app's playback: one frame per display frame
const DRAW_SAMPLES = 600;

const $ = (id) => document.getElementById(id);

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

class Viewer {
  constructor(canvas, document, images) {
    this.canvas = canvas;
    this.document = document;
    this.images = images;
    this.frames = framesOf(document);
    this.notation = notationOf(this.frames);
    this.frame = 1;
    this.rink = rinkAt(document, this.frames, 1);
    this.speed = 1;
    this.playing = false;
    this.lastTime = null;
    this.pending = 0;  // frames owed to the clock, in fractions
    this.background = null;
  }

  get count() { return this.frames.length; }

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
    if (this.frame >= this.count) this.show(1);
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
      const target = Math.min(this.count, this.frame + steps);
      // Each frame on the way is applied, so flying balls turn as in the app.
      while (this.frame < target - 1) {
        this.frame++;
        applyFrame(this.rink, this.frames[this.frame - 1], this.frame);
      }
      this.show(target);
    }
    if (this.frame >= this.count) return this.pause();
    requestAnimationFrame((t) => this.tick(t));
  }

  // The canvas takes its element's width at the screen's pixel density.
  resize() {
    const scale = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(this.canvas.clientWidth * scale));
    const height = Math.round((width * VIEW.height) / VIEW.width);
    if (this.canvas.width !== width || this.canvas.height !== height) {
      this.canvas.width = width;
      this.canvas.height = height;
      this.background = null;
    }
    this.draw();
  }

  // Units of the content area to canvas pixels.
  applyView(context) {
    const s = this.canvas.width / VIEW.width;
    context.setTransform(s, 0, 0, s, -VIEW.x * s, -VIEW.y * s);
  }

  // What stays the same during playback, drawn once: the rink, the pylons and the play's
  // lines.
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
    drawNotation(c, this.notation);
    this.background = layer;
  }

  sprite(c, sheetFrame, x, y, rotation) {
    const cell = sheetCell(sheetFrame);
    const k = this.images.sheetScale;
    const half = SPRITE_SIZE / 2;
    if (rotation) {
      c.save();
      c.translate(x, y);
      c.rotate((rotation * Math.PI) / 180);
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

// ---- The controls

function bindControls(viewer) {
  const play = $('play'), scrubber = $('scrubber'), readout = $('frame'), speed = $('speed');
  scrubber.max = String(viewer.count);
  const update = () => {
    play.setAttribute('aria-label', viewer.playing ? 'Pause' : 'Play');
    play.title = viewer.playing ? 'Pause (space)' : 'Play (space)';
    scrubber.value = String(viewer.frame);
    readout.textContent = `${viewer.frame} / ${viewer.count}`;
    document.body.dataset.frame = String(viewer.frame);
    document.body.dataset.playing = String(viewer.playing);
  };
  viewer.onChange = update;
  const stepTo = (k) => { viewer.pause(); viewer.show(k); };
  play.addEventListener('click', () => viewer.toggle());
  $('rewind').addEventListener('click', () => stepTo(1));
  $('back').addEventListener('click', () => stepTo(viewer.frame - 1));
  $('forward').addEventListener('click', () => stepTo(viewer.frame + 1));
  scrubber.addEventListener('input', () => stepTo(Number(scrubber.value)));
  speed.addEventListener('change', () => { viewer.speed = Number(speed.value) || 1; });
  document.addEventListener('keydown', (event) => {
    if (event.target instanceof HTMLSelectElement || event.altKey || event.ctrlKey || event.metaKey) return;
    const keys = {
      ' ': () => viewer.toggle(),
      ArrowLeft: () => stepTo(viewer.frame - 1),
      ArrowRight: () => stepTo(viewer.frame + 1),
      Home: () => stepTo(1),
      End: () => stepTo(viewer.count),
    };
    const action = keys[event.key];
    if (!action) return;
    event.preventDefault();  // no page scroll, and a focused button is not pressed twice
    action();
  });
  update();
}

async function start() {
  const canvas = $('rink'), status = $('status');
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
      loadImage('/assets/f1.png'),
      loadImage(highDensity ? '/assets/player_tiles@2x.png' : '/assets/player_tiles.png'),
    ]);
    performance.mark('images-loaded');
    const viewer = new Viewer(canvas, document_, { rink, sheet, sheetScale: highDensity ? 2 : 1 });
    performance.mark('paths-ready');
    if (viewer.count === 0) throw new Error('this play has no frames');
    bindControls(viewer);
    new ResizeObserver(() => viewer.resize()).observe(canvas);
    viewer.resize();
    status.hidden = true;
    document.body.dataset.ready = 'true';
    window.korvaloViewer = { viewer, measures };
  } catch (error) {
    status.textContent = `Sorry, ${error.message}.`;
    document.body.dataset.ready = 'failed';
  }
}

start();
