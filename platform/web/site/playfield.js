// The game's window on the page: the playfield's canvas at its zoom, on whole device pixels,
// the frames the program puts on it, the two panes below it, and full screen.
import { Kind, queue } from './program.js';
import { say } from './notices.js';
import { N_ } from './language.js';

const texts = {
  noFullScreen: N_('This browser does not allow full screen.'),
};

const kPlayfield = 320;
const kPaneHeight = 18;  // as dravik.css draws a pane
const stage = {
  canvas: null,
  context: null,
  chosen: 0,  // 0: the largest that fits
  zoom: 1,
};
let zoomShown = () => {};

export function setUpPlayfield(onZoomShown) {
  zoomShown = onZoomShown;
  stage.canvas = document.getElementById('field');
  stage.context = stage.canvas.getContext('2d', { alpha: false });
  stage.canvas.addEventListener('contextrestored', presentAgain);
  applyZoom();
  window.addEventListener('resize', applyZoom);
  new ResizeObserver(alignToDevicePixels).observe(document.body);
  document.addEventListener('fullscreenchange', applyZoom);
  followDevicePixelRatio();
  inTheHand.addEventListener?.('change', applyZoom);
  controlsBeside.addEventListener?.('change', applyZoom);
  document.getElementById('fullscreen').addEventListener('click', toggleFullScreen);
  return stage;
}

// A window moved to another screen changes the ratio, as a browser zoom does; the query
// matches one ratio only, so each change asks anew for the ratio it brought.
function followDevicePixelRatio() {
  const now = matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
  now.addEventListener?.('change', () => {
    applyZoom();
    followDevicePixelRatio();
  }, { once: true });
}

export function inFullScreen() {
  return document.fullscreenElement != null;
}

// On a touch screen the playfield takes the whole width in the hand (the menu bar above it,
// the panes and the touch controls below), or the whole height with the rest beside it in
// landscape and on a tablet; the safe areas are the page's padding. These match dravik.css.
const inTheHand = matchMedia('(pointer: coarse)');
const controlsBeside = matchMedia('(pointer: coarse) and (orientation: landscape), '
                                  + '(pointer: coarse) and (min-width: 600px)');
const kBelowInTheHand = 44 + 60 + 170;  // the menu bar, the panes, the touch controls
const kBesideInTheHand = 220;  // the column of the menu bar, the panes and the controls

// In full screen the menu bar and the panes take their own height from the screen, and the
// playfield has what is left; in the page the room is a guess at the window's frame. In the
// hand the touch controls have their room too, in full screen as on the page.
function roomForField() {
  if (inFullScreen() && !inTheHand.matches) {
    const screenBox = document.fullscreenElement;
    const height = (id) => document.getElementById(id).getBoundingClientRect().height;
    return Math.min(screenBox.clientWidth,
                    screenBox.clientHeight - height('menubar') - height('panel'));
  }
  if (!inTheHand.matches) return Math.min(window.innerWidth - 16, window.innerHeight - 150);
  const page = getComputedStyle(document.querySelector('main'));
  const width = document.documentElement.clientWidth - parseFloat(page.paddingLeft)
                - parseFloat(page.paddingRight);
  const height = window.innerHeight - parseFloat(page.paddingTop)
                 - parseFloat(page.paddingBottom);
  return controlsBeside.matches ? Math.min(height, width - kBesideInTheHand)
                                : Math.min(width, height - kBelowInTheHand);
}

export function largestZoom() {
  const ratio = window.devicePixelRatio || 1;
  return Math.max(1, Math.floor((roomForField() * ratio) / kPlayfield));
}

export function currentZoom() {
  return stage.zoom;
}

// The zoom counts device pixels, so each block of the playfield is an exact square of them:
// the canvas holds the 320 x 320 picture and is shown zoom device pixels to each of its
// pixels, without smoothing (image-rendering: pixelated), on whole device pixels.
// Full screen shows the largest zoom, whatever was chosen, which comes back after it.
function applyZoom() {
  const largest = largestZoom();
  const zoom = stage.chosen > 0 && !inFullScreen() ? Math.min(stage.chosen, largest) : largest;
  stage.zoom = zoom;
  const ratio = window.devicePixelRatio || 1;
  const side = kPlayfield * zoom;
  stage.canvas.style.width = `${side / ratio}px`;
  stage.canvas.style.height = `${side / ratio}px`;
  document.documentElement.style.setProperty('--field', `${side / ratio}px`);
  alignToDevicePixels();
  if (score.pane) restyleScore();
  zoomShown();
}

// Centred in the page, the canvas may start between two device pixels, where the browser
// would draw its first and last blocks narrower; it moves by the fraction onto whole ones.
function alignToDevicePixels() {
  const ratio = window.devicePixelRatio || 1;
  stage.canvas.style.left = '0px';
  stage.canvas.style.top = '0px';
  const box = stage.canvas.getBoundingClientRect();
  // To a whole CSS pixel that is also a whole device pixel (every second one at 1.5), so
  // that the browser's own layout units hold the position exactly.
  const nudge = (at) => {
    for (let whole = Math.ceil(at); whole < Math.ceil(at) + 16; ++whole) {
      if (Math.abs(whole * ratio - Math.round(whole * ratio)) < 1e-6) return whole - at;
    }
    return 0;
  };
  stage.canvas.style.left = `${nudge(box.left + window.scrollX)}px`;
  stage.canvas.style.top = `${nudge(box.top + window.scrollY)}px`;
}

// The picture is the program's own memory, seen in place; the canvas copies the rectangle
// that changed, and keeps the rest from the frames before; a frame that changed nothing puts
// nothing. The view is made again only when
// the program's memory has grown (a new buffer) or the picture has moved.
let firstFrameAt = null;
let frame = null;
export function present(rgba, width, height, x, y, changedWidth, changedHeight) {
  if (firstFrameAt === null) firstFrameAt = performance.now();
  if (!frame || frame.data.buffer !== rgba.buffer || frame.offset !== rgba.byteOffset
      || frame.image.width !== width || frame.image.height !== height) {
    const view = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, width * height * 4);
    frame = { data: view, offset: rgba.byteOffset, image: new ImageData(view, width, height) };
  }
  if (changedWidth > 0 && changedHeight > 0) {
    stage.context.putImageData(frame.image, 0, 0, x, y, changedWidth, changedHeight);
  }
}

// When the first frame was put, for the page's benchmark.
export function firstFrameTime() {
  return firstFrameAt;
}

export function lastFrame() {
  return frame && frame.data;
}

// A canvas whose drawing the browser dropped (memory pressure) gets the whole last frame.
function presentAgain() {
  if (frame && frame.data.length) stage.context.putImageData(frame.image, 0, 0);
}

export function showZoom(zoom) {
  stage.chosen = zoom;
  applyZoom();
}

export function chooseZoom(zoom) {
  queue(Kind.zoom, Math.max(1, Math.min(zoom, largestZoom())));
}

export function toggleFullScreen() {
  const game = document.getElementById('game');
  if (document.fullscreenElement) {
    document.exitFullscreen();
  } else if (game.requestFullscreen) {
    game.requestFullscreen().catch(() => say(texts.noFullScreen));
  }
}

export function playfieldBox() {
  return stage.canvas.getBoundingClientRect();
}

export function focusPlayfield() {
  stage.canvas.focus();
}

// The panes' texts are changed in place, and a text that is already shown is left alone.
const paneTexts = new Map();
export function setPaneText(pane, value) {
  if (pane === 1) {
    showScore(value);
    return;
  }
  let shown = paneTexts.get(pane);
  if (!shown) {
    const holder = document.createElement('span');
    holder.className = 'pane-text';
    shown = document.createTextNode('');
    holder.append(shown);
    document.getElementById('status').replaceChildren(holder);
    paneTexts.set(pane, shown);
  }
  if (shown.data !== value) shown.data = value;
}

// The score changes with nearly every tick. As text of the page it would have the page laid
// out, painted and composited again twenty times a second, which costs a phone more than the
// playfield does: it is drawn on a small canvas of its own instead, named for a screen reader
// by the same text, which stays (not shown) in the pane for whatever reads the page.
const score = { pane: null, canvas: null, context: null, words: null, width: 0, styled: false };

function showScore(value) {
  if (!score.pane) setUpScorePane();
  if (score.words.data === value && score.width) return;
  score.words.data = value;
  drawScore();
}

function setUpScorePane() {
  score.pane = document.getElementById('score');
  score.canvas = document.createElement('canvas');
  score.canvas.className = 'pane-picture';
  score.canvas.setAttribute('role', 'img');
  const hidden = document.createElement('span');
  hidden.hidden = true;
  hidden.id = 'score-words';
  score.words = document.createTextNode('');
  hidden.append(score.words);
  // Named by the hidden text, which follows the score: no attribute changes with every tick.
  score.canvas.setAttribute('aria-labelledby', hidden.id);
  score.pane.replaceChildren(score.canvas, hidden);
  score.context = score.canvas.getContext('2d');
  new ResizeObserver(restyleScore).observe(score.pane);
}

// The pane's size, font or colour may have changed (a zoom, another screen, a narrower
// window): they are read again, once, and the score drawn with them.
function restyleScore() {
  score.styled = false;
  drawScore();
}

// At the pane's width, in whole device pixels, in the pane's own font and colour. Those are
// read from the page only when they may have changed, so that a new score, every tick, has
// the browser neither compute style nor lay the page out.
function drawScore() {
  if (!score.styled && !styleScore()) return;
  const context = score.context;
  context.clearRect(0, 0, score.width, kPaneHeight);
  context.fillText(score.words.data, score.width / 2, kPaneHeight / 2 + 0.5);
}

function styleScore() {
  const ratio = window.devicePixelRatio || 1;
  const width = score.pane.clientWidth;
  if (!width) return false;
  score.width = width;
  // Setting the size clears the canvas and its drawing state, which are set again below.
  score.canvas.width = Math.round(width * ratio);
  score.canvas.height = Math.round(kPaneHeight * ratio);
  score.canvas.style.width = `${width}px`;
  score.canvas.style.height = `${kPaneHeight}px`;
  const style = getComputedStyle(score.pane);
  const context = score.context;
  context.setTransform(ratio, 0, 0, ratio, 0, 0);
  context.font = style.font;
  context.fillStyle = style.color;
  context.textAlign = 'center';
  context.textBaseline = 'middle';
  score.styled = true;
  return true;
}
