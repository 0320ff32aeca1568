// The touch controls: a pad that steers the ship with one thumb, and buttons for New, Pause,
// Stop and the speed, which do what their menu items do. They appear with the first touch and
// step aside when a key or a gamepad is used, until the next touch.
//
// The pad is a stick under the thumb rather than a place to steer towards on the playfield: a
// thumb on the field would hide the rocks it must dodge, and the ship moves one step a tick in
// one of eight directions, which the eight sectors around the pad's centre give exactly. The
// thumb slides from one direction to the next without lifting, and may slide off the pad: the
// direction is still read from its centre. Each sector holds the arrows a keyboard would, so a
// game steered by touch is recorded and replays as any other.
import { Kind, queue } from './program.js';
import { menuItemCaption, menuItemState, runMenuItem, watchMenuItem } from './menubar.js';

const kArrowKeys = { left: 0x25, up: 0x26, right: 0x27, down: 0x28 };
const kIdNew = 100;
const kIdPause = 106;
const kIdStop = 107;
const kSpeedIds = [103, 104, 105];  // Slow, Medium, Fast
// Within this share of the pad's radius the thumb rests and holds no arrow.
const kRestingShare = 0.22;
// A contact wider than this (CSS pixels) is a palm or the side of a hand, never a thumb.
const kPalmWidth = 64;
// The eight sectors from the right, counterclockwise.
const kSectors = [['right'], ['right', 'up'], ['up'], ['left', 'up'], ['left'], ['left', 'down'],
                  ['down'], ['right', 'down']];

const pad = { element: null, fingers: [], held: new Set() };
let shown = false;

export function setUpTouch() {
  pad.element = document.getElementById('pad');
  pad.element.addEventListener('pointerdown', fingerDown);
  pad.element.addEventListener('pointermove', fingerMoved);
  for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) {
    pad.element.addEventListener(type, fingerUp);
  }
  document.addEventListener('pointerdown', (event) => {
    if (event.pointerType === 'touch' || event.pointerType === 'pen') showTouchControls();
  }, true);
  // No long-press menu over the game while it is played by touch.
  document.getElementById('game').addEventListener('contextmenu', (event) => {
    if (shown) event.preventDefault();
  });
}

export function touchControlsShown() {
  return shown;
}

export function showTouchControls() {
  if (shown) return;
  shown = true;
  document.documentElement.dataset.controls = 'touch';
  document.getElementById('touch').hidden = false;
}

// A key or a gamepad: the touch controls step aside, and let go of what they held.
export function hideTouchControls() {
  if (!shown) return;
  shown = false;
  pad.fingers = [];
  holdArrows([]);
  delete document.documentElement.dataset.controls;
  document.getElementById('touch').hidden = true;
}

// The buttons take their texts from the menu items they stand for, and follow their state.
export function buildTouchButtons() {
  const holder = document.getElementById('touch-buttons');
  holder.replaceChildren();
  for (const id of [kIdNew, kIdPause, kIdStop]) {
    const button = touchButton(menuItemCaption(id), () => runMenuItem(id));
    watchMenuItem(id, () => { button.disabled = !menuItemState(id).enabled; });
    holder.append(button);
  }
  const speed = touchButton('', () => runMenuItem(nextSpeed()));
  speed.id = 'touch-speed';
  const showSpeed = () => {
    const current = kSpeedIds.find((id) => menuItemState(id).checked) ?? kSpeedIds[0];
    speed.textContent = menuItemCaption(current);
    speed.disabled = !menuItemState(nextSpeed()).enabled;
  };
  for (const id of kSpeedIds) watchMenuItem(id, showSpeed);
  holder.append(speed);
}

function touchButton(caption, action) {
  const button = document.createElement('button');
  button.type = 'button';
  button.textContent = caption;
  button.addEventListener('click', action);
  return button;
}

function nextSpeed() {
  const at = kSpeedIds.findIndex((id) => menuItemState(id).checked);
  return kSpeedIds[(at + 1) % kSpeedIds.length];
}

// ---- The pad ---------------------------------------------------------------------------
// Several fingers may be on the pad: the last one down steers, and when it lifts the one
// before takes over. A finger the system cancels (a call, a gesture) lets go like a lift.
function fingerDown(event) {
  if (event.width > kPalmWidth || event.height > kPalmWidth) return;
  event.preventDefault();
  pad.element.setPointerCapture?.(event.pointerId);
  pad.fingers = pad.fingers.filter((finger) => finger.id !== event.pointerId);
  pad.fingers.push({ id: event.pointerId, x: event.clientX, y: event.clientY });
  steer();
}

function fingerMoved(event) {
  const finger = pad.fingers.find((f) => f.id === event.pointerId);
  if (!finger) return;
  finger.x = event.clientX;
  finger.y = event.clientY;
  steer();
}

function fingerUp(event) {
  const before = pad.fingers.length;
  pad.fingers = pad.fingers.filter((finger) => finger.id !== event.pointerId);
  if (pad.fingers.length !== before) steer();
}

function steer() {
  const finger = pad.fingers[pad.fingers.length - 1];
  holdArrows(finger ? arrowsToward(finger.x, finger.y) : []);
}

// The arrows of the sector the point is in, seen from the pad's centre.
function arrowsToward(x, y) {
  const box = pad.element.getBoundingClientRect();
  const dx = x - (box.left + box.width / 2);
  const dy = y - (box.top + box.height / 2);
  if (Math.hypot(dx, dy) < kRestingShare * (box.width / 2)) return [];
  const turns = Math.atan2(-dy, dx) / (Math.PI / 4);
  return kSectors[((Math.round(turns) % 8) + 8) % 8];
}

// Presses and releases as the keyboard gives them: a release for each arrow let go and a press
// for each arrow taken.
function holdArrows(arrows) {
  const next = new Set(arrows);
  for (const arrow of pad.held) {
    if (!next.has(arrow)) queue(Kind.key, kArrowKeys[arrow], 0);
  }
  for (const arrow of next) {
    if (!pad.held.has(arrow)) queue(Kind.key, kArrowKeys[arrow], 1);
  }
  pad.held = next;
  pad.element.dataset.held = [...next].join(' ');
}

// A new game or a resume lets go of every arrow, and a held key takes hold again as it
// repeats: the program tells of both in its status pane, and the arrows the thumb still holds
// are pressed again then (a press of a held arrow, or outside play, changes nothing).
export function pressHeldAgain() {
  for (const arrow of pad.held) queue(Kind.key, kArrowKeys[arrow], 1);
}

// The page lost the focus or was hidden: no finger is known to be down any more.
export function releasePad() {
  pad.fingers = [];
  holdArrows([]);
}
