// The keyboard: the arrows, Escape and the function keys go to the program as keys, typed
// characters as characters; Alt, F10 and Alt with a letter give the menu bar the keyboard,
// which then takes the keys itself. An open box takes its own keys.
import { Kind, charByte, programClosed, queue } from './program.js';
import { anyModalOpen } from './dialogs.js';
import { closeMenu, menuActive, menuKey, openMenuWithAccess, selectMenuBar } from './menubar.js';

// The program's virtual keys for the keys it reads.
const virtualKeys = {
  ArrowLeft: 0x25, ArrowUp: 0x26, ArrowRight: 0x27, ArrowDown: 0x28,
  Escape: 0x1b, F1: 0x70, F2: 0x71, F4: 0x73,
};

let altAlone = false;

export function listenToKeys() {
  document.addEventListener('keydown', onKeyDown);
  document.addEventListener('keyup', onKeyUp);
}

function onKeyDown(event) {
  if (programClosed() || anyModalOpen()) return;
  if (event.key === 'Alt') {
    altAlone = !event.repeat;
    event.preventDefault();
    return;
  }
  altAlone = false;
  if (menuActive()) {
    event.preventDefault();
    menuKey(event);
    return;
  }
  if (event.key === 'F10' && !event.ctrlKey && !event.metaKey) {
    event.preventDefault();
    selectMenuBar();
    return;
  }
  if (event.altKey) {
    if (openMenuWithAccess(event.key.toLowerCase())) event.preventDefault();
    return;
  }
  if (event.ctrlKey || event.metaKey) return;
  if (event.target instanceof HTMLInputElement || event.target instanceof HTMLButtonElement &&
      event.target.closest('#kept')) return;
  const virtualKey = virtualKeys[event.key];
  if (virtualKey !== undefined) {
    event.preventDefault();
    queue(Kind.key, virtualKey, 1);
  }
  if (event.key.length === 1) {
    event.preventDefault();
    queue(Kind.char, charByte(event.key));
  }
}

function onKeyUp(event) {
  if (programClosed()) return;
  if (event.key === 'Alt') {
    if (altAlone && !anyModalOpen()) {
      if (menuActive()) closeMenu(); else selectMenuBar();
    }
    altAlone = false;
    event.preventDefault();
    return;
  }
  if (anyModalOpen() || menuActive()) return;
  const virtualKey = virtualKeys[event.key];
  if (virtualKey !== undefined) {
    event.preventDefault();
    queue(Kind.key, virtualKey, 0);
  }
}
