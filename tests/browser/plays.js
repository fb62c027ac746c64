// Plays for the browser tests, made the way a coach makes them: recorded in the app (the
// scripted driver), saved, and shared with the app's own upload.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { runSim } from './support.js';

// Red player 1 takes a ball and skates up, passes to red player 4, who skates right; blue
// player 3 and red player 2 skate too: 154 frames with a flight, carried balls and paths.
export const RECORDING = `wait 2100
tap 467 260
wait 100
tap 512 25
wait 150
drag 467 260 640 210 30
wait 100
tap 467 383
wait 1500
drag 467 383 700 330 30
wait 100
drag 654 461 560 380 20
wait 100
drag 374 309 520 470 25
wait 100
`;

// Script lines that fill in the Save window for the play on the rink (its name, the team PIN
// unless null, the playbook) and save it; the upload offer is left for the caller to answer.
function saveLines(name, pin, playbook) {
  const pinLines = pin === null ? '' : `gui focus teamCode
gui key CLEAR
gui keys "${pin}"
gui key OK
`;
  return `bar 3
wait 600
gui focus PlayName
gui key CLEAR
gui keys "${name}"
gui key OK
${pinLines}gui select LST_PLAYBOOK ${playbook}
gui click BUT_SAVE
wait 600
`;
}

// Saves as name, with the team PIN, into playbook, and answers the upload offer with Yes
// (then waits for the upload to end).
export function saveAndShare(name, pin, playbook) {
  return saveLines(name, pin, playbook) + 'gui button WIN_RESPONSE 1\nnet\nwait 300\n';
}

// Saves as name into playbook and declines the upload offer.
export function saveUnshared(name, playbook) {
  return saveLines(name, null, playbook) + 'gui button WIN_RESPONSE 2\nwait 300\n';
}

// Records the play in a fresh app on docs and shares it; the saved play file's name and
// document, and the driver's last dump.
export async function recordAndShare(serverUrl, docs, { name = 'Breakout Left', pin = '0000', playbook = 5 } = {}) {
  const dumps = await runSim(docs, RECORDING + saveAndShare(name, pin, playbook) + 'dump\n', ['--server', serverUrl]);
  const fileName = playFileName(name, pin, playbook);
  return { fileName, document: JSON.parse(readFileSync(join(docs, fileName), 'utf8')), dump: dumps.at(-1) };
}

// The play file name for a name, PIN and playbook.
export function playFileName(name, pin, playbook) {
  return name.padEnd(60, ' ') + pin + '_' + playbook + '.json';
}

// Uploads a document as the app does (the wire format), with the play's edit token when it
// was shared before, answering the response.
export async function upload(serverUrl, fileName, document, editToken) {
  const bytes = Buffer.from(JSON.stringify(document)).toString('base64');
  const headers = editToken ? { 'Edit-Token': editToken } : {};
  return fetch(serverUrl + 'hkupload.php', { method: 'POST', headers, body: `image_file=${bytes}&image_filename=${fileName}` });
}

// Twelve players skating loops around the rink for `frames` frames, red player 1 carrying
// ball 1, two pylons.
export function loopingPlay(frames, name = 'Long Loop') {
  const players = [];
  for (let f = 0; f < frames; f++) {
    const frame = new Array(210).fill(0);
    for (let k = 1; k <= 22; k++) {
      const placed = (k >= 1 && k <= 6) || (k >= 12 && k <= 17);
      const t = (f / frames) * 2 * Math.PI * 3 + k;
      frame.splice(5 * (k - 1), 5, 0, placed ? 512 + 380 * Math.sin(t) : 0, placed ? 384 + 200 * Math.sin(1.7 * t) : 0,
        k === 1 ? 1 : 0, placed);
    }
    for (let b = 1; b <= 10; b++) frame.splice(110 + 5 * (b - 1), 5, 0, 0, 0, false, 0);
    for (let j = 1; j <= 10; j++) frame.splice(160 + 5 * (j - 1), 5, 100 + 75 * j, 256, j <= 2, 0, 0);
    players.push(...frame);
  }
  return { name, description: 'Twelve players skating loops', lines: [], players };
}
