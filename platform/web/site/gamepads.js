// Gamepads in the standard mapping: the d-pad or the left stick steers, Start pauses, Back
// starts a new game, A answers Yes or OK and B No or Cancel. Pads come and go at any time.
import { Kind, programClosed, queue } from './program.js';
import { topModal } from './dialogs.js';
import { menuActive } from './menubar.js';

const kPollMilliseconds = 50;
const steering = [['left', 0x25], ['up', 0x26], ['right', 0x27], ['down', 0x28]];
const pads = { held: nothingHeld(), poll: null, used: () => {} };

function nothingHeld() {
  return { left: false, right: false, up: false, down: false, start: false,
           back: false, accept: false, cancel: false };
}

// Read only while a pad is connected: without one the page does no work for pads at all.
// whenUsed is told of each press, button or direction.
export function listenToPads(whenUsed) {
  pads.used = whenUsed;
  window.addEventListener('gamepadconnected', startPolling);
  window.addEventListener('gamepaddisconnected', () => {
    if (!connectedPads().length) stopPolling();
  });
}

function connectedPads() {
  return Array.from(navigator.getGamepads ? navigator.getGamepads() : [])
    .filter((pad) => pad && pad.connected);
}

function startPolling() {
  if (pads.poll === null) pads.poll = setInterval(pollPads, kPollMilliseconds);
}

// The last pad went: what it held is let go, and the reading stops.
function stopPolling() {
  pollPads();
  clearInterval(pads.poll);
  pads.poll = null;
}

function readPads() {
  const now = nothingHeld();
  for (const pad of connectedPads()) {
    const pressed = (i) => pad.buttons[i] && pad.buttons[i].pressed;
    const axis = (i) => pad.axes[i] ?? 0;
    now.left ||= pressed(14) || axis(0) < -0.5;
    now.right ||= pressed(15) || axis(0) > 0.5;
    now.up ||= pressed(12) || axis(1) < -0.5;
    now.down ||= pressed(13) || axis(1) > 0.5;
    now.start ||= pressed(9);
    now.back ||= pressed(8);
    now.accept ||= pressed(0);
    now.cancel ||= pressed(1);
  }
  return now;
}

function pollPads() {
  const now = readPads();
  const before = pads.held;
  pads.held = now;
  const down = (name) => now[name] && !before[name];
  if (Object.keys(now).some(down)) pads.used();
  if (programClosed() || document.hidden || !document.hasFocus()) return;
  const top = topModal();
  if (top) {
    if (down('accept')) top.onEnter();
    else if (down('cancel')) top.onEscape();
    return;
  }
  if (menuActive()) return;
  for (const [name, virtualKey] of steering) {
    if (now[name]) queue(Kind.key, virtualKey, 1);
    else if (before[name]) queue(Kind.key, virtualKey, 0);
  }
  if (down('start')) queue(Kind.char, 0x70);
  if (down('back')) queue(Kind.char, 0x6e);
}
