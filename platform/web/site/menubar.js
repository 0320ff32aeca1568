// The menu bar: the program's pop-up menus (their items run the program's commands), the zoom
// items under Options, and the menus' own keys while the bar has the keyboard.
import { Kind, queue } from './program.js';
import { labelled, plainCaption } from './labels.js';
import { anyModalOpen } from './dialogs.js';
import { chooseZoom, currentZoom, inFullScreen, largestZoom,
         toggleFullScreen } from './playfield.js';

const texts = {
  zoomHome: 'Options',  // the menu the zoom items are added to
  fullScreen: '&Full Screen',
};

const menu = { bar: null, titles: [], popups: [], items: new Map(), open: -1, active: false };

export function buildMenuBar(json) {
  menu.bar = document.getElementById('menubar');
  menu.bar.replaceChildren();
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
    if (popup.text.replace('&', '') === texts.zoomHome) {
      list.append(separator());
      const zoom = document.createElement('div');
      zoom.className = 'zoom-items';
      const pageItems = document.createElement('div');
      pageItems.className = 'page-items';
      list.append(zoom, pageItems);
    }
    holder.append(title, list);
    menu.bar.append(holder);
    menu.titles.push(title);
    menu.popups.push(list);
  });
  refreshZoomItems();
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
  const fullScreen = menuItem(texts.fullScreen, 0, true, toggleFullScreen);
  fullScreen.setAttribute('aria-checked', String(full));
  holder.append(fullScreen);
}

// A checkable item of the page's own under Options, after the zoom items.
export function addPageItem(label, checked, toggled) {
  const item = menuItem(label, 0, true, () => {
    const now = item.getAttribute('aria-checked') !== 'true';
    item.setAttribute('aria-checked', String(now));
    toggled(now);
  });
  item.setAttribute('aria-checked', String(checked));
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

function activate(item) {
  if (!usable(item)) return;
  closeMenu();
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
  return Array.from(menu.popups[index].querySelectorAll('button'));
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
      const next = (index + (event.key === 'ArrowLeft' ? count - 1 : 1)) % count;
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
