// The menu bar: the program's pop-up menus (their items run the program's commands), the zoom
// items and the Language menu under Options, and the menus' own keys while the bar has the
// keyboard. The program builds the bar again in each language it is told.
import { Kind, queue } from './program.js';
import { NC_, languageMenu, tc } from './language.js';
import { labelled, plainCaption } from './labels.js';
import { anyModalOpen } from './dialogs.js';
import { chooseZoom, currentZoom, inFullScreen, largestZoom,
         toggleFullScreen } from './playfield.js';

const texts = {
  fullScreen: NC_('Zoom menu', '&Full Screen'),
};

const menu = { bar: null, titles: [], popups: [], items: new Map(), open: -1, active: false };

// Built again in another language, the items keep their states: grayed, checked.
export function buildMenuBar(json) {
  const states = new Map(Array.from(menu.items, ([id, item]) => [id, {
    role: item.getAttribute('role'), checked: item.getAttribute('aria-checked'),
    disabled: item.getAttribute('aria-disabled') }]));
  closeMenu();
  menu.bar = document.getElementById('menubar');
  menu.bar.replaceChildren();
  menu.titles = [];
  menu.popups = [];
  menu.items = new Map();
  JSON.parse(json).forEach((popup, index) => {
    const holder = document.createElement('div');
    holder.className = popup.right ? 'menu right' : 'menu';
    const title = labelled(document.createElement('button'), popup.text);
    title.type = 'button';
    title.setAttribute('role', 'menuitem');
    title.setAttribute('aria-haspopup', 'true');
    title.setAttribute('aria-expanded', 'false');
    title.tabIndex = -1;
    title.addEventListener('mousedown', (e) => {
      e.preventDefault();
      menu.open === index ? closeMenu() : openMenu(index, false);
    });
    title.addEventListener('mouseenter', () => {
      if (menu.open >= 0 && menu.open !== index) openMenu(index, false);
    });
    const list = document.createElement('div');
    list.className = 'popup';
    list.setAttribute('role', 'menu');
    list.hidden = true;
    for (const item of popup.items) {
      list.append(item.id === 0 ? separator() : menuItem(item.text, item.id, item.checkable));
    }
    if (popup.options) {
      list.append(separator(), ...languageItems());
      const zoom = document.createElement('div');
      zoom.className = 'zoom-items';
      const pageItems = document.createElement('div');
      pageItems.className = 'page-items';
      list.append(zoom, pageItems);
      for (const entry of ownItems) showPageItem(entry);
    }
    holder.append(title, list);
    menu.bar.append(holder);
    menu.titles.push(title);
    menu.popups.push(list);
  });
  for (const [id, state] of states) {
    const item = menu.items.get(id);
    if (!item) continue;
    if (state.role) item.setAttribute('role', state.role);
    for (const name of ['checked', 'disabled']) {
      if (state[name] !== null) item.setAttribute(`aria-${name}`, state[name]);
    }
  }
  refreshZoomItems();
}

// Options > Language: an item that opens its list in place, "System default" and each shipped
// language in its own name, the one chosen checked. Closed, the list holds no items.
function languageItems() {
  const language = languageMenu();
  const list = document.createElement('div');
  list.className = 'language-items';
  list.setAttribute('role', 'group');
  list.hidden = true;
  // The list opens towards the end of the line: left of it in a language read from the right.
  const towards = language.dir === 'rtl' ? '\u25C2' : '\u25B8';
  const opener = menuItem(`${language.menu}\t${towards}`, 0, false, () => {
    list.hidden = !list.hidden;
    opener.setAttribute('aria-expanded', String(!list.hidden));
    if (list.hidden) {
      list.replaceChildren();
    } else {
      list.append(...languageChoices(language));
      list.querySelector('[aria-checked="true"]')?.focus();
    }
  });
  opener.classList.add('language-menu');
  opener.setAttribute('aria-haspopup', 'true');
  opener.setAttribute('aria-expanded', 'false');
  list.setAttribute('aria-label', opener.caption);
  return [opener, list];
}

function languageChoices(language) {
  return language.choices.map((choice, index) => {
    const item = menuItem(choice.name, 0, true, () => queue(Kind.language, index));
    item.setAttribute('role', 'menuitemradio');
    item.setAttribute('aria-checked', String(choice.code === language.chosen));
    // Each language's name is written in its own language and direction, in the menu's place.
    if (choice.code) {
      item.lang = choice.code.replace('_', '-');
      item.querySelector('.caption').dir = 'auto';
    }
    return item;
  });
}

function separator() {
  const line = document.createElement('hr');
  line.setAttribute('role', 'separator');
  return line;
}

function menuItem(label, id, checkable, action) {
  const item = labelled(document.createElement('button'), label);
  item.type = 'button';
  item.tabIndex = -1;
  item.setAttribute('role', checkable ? 'menuitemcheckbox' : 'menuitem');
  if (checkable) item.setAttribute('aria-checked', 'false');
  item.addEventListener('mouseup', () => activate(item));
  item.addEventListener('mouseenter', () => item.focus());
  item.run = action ?? (() => queue(Kind.command, id));
  item.caption = plainCaption(label);
  if (id) {
    item.dataset.command = id;
    menu.items.set(id, item);
  }
  return item;
}

// The zooms that fit the window now, the one shown checked; in full screen, which shows the
// largest, they are grayed, and Full Screen is checked.
export function refreshZoomItems() {
  const holder = document.querySelector('.zoom-items');
  if (!holder) return;
  holder.replaceChildren();
  const largest = largestZoom();
  const shown = currentZoom();
  const full = inFullScreen();
  for (let z = 1; z <= Math.max(largest, shown); ++z) {
    const item = menuItem(z <= 9 ? `&${z}x` : `${z}x`, 0, true, () => chooseZoom(z));
    item.setAttribute('role', 'menuitemradio');
    item.setAttribute('aria-checked', String(z === shown));
    if (full) item.setAttribute('aria-disabled', 'true');
    holder.append(item);
  }
  const fullScreen = menuItem(tc('Zoom menu', texts.fullScreen), 0, true, toggleFullScreen);
  fullScreen.setAttribute('aria-checked', String(full));
  holder.append(fullScreen);
}

// A checkable item of the page's own under Options, after the zoom items; its label is an
// English text of the Options menu, shown in the language of the bar, which keeps the item
// when it is built again.
const ownItems = [];

export function addPageItem(label, checked, toggled) {
  const entry = { label, checked, toggled };
  ownItems.push(entry);
  return showPageItem(entry);
}

function showPageItem(entry) {
  const item = menuItem(tc('Options menu', entry.label), 0, true, () => {
    entry.checked = item.getAttribute('aria-checked') !== 'true';
    item.setAttribute('aria-checked', String(entry.checked));
    entry.toggled(entry.checked);
  });
  item.setAttribute('aria-checked', String(entry.checked));
  document.querySelector('.page-items')?.append(item);
  return item;
}

export function enableMenuItem(id, enabled) {
  const item = menu.items.get(id);
  if (item) item.setAttribute('aria-disabled', String(!enabled));
}

export function checkMenuItem(id, checked) {
  const item = menu.items.get(id);
  if (item) {
    item.setAttribute('role', 'menuitemcheckbox');
    item.setAttribute('aria-checked', String(checked));
  }
}

// ---- The items, for the controls that stand for them -----------------------------------
export function menuItemCaption(id) {
  return menu.items.get(id)?.caption ?? '';
}

export function menuItemState(id) {
  const item = menu.items.get(id);
  return { enabled: item ? usable(item) : false,
           checked: item?.getAttribute('aria-checked') === 'true' };
}

// Calls back now and whenever the item is enabled, grayed, checked or cleared.
export function watchMenuItem(id, changed) {
  const item = menu.items.get(id);
  if (!item) return;
  new MutationObserver(changed)
    .observe(item, { attributeFilter: ['aria-disabled', 'aria-checked'] });
  changed();
}

// As a click on the item: nothing when it is grayed.
export function runMenuItem(id) {
  const item = menu.items.get(id);
  if (item) activate(item);
}

function usable(item) {
  return item.getAttribute('aria-disabled') !== 'true';
}

// An item that opens a list in place (Language) leaves the menu open.
function activate(item) {
  if (!usable(item)) return;
  if (!item.classList.contains('language-menu')) closeMenu();
  item.run();
}

function openMenu(index, focusFirst) {
  if (anyModalOpen()) return;
  if (menu.open >= 0) {
    menu.popups[menu.open].hidden = true;
    menu.titles[menu.open].setAttribute('aria-expanded', 'false');
  }
  menu.open = index;
  menu.active = true;
  menu.popups[index].hidden = false;
  menu.titles[index].setAttribute('aria-expanded', 'true');
  const items = popupItems(index);
  if (focusFirst && items.length) {
    items[0].focus();
  } else {
    menu.titles[index].focus();
  }
}

// The menu bar has the keyboard but no pop-up is open: F10 or Alt alone.
export function selectMenuBar() {
  if (anyModalOpen()) return;
  closeMenu();
  menu.active = true;
  menu.titles[0].focus();
}

export function closeMenu() {
  for (const list of document.querySelectorAll('#menubar .language-items:not([hidden])')) {
    list.hidden = true;
    list.replaceChildren();
    list.previousElementSibling.setAttribute('aria-expanded', 'false');
  }
  if (menu.open >= 0) {
    menu.popups[menu.open].hidden = true;
    menu.titles[menu.open].setAttribute('aria-expanded', 'false');
  }
  menu.open = -1;
  menu.active = false;
  if (menu.bar && menu.bar.contains(document.activeElement)) document.activeElement.blur();
}

// Whether the menu bar has the keyboard (a pop-up open or the bar selected).
export function menuActive() {
  return menu.active;
}

// A press anywhere but the menu bar closes its menus.
export function closeMenuOnPressOutside(target) {
  if (menu.active && !menu.bar.contains(target)) closeMenu();
}

// Alt and a menu's access letter opens that menu; false when no menu has the letter.
export function openMenuWithAccess(letter) {
  const found = menu.titles.findIndex((title) => title.dataset.access === letter);
  if (found < 0) return false;
  openMenu(found, true);
  return true;
}

function popupItems(index) {
  return Array.from(menu.popups[index].querySelectorAll('button'))
    .filter((button) => !button.closest('[hidden]'));
}

// Arrows, Enter, Escape and the access letters while the menu bar has the keyboard.
export function menuKey(event) {
  const count = menu.titles.length;
  const focusedTitle = menu.titles.indexOf(document.activeElement);
  const items = menu.open >= 0 ? popupItems(menu.open) : [];
  const focusedItem = items.indexOf(document.activeElement);
  const index = menu.open >= 0 ? menu.open : Math.max(focusedTitle, 0);
  switch (event.key) {
    case 'Escape':
      if (menu.open >= 0) {
        const was = menu.open;
        menu.popups[was].hidden = true;
        menu.titles[was].setAttribute('aria-expanded', 'false');
        menu.open = -1;
        menu.titles[was].focus();
      } else {
        closeMenu();
      }
      return;
    case 'ArrowLeft':
    case 'ArrowRight': {
      // Read from the right, the bar's next menu is on the left.
      const back = (event.key === 'ArrowLeft') !== (document.documentElement.dir === 'rtl');
      const next = (index + (back ? count - 1 : 1)) % count;
      if (menu.open >= 0) openMenu(next, true); else menu.titles[next].focus();
      return;
    }
    case 'ArrowDown':
    case 'ArrowUp': {
      if (menu.open < 0) {
        openMenu(index, true);
        return;
      }
      if (!items.length) return;
      const step = event.key === 'ArrowUp' ? items.length - 1 : 1;
      items[(Math.max(focusedItem, event.key === 'ArrowUp' ? 0 : -1) + step) % items.length].focus();
      return;
    }
    case 'Enter':
    case ' ':
      if (focusedItem >= 0) activate(items[focusedItem]);
      else openMenu(index, true);
      return;
    case 'Alt':
    case 'F10':
      closeMenu();
      return;
    default: {
      const letter = event.key.toLowerCase();
      if (menu.open >= 0) {
        const found = items.find((item) => item.dataset.access === letter);
        if (found) activate(found);
      } else {
        openMenuWithAccess(letter);
      }
    }
  }
}
