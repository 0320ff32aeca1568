// The page around the program: joins the page's parts (the playfield, the menu bar, the boxes
// and dialogs, sound, storage, links and kept games, the keyboard, gamepads and touch) to the
// program (dravik.js), which calls them through DravikPage and takes the player's input from
// the page's queue in its own loop; and emscripten's Module, which reads the settings folder
// before the program starts. dravik.js is loaded after this module (deferred).
import { bytesForProgram, closeProgram, encode, eventsQueued, programClosed, queue, Kind,
         takeEvent, text, wait, whenTickingChanges } from './program.js';
import * as playfield from './playfield.js';
import { N_, followLanguage, languageMenu, pageTexts, setLanguage, t } from './language.js';
import * as menubar from './menubar.js';
import * as dialogs from './dialogs.js';
import { audioContext, commandMusic, playWave, soundUnlocked, stopAllSound,
         unlockSound } from './sound.js';
import { beginChange, changeLocked, endChange, keptFolder, otherTabsMayRun, programWaits,
         startStorage, storageKept, storageSettled, waitingForOtherTab } from './storage.js';
import { openedFileName, refreshGames, setUpKeptGames, shareLink, takeOpenedFile, takeWatchLink,
         toBase64Url } from './links.js';
import { hideVerdict, sayShown, showVerdict } from './notices.js';
import { listenToKeys } from './keyboard.js';
import { listenToPads } from './gamepads.js';
import { showVibrationOption, vibrateAtCrash } from './vibration.js';
import { buildTouchButtons, hideTouchControls, pressHeldAgain, releasePad, setUpTouch,
         showTouchControls, touchControlsShown } from './touch.js';
import { keepSiteUpToDate } from './updates.js';

const texts = {
  // TRANSLATORS: on the page once the game was closed: whether the browser kept the results and
  // settings.
  kept: N_('Your results are kept.'),
  // TRANSLATORS: on the page once the game was closed, in place of the line above: "them" are the
  // results and settings.
  notKept: N_('This browser did not let the page keep them.'),
};

const $ = (id) => document.getElementById(id);

function showClosed() {
  programWaits();  // a start that failed lets go of the storage lock too
  closeProgram();
  stopAllSound();
  $('game').hidden = true;
  $('closed-kept').textContent = t(storageKept() ? texts.kept : texts.notKept);
  $('closed').hidden = false;
  $('again').focus();
}

// A box the program opens takes the keyboard from the menu bar.
function openDialog(layout) {
  menubar.closeMenu();
  return dialogs.openDialog(layout);
}

function openMessageBox(message, caption, icon, yesNo) {
  menubar.closeMenu();
  return dialogs.openMessageBox(message, caption, icon, yesNo);
}

// The touch buttons stand for items of the menu bar.
function buildMenuBar(json) {
  menubar.buildMenuBar(json);
  buildTouchButtons();
}

// The status pane tells of every new game and resume, which let go of the arrows.
function setPaneText(pane, value) {
  playfield.setPaneText(pane, value);
  if (pane === 0) pressHeldAgain();
}

// A hidden tab, a page without the focus, a call or the screen turned off pause the game, as
// a lost focus does; no finger is known to be on the pad any more.
function onFocusLoss() {
  releasePad();
  queue(Kind.focusLoss);
}

// A key steps the touch controls aside; the phone's own keyboard typing in a box does not.
function onAnyKey(event) {
  unlockSound();
  const typing = event.target instanceof HTMLInputElement || event.key === 'Unidentified'
                 || event.isComposing;
  if (!typing) hideTouchControls();
}

// The screen stays on while the game's ticks run, and may dim again when it pauses or ends.
const screenLock = { sentinel: null, wanted: false };
function keepScreenOn(wanted) {
  screenLock.wanted = wanted;
  if (wanted && !screenLock.sentinel && navigator.wakeLock && !document.hidden) {
    navigator.wakeLock.request('screen').then((sentinel) => {
      screenLock.sentinel = sentinel;
      sentinel.addEventListener('release', () => { screenLock.sentinel = null; });
      if (!screenLock.wanted) sentinel.release();
    }).catch(() => {});
  } else if (!wanted && screenLock.sentinel) {
    screenLock.sentinel.release();
  }
}

// Closing or reloading the tab gives the program no time to end, and these are the last
// events a browser surely sends: the program stores what it has not stored yet.
function onLeaving() {
  onFocusLoss();
  queue(Kind.leaving);
}

function onFocusGain() {
  if (!document.hidden) queue(Kind.focusGain);
}

// The page's address without a link to watch, so that a reload plays no game again.
function forgetWatchLink() {
  history.replaceState(null, '', location.pathname + location.search);
}

// The game's window has the keyboard after full screen begins or ends, and after a button
// below it has done its work, unless a box holds it.
function giveKeysToGame() {
  if (!dialogs.anyModalOpen()) playfield.focusPlayfield();
}

function setUp() {
  const stage = playfield.setUpPlayfield(() => {
    menubar.refreshZoomItems();
    dialogs.keepModalsInView();
  });
  dialogs.holdKeyboardInModals();
  document.addEventListener('fullscreenchange', giveKeysToGame);
  $('kept').addEventListener('click', (event) => {
    if (event.target.closest('button')) giveKeysToGame();
  });
  // Any key unlocks the sound, also one that a box or dialog takes.
  document.addEventListener('keydown', onAnyKey, true);
  listenToKeys();
  setUpTouch();
  document.addEventListener('pointerdown', (event) => {
    unlockSound();
    menubar.closeMenuOnPressOutside(event.target);
  });
  whenTickingChanges(keepScreenOn);
  window.visualViewport?.addEventListener('resize', dialogs.keepTopModalInView);
  window.addEventListener('blur', onFocusLoss);
  window.addEventListener('focus', onFocusGain);
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) onLeaving(); else onFocusGain();
  });
  window.addEventListener('pagehide', onLeaving);
  listenToPads(hideTouchControls);
  setUpKeptGames(() => queue(Kind.watchFile));
  followLanguage(refreshGames);
  $('again').addEventListener('click', () => {
    forgetWatchLink();
    location.reload();
  });
  keepSiteUpToDate();
  return stage;
}

// bench/web: ?bench=N times N timer handlers at the start.
let bench = null;
function benchTicks() {
  const asked = Number(new URLSearchParams(location.search).get('bench'));
  return Number.isInteger(asked) && asked > 0 ? Math.min(asked, 100000) : 0;
}
function benchResult(median, mean) {
  bench = { median, mean };
}

const stage = setUp();

window.DravikPage = {
  // For the program (page.cpp).
  benchTicks, benchResult, get bench() { return bench; },
  get firstFrameAt() { return playfield.firstFrameTime(); },
  text, encode, bytesForProgram, takeEvent, eventsQueued, pageTexts, setLanguage,
  wait: (milliseconds) => {
    programWaits();
    return wait(milliseconds);
  },
  buildMenuBar, enableMenuItem: menubar.enableMenuItem, checkMenuItem: menubar.checkMenuItem,
  setPaneText, showZoom: playfield.showZoom, present: playfield.present,
  showVibrationOption, vibrateAtCrash,
  openDialog, openMessageBox, focusDialog: dialogs.focusDialog, closeModal: dialogs.closeModal,
  setItemText: dialogs.setItemText, getItemText: dialogs.getItemText,
  setItemPicture: dialogs.setItemPicture, labelItemPicture: dialogs.labelItemPicture, enableItem: dialogs.enableItem,
  resizeItem: dialogs.resizeItem,
  sound: { unlock: unlockSound, playWave, music: commandMusic, stopAll: stopAllSound,
           get context() { return audioContext(); }, get unlocked() { return soundUnlocked(); } },
  storage: { folder: keptFolder, get kept() { return storageKept(); }, beginChange, endChange,
             get otherTabsMayRun() { return otherTabsMayRun(); },
             get locked() { return changeLocked(); },
             get waiting() { return waitingForOtherTab(); },
             get settled() { return storageSettled(); } },
  takeWatchLink, forgetWatchLink, openedFileName, takeOpenedFile, showVerdict, hideVerdict,
  showClosed, sayShown,
  // For the page itself and its tests.
  games: { refresh: refreshGames }, shareLink, toBase64Url, stage,
  get modals() { return dialogs.modals; },
  get language() { return languageMenu(); },
  get lastFrame() { return playfield.lastFrame(); },
  get closed() { return programClosed(); },
  touch: { show: showTouchControls, get shown() { return touchControlsShown(); } },
  get screenKeptOn() { return screenLock.sentinel !== null; },
};

// emscripten's module: the settings folder is read from IndexedDB before main runs.
window.Module = {
  preRun: [() => {
    Module.addRunDependency('storage');
    startStorage(refreshGames, () => queue(Kind.storedElsewhere)).then(() => {
      refreshGames();
      Module.removeRunDependency('storage');
    });
  }],
  print: (line) => console.log(line),
  printErr: (line) => console.warn(line),
};
