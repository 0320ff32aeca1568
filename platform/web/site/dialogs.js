// The program's boxes and dialogs: each a window over the page that keeps the keyboard while
// it is open, its controls laid out as the program gives them, its answers queued for the
// program. Boxes open over one another; the top one has the keyboard, wherever the player
// clicks or tabs, and in full screen too.
import { Kind, queue } from './program.js';
import { labelled } from './labels.js';
import { NC_, languageMenu, tc } from './language.js';
import { currentZoom, focusPlayfield, inFullScreen, playfieldBox } from './playfield.js';

const texts = {
  yes: NC_('message box', '&Yes'),
  no: NC_('message box', '&No'),
  ok: NC_('message box', 'OK'),
  icon: 'DRAVIK',  // the program's icon in a dialog, when the dialog does not name it
};

const kIdOk = 1;
const kIdCancel = 2;
const kIdYes = 6;
const kIdNo = 7;

// The open boxes, the top one last.
export const modals = [];
let modalCount = 0;

// On a touch screen every button and text box is at least a finger's size: the layout is
// spread where stacked buttons would touch, and a smaller control grows about its centre.
const inTheHand = matchMedia('(pointer: coarse)');
const kFinger = 44;
const kFingerGap = 2;
const kTouchKinds = new Set(['button', 'default', 'picture', 'edit']);

export function anyModalOpen() {
  return modals.length > 0;
}

export function topModal() {
  return modals[modals.length - 1];
}

function answer(modal, value) {
  queue(Kind.answer, modal.number, value);
}

// Only what is inside the full-screen element is seen in full screen.
function modalHost() {
  return document.fullscreenElement ?? document.body;
}

// The program places a box from the playfield's top-left corner; over a larger playfield it
// would sit in a corner, so there it is centred on it, as in the window.
function placeModal(modal) {
  const { box, at } = modal;
  const field = playfieldBox();
  const centred = currentZoom() > 1 || inFullScreen();
  const x = centred ? (field.width - box.offsetWidth) / 2 : at.x;
  const y = centred ? (field.height - box.offsetHeight) / 2 : at.y;
  const left = Math.max(0, Math.min(field.left + x, window.innerWidth - box.offsetWidth));
  const top = Math.max(0, Math.min(field.top + y, window.innerHeight - box.offsetHeight));
  box.style.left = `${Math.round(left)}px`;
  box.style.top = `${Math.round(top)}px`;
}

// After full screen begins or ends: every box goes where it is seen, in its place over the
// playfield as it is now shown.
export function keepModalsInView() {
  const host = modalHost();
  const focused = document.activeElement;
  for (const modal of modals) {
    if (modal.backdrop.parentNode === host) continue;
    host.append(modal.backdrop);
    placeModal(modal);
  }
  const top = topModal();
  if (top && !(top.box.contains(focused) && focused === document.activeElement)) {
    focusInModal(top);
  }
}

function focusInModal(modal) {
  const last = modal.lastFocus;
  if (last && last !== modal.box && modal.box.contains(last) && !last.disabled) {
    last.focus();
  } else {
    (focusables(modal)[0] ?? modal.box).focus();
  }
}

function openModal(box, title, onEnter, onEscape) {
  const modal = { number: ++modalCount, box, items: new Map(), onEnter, onEscape,
                  onLetter: () => {}, at: { x: 0, y: 0 }, lastFocus: null,
                  focusBefore: document.activeElement };
  const backdrop = document.createElement('div');
  backdrop.className = 'backdrop';
  // A click beside the box, or on its title or texts, leaves the focus where it was, in the
  // box; a click on a button or the edit box moves it there.
  backdrop.addEventListener('mousedown', (event) => {
    if (!event.target.closest('button, input')) event.preventDefault();
  });
  box.setAttribute('aria-modal', 'true');
  box.tabIndex = -1;
  box.classList.add('window');
  const bar = document.createElement('div');
  bar.className = 'title';
  bar.id = `modal-title-${modal.number}`;
  bar.textContent = title;
  box.setAttribute('aria-labelledby', bar.id);
  box.prepend(bar);
  backdrop.append(box);
  modalHost().append(backdrop);
  modal.backdrop = backdrop;
  box.addEventListener('keydown', (event) => modalKey(modal, event));
  box.addEventListener('focusin', (event) => { modal.lastFocus = event.target; });
  modals.push(modal);
  return modal;
}

// The top box keeps the keyboard: a key or a focus that lands beside it (on the page behind,
// after a click on a text) is taken back into it.
export function holdKeyboardInModals() {
  document.addEventListener('focusin', (event) => {
    const top = topModal();
    if (top && !top.box.contains(event.target)) focusInModal(top);
  });
  document.addEventListener('keydown', (event) => {
    const top = topModal();
    if (!top || top.box.contains(event.target)) return;
    focusInModal(top);
    modalKey(top, event);
  });
}

function focusables(modal) {
  return Array.from(modal.box.querySelectorAll('button, input'))
    .filter((element) => !element.disabled);
}

function modalKey(modal, event) {
  if (modal !== topModal()) return;
  event.stopPropagation();
  if (event.key === 'Tab') {
    const order = focusables(modal);
    if (!order.length) return;
    event.preventDefault();
    const at = order.indexOf(document.activeElement);
    const step = event.shiftKey ? order.length - 1 : 1;
    order[(at < 0 ? 0 : at + step) % order.length].focus();
  } else if (event.key === 'Enter') {
    event.preventDefault();
    const focused = document.activeElement;
    if (focused instanceof HTMLButtonElement && modal.box.contains(focused)) {
      focused.click();
    } else {
      modal.onEnter();
    }
  } else if (event.key === 'Escape') {
    event.preventDefault();
    modal.onEscape();
  } else {
    modal.onLetter(event.key.toLowerCase());
  }
}

export function openMessageBox(message, caption, icon, yesNo) {
  const box = document.createElement('div');
  box.setAttribute('role', 'alertdialog');
  box.className = `message ${icon}`;
  const body = document.createElement('div');
  body.className = 'body';
  const mark = document.createElement('div');
  mark.className = 'icon';
  mark.setAttribute('aria-hidden', 'true');
  const words = document.createElement('p');
  words.id = `message-text-${modalCount + 1}`;
  words.textContent = message;
  box.setAttribute('aria-describedby', words.id);
  body.append(mark, words);
  const buttons = document.createElement('div');
  buttons.className = 'buttons';
  box.append(body, buttons);
  const choices = yesNo ? [[texts.yes, kIdYes], [texts.no, kIdNo]] : [[texts.ok, kIdOk]];
  const modal = openModal(box, caption, () => answer(modal, choices[0][1]),
                          () => answer(modal, yesNo ? kIdNo : kIdOk));
  for (const [label, value] of choices) {
    const button = labelled(document.createElement('button'), tc('message box', label));
    button.type = 'button';
    button.addEventListener('click', () => answer(modal, value));
    buttons.append(button);
    modal.items.set(value, button);
  }
  // Y and N answer as the access letters do.
  modal.onLetter = (letter) => {
    const found = Array.from(buttons.children).find(
      (b) => b.dataset.access && b.dataset.access === letter);
    if (found) found.click();
  };
  modal.at = { x: 40, y: 100 };
  placeModal(modal);
  buttons.firstChild.focus();
  return modal.number;
}

// How far apart the layout is spread, across and down, so that no two of its touch targets
// that stand in one column (or one row) come closer than a finger, centre to centre.
function spreadForFingers(controls) {
  const targets = controls.filter((control) => kTouchKinds.has(control.kind));
  const spread = { x: 1, y: 1 };
  const overlap = (a0, a1, b0, b1) => Math.min(a1, b1) > Math.max(a0, b0);
  for (const a of targets) {
    for (const b of targets) {
      if (a === b) continue;
      const across = Math.abs(a.x + a.width / 2 - (b.x + b.width / 2));
      const down = Math.abs(a.y + a.height / 2 - (b.y + b.height / 2));
      if (down > 0 && overlap(a.x, a.x + a.width, b.x, b.x + b.width)) {
        spread.y = Math.max(spread.y, (kFinger + kFingerGap) / down);
      }
      if (across > 0 && overlap(a.y, a.y + a.height, b.y, b.y + b.height)) {
        spread.x = Math.max(spread.x, (kFinger + kFingerGap) / across);
      }
    }
  }
  return spread;
}

// The control's place in the page: as laid out, or spread and grown for fingers.
function placeForFingers(control, spread) {
  const place = { x: control.x * spread.x, y: control.y * spread.y,
                  width: control.width * spread.x, height: control.height * spread.y };
  if (!kTouchKinds.has(control.kind)) return place;
  const width = Math.max(kFinger, place.width);
  const height = Math.max(kFinger, place.height);
  return { x: Math.max(0, place.x - (width - place.width) / 2),
           y: Math.max(0, place.y - (height - place.height) / 2), width, height };
}

function makeControl(modal, control, spread) {
  let element;
  switch (control.kind) {
    case 'button':
    case 'default':
      element = labelled(document.createElement('button'), control.text);
      element.type = 'button';
      if (control.kind === 'default') element.classList.add('default');
      break;
    case 'picture':
      element = document.createElement('button');
      element.type = 'button';
      element.className = 'picture';
      break;
    case 'group': {
      element = document.createElement('fieldset');
      const legend = document.createElement('legend');
      legend.textContent = control.text;
      element.append(legend);
      break;
    }
    case 'icon':
      element = document.createElement('img');
      element.src = 'icons/icon-32.png';
      element.alt = control.name || texts.icon;
      break;
    case 'frame':
      element = document.createElement('div');
      element.className = 'sunken';
      // A frame with a name is a group of the controls it frames; a plain div takes none.
      if (control.name) element.setAttribute('role', 'group');
      break;
    case 'edit':
      element = document.createElement('input');
      element.type = 'text';
      element.maxLength = 255;  // places of UTF-16; the name's own limit is cutName's
      element.addEventListener('input', () => cutName(element));
      element.autocomplete = 'off';
      element.spellcheck = false;
      break;
    default:
      element = document.createElement('div');
      element.className = `text ${control.kind}`;
      element.textContent = control.text;
      if (control.height < 16) element.classList.add('one-line');
  }
  element.classList.add('control');
  element.dataset.index = control.index;
  const place = spread ? placeForFingers(control, spread) : control;
  element.place = { x: place.x, y: place.y, width: place.width, height: place.height };
  putInPlace(element);
  if (control.name) element.setAttribute('aria-label', control.name);
  if (control.description) element.title = control.description;
  if (element instanceof HTMLButtonElement && control.id >= 0) {
    element.addEventListener('click', () => answer(modal, control.id));
  }
  if (control.id >= 0) {
    element.id = `modal-${modal.number}-item-${control.id}`;
    modal.items.set(control.id, element);
  }
  return element;
}

// From the dialog's leading edge: the left, and the right in a language read from the right,
// where the dialog is mirrored.
function putInPlace(element) {
  const { x, y, width, height } = element.place;
  element.style.insetInlineStart = `${x}px`;
  element.style.top = `${y}px`;
  element.style.width = `${width}px`;
  element.style.height = `${height}px`;
}

// ---- Controls that grow to their texts -----------------------------------------------------
// In a language other than English a text may be longer than the template's control: the
// control grows to it, the controls beyond it (across for a wider one, down for a taller
// one) move on by as much, a group box around it grows with it, and the dialog grows around
// them all, keeping its margins. In English every control keeps the template's size.
const kTextRoom = 2;      // scaled edges round to whole pixels
const kButtonMargin = 8;  // the room a push button leaves around its text

function contains(outer, inner) {
  const a = outer.place;
  const b = inner.place;
  return a.x <= b.x && a.y <= b.y && a.x + a.width >= b.x + b.width
         && a.y + a.height >= b.y + b.height;
}

function spans(a0, a1, b0, b1) {
  return Math.min(a1, b1) > Math.max(a0, b0);
}

// How much wider the control must be for its text to fit on its line(s).
function widthWanted(element) {
  if (element instanceof HTMLButtonElement) {
    const caption = element.querySelector('.caption');
    const hint = element.querySelector('.shortcut');
    if (!caption) return 0;
    const text = caption.getBoundingClientRect().width + (hint?.getBoundingClientRect().width ?? 0);
    return Math.ceil(text + kButtonMargin + kTextRoom - element.clientWidth);
  }
  if (element instanceof HTMLFieldSetElement) {
    // A group box is drawn at least as wide as its title: its own width is what it was given.
    const legend = element.querySelector('legend');
    return Math.ceil(legend.getBoundingClientRect().width + 2 * 8 + kTextRoom
                     - element.place.width);
  }
  if (element.classList.contains('text')) {
    const over = element.scrollWidth - element.clientWidth;
    return over > 0 ? over + kTextRoom : 0;
  }
  return 0;
}

function heightWanted(element) {
  if (!element.classList.contains('text')) return 0;
  const over = element.scrollHeight - element.clientHeight;
  return over > 0 ? over : 0;
}

// The control grows; what lies beyond it moves on, and what lies beyond that in turn, so that
// nothing it pushes lands on another; a group box around it grows with it.
function grow(elements, element, along, by) {
  const side = along === 'x' ? 'width' : 'height';
  const across = along === 'x' ? 'y' : 'x';
  const acrossSide = along === 'x' ? 'height' : 'width';
  const beyond = (other, pushing) => other.place[along] > pushing.place[along]
    && spans(other.place[across], other.place[across] + other.place[acrossSide],
             pushing.place[across], pushing.place[across] + pushing.place[acrossSide]);
  const around = elements.filter((other) => other !== element && contains(other, element));
  const moved = new Set();
  const pushing = [element];
  while (pushing.length) {
    const pusher = pushing.shift();
    for (const other of elements) {
      if (other === element || moved.has(other) || around.includes(other)) continue;
      if (beyond(other, pusher)) {
        moved.add(other);
        pushing.push(other);
      }
    }
  }
  for (const other of around) other.place[side] += by;
  for (const other of moved) other.place[along] += by;
  element.place[side] += by;
  for (const each of elements) putInPlace(each);
}

function growToTexts(modal) {
  const client = modal.box.querySelector('.client');
  if (!client) return;
  const elements = Array.from(client.children).filter((element) => element.place);
  const reach = (along, side) => Math.max(0, ...elements.map((e) => e.place[along] + e.place[side]));
  const before = { width: client.offsetWidth, height: client.offsetHeight,
                   right: reach('x', 'width'), bottom: reach('y', 'height') };
  for (const element of elements) {
    const wider = widthWanted(element);
    if (wider > 0) grow(elements, element, 'x', wider);
  }
  for (const element of elements) {
    const taller = heightWanted(element);
    if (taller > 0) grow(elements, element, 'y', taller);
  }
  const width = Math.max(before.width, reach('x', 'width') + before.width - before.right);
  const height = Math.max(before.height, reach('y', 'height') + before.height - before.bottom);
  client.style.width = `${width}px`;
  client.style.height = `${height}px`;
  // The title too: the box is as wide as its caption.
  const bar = modal.box.querySelector('.title');
  const over = bar.scrollWidth - bar.clientWidth;
  if (over > 0) client.style.width = `${width + over + kTextRoom}px`;
  placeModal(modal);
}

export function openDialog(layout) {
  const box = document.createElement('div');
  box.setAttribute('role', 'dialog');
  box.className = 'dialog';
  const client = document.createElement('div');
  client.className = 'client';
  const spread = inTheHand.matches ? spreadForFingers(layout.controls) : null;
  client.style.width = `${clientSide(layout, spread, 'x', 'width')}px`;
  client.style.height = `${clientSide(layout, spread, 'y', 'height')}px`;
  box.append(client);
  const modal = openModal(box, layout.title, () => answer(modal, kIdOk),
                          () => answer(modal, kIdCancel));
  for (const control of layout.controls) client.append(makeControl(modal, control, spread));
  // A text that prompts for a control names it.
  layout.controls.forEach((control, index) => {
    if (control.labels < 0) return;
    const prompt = client.children[index];
    const target = modal.items.get(control.labels);
    if (target) {
      prompt.id = prompt.id || `modal-${modal.number}-prompt-${index}`;
      target.setAttribute('aria-labelledby', prompt.id);
    }
  });
  modal.at = { x: layout.x, y: layout.y };
  placeModal(modal);
  return modal.number;
}

// The program has set the dialog up: its first control that takes the focus has it (a
// grayed one hands it on), unless a box opened over it meanwhile.
export function focusDialog(number) {
  const modal = findModal(number);
  if (modal && !languageMenu().english) growToTexts(modal);
  if (modal && modal === topModal()) focusInModal(modal);
}

// The dialog's width or height, spread for fingers, with room for the controls that grew.
function clientSide(layout, spread, along, side) {
  if (!spread) return layout[side];
  let reach = layout[side] * spread[along];
  for (const control of layout.controls) {
    const place = placeForFingers(control, spread);
    reach = Math.max(reach, place[along] + place[side] + kFingerGap);
  }
  return reach;
}

function findModal(number) {
  return modals.find((modal) => modal.number === number);
}

export function closeModal(number) {
  const modal = findModal(number);
  if (!modal) return;
  modal.backdrop.remove();
  modals.splice(modals.indexOf(modal), 1);
  const top = topModal();
  const before = modal.focusBefore;
  if (top) {
    focusInModal(top);
  } else if (before && before !== document.body && modalHost().contains(before)) {
    before.focus();
  } else {
    focusPlayfield();
  }
}

// A name holds 19 characters as a player sees them, in any script: a letter with its marks is
// one, as the program counts them when it takes the name.
const nameCharacters = 19;
const graphemes = new Intl.Segmenter(undefined, { granularity: 'grapheme' });

function cutName(edit) {
  const characters = Array.from(graphemes.segment(edit.value), (part) => part.segment);
  if (characters.length > nameCharacters) {
    edit.value = characters.slice(0, nameCharacters).join('');
  }
}

function item(modal, id) {
  return findModal(modal)?.items.get(id);
}

export function setItemText(modal, id, value) {
  const element = item(modal, id);
  if (!element) return;
  if (element instanceof HTMLInputElement) {
    element.value = value;
  } else if (element instanceof HTMLFieldSetElement) {
    element.firstChild.textContent = value;
  } else if (element instanceof HTMLButtonElement) {
    element.replaceChildren();
    labelled(element, value);
  } else {
    element.textContent = value;
  }
}

export function getItemText(modal, id) {
  const element = item(modal, id);
  if (!element) return '';
  if (element instanceof HTMLInputElement) return element.value;
  if (element instanceof HTMLFieldSetElement) return element.firstChild.textContent;
  return element.textContent;
}

export function setItemPicture(modal, id, rgba, width, height) {
  const element = item(modal, id);
  if (!element) return;
  const picture = document.createElement('canvas');
  picture.width = width;
  picture.height = height;
  picture.getContext('2d').putImageData(
    new ImageData(new Uint8ClampedArray(rgba.buffer), width, height), 0, 0);
  element.replaceChildren(picture);
}

// The How to Play picture's labels, written in the page's font over the picture drawn without
// them, each line as large as fits its room (9 pixels down to 6).
export function labelItemPicture(modal, id, { title, line, labels }) {
  const picture = item(modal, id)?.querySelector('canvas');
  if (!picture) return;
  const context = picture.getContext('2d');
  const family = getComputedStyle(document.documentElement).fontFamily;
  const kLineHeight = 10;
  const write = (text, x, top, colour) => {
    if (!text) return;
    const room = picture.width - x - 3;
    let size = 9;
    do {
      context.font = `${size}px ${family}`;
    } while (context.measureText(text).width > room && --size > 6);
    context.fillStyle = colour;
    context.textBaseline = 'middle';
    context.direction = 'ltr';
    context.fillText(text, x, top - 1 + kLineHeight / 2);
  };
  for (const label of labels) {
    write(label.title, label.x, label.top, title);
    write(label.line, label.x, label.top + kLineHeight, line);
  }
}

export function enableItem(modal, id, enabled) {
  const element = item(modal, id);
  if (element && 'disabled' in element) element.disabled = !enabled;
}

export function resizeItem(modal, id, width, height) {
  const element = item(modal, id);
  if (element) {
    const finger = inTheHand.matches && element.matches('button, input') ? kFinger : 0;
    element.style.width = `${Math.max(finger, width)}px`;
    element.style.height = `${Math.max(finger, height)}px`;
    if (element.place) {
      element.place.width = Math.max(finger, width);
      element.place.height = Math.max(finger, height);
    }
  }
}

// The phone's keyboard covers the lower part of the page: the top box moves into the part
// still in view, with the control that has the focus (the name box) in it.
export function keepTopModalInView() {
  const top = topModal();
  const view = window.visualViewport;
  if (!top || !view) return;
  const box = top.box;
  const focused = box.contains(document.activeElement) ? document.activeElement : box;
  const lowest = view.offsetTop + view.height - box.offsetHeight;
  let at = Math.max(view.offsetTop, Math.min(box.offsetTop, lowest));
  if (lowest < view.offsetTop) {
    // Taller than what is in view: the focused control's bottom just above the keyboard.
    const below = focused.getBoundingClientRect().bottom - box.getBoundingClientRect().top;
    at = Math.min(view.offsetTop, view.offsetTop + view.height - below - 8);
  }
  box.style.top = `${at}px`;
}
