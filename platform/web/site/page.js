// The page around the program: its menu bar, panes, dialogs, sound, storage and links, in
// plain JavaScript over the DOM. The program (dravik.js) calls DravikPage; the page queues
// the player's input for the program, which takes it in its own loop.
'use strict';

const DravikPage = (() => {
  // The program's texts are Windows-1252 bytes.
  const decoder = new TextDecoder('windows-1252');
  const byteOf = new Map();
  for (let byte = 0; byte < 256; ++byte) {
    byteOf.set(decoder.decode(new Uint8Array([byte])), byte);
  }
  const kPlayfield = 320;
  // The base64 of the longest recording, a day of play, with room to spare; longer is refused
  // before it is decoded.
  const kMaxLinkLength = 1200000;
  const kIdOk = 1;
  const kIdCancel = 2;
  const kIdYes = 6;
  const kIdNo = 7;
  const Kind = { key: 1, char: 2, command: 3, focusLoss: 4, focusGain: 5, answer: 6, zoom: 7,
                 leaving: 8 };
  const keys = {
    ArrowLeft: 0x25, ArrowUp: 0x26, ArrowRight: 0x27, ArrowDown: 0x28,
    Escape: 0x1b, F1: 0x70, F2: 0x71, F4: 0x73,
  };

  const $ = (id) => document.getElementById(id);
  const events = [];
  let wake = null;
  let closed = false;

  function queue(kind, a = 0, b = 0) {
    if (closed) return;
    events.push([kind, a | 0, b | 0]);
    if (wake) {
      const resume = wake;
      wake = null;
      resume();
    }
  }

  // A short text of plain ASCII (the score, every tick) is read without the decoder, which
  // costs more than the text itself; Windows-1252 is ASCII below 0x80.
  function text(pointer, length) {
    const bytes = Module.HEAPU8.subarray(pointer, pointer + length);
    if (length <= 32 && bytes.every((byte) => byte < 0x80)) {
      return String.fromCharCode.apply(null, bytes);
    }
    return decoder.decode(bytes);
  }

  function encode(string) {
    return Uint8Array.from(Array.from(string), (c) => byteOf.get(c) ?? 0x3f);
  }

  // A malloc'd buffer for the program: four bytes of length, then the bytes.
  function bytesForProgram(bytes) {
    const pointer = Module._malloc(bytes.length + 4);
    new DataView(Module.HEAPU8.buffer).setUint32(pointer, bytes.length, true);
    Module.HEAPU8.set(bytes, pointer + 4);
    return pointer;
  }

  // "&New\tF2" as the access letter underlined and the shortcut at the right.
  function labelled(element, label) {
    const [caption, shortcut] = label.split('\t');
    let access = null;
    for (let i = 0; i < caption.length; ++i) {
      if (caption[i] === '&' && i + 1 < caption.length) {
        if (caption[i + 1] === '&') {
          element.append('&');
        } else {
          access = caption[i + 1].toLowerCase();
          const u = document.createElement('u');
          u.textContent = caption[i + 1];
          element.append(u);
        }
        ++i;
      } else {
        element.append(caption[i]);
      }
    }
    if (shortcut) {
      const hint = document.createElement('span');
      hint.className = 'shortcut';
      hint.textContent = shortcut;
      element.append(hint);
    }
    element.dataset.access = access ?? '';
    return element;
  }

  // ---- The playfield -------------------------------------------------------------------
  const stage = {
    canvas: null,
    context: null,
    chosen: 0,  // 0: the largest that fits
    zoom: 1,
  };

  function largestZoom() {
    const ratio = window.devicePixelRatio || 1;
    const full = document.fullscreenElement != null;
    const room = full ? Math.min(screen.width, screen.height)
                      : Math.min(window.innerWidth - 16, window.innerHeight - 150);
    return Math.max(1, Math.floor((room * ratio) / kPlayfield));
  }

  // The zoom counts device pixels, so each block of the playfield is an exact square of them:
  // the canvas holds the 320 x 320 picture and is shown zoom device pixels to each of its
  // pixels, without smoothing (image-rendering: pixelated), on whole device pixels.
  function applyZoom() {
    const largest = largestZoom();
    const zoom = stage.chosen > 0 ? Math.min(stage.chosen, largest) : largest;
    stage.zoom = zoom;
    const ratio = window.devicePixelRatio || 1;
    const side = kPlayfield * zoom;
    stage.canvas.style.width = `${side / ratio}px`;
    stage.canvas.style.height = `${side / ratio}px`;
    document.documentElement.style.setProperty('--field', `${side / ratio}px`);
    alignToDevicePixels();
    refreshZoomItems();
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

  // The picture is the program's own memory, seen in place; the canvas copies the rows that
  // changed, and keeps the others from the frames before. The view is made again only when
  // the program's memory has grown (a new buffer) or the picture has moved.
  let firstFrameAt = null;
  let frame = null;
  function present(rgba, width, height, firstRow, rowCount) {
    if (firstFrameAt === null) firstFrameAt = performance.now();
    if (!frame || frame.data.buffer !== rgba.buffer || frame.offset !== rgba.byteOffset
        || frame.image.width !== width || frame.image.height !== height) {
      const view = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, width * height * 4);
      frame = { data: view, offset: rgba.byteOffset, image: new ImageData(view, width, height) };
    }
    if (rowCount > 0) stage.context.putImageData(frame.image, 0, 0, 0, firstRow, width, rowCount);
  }

  // A canvas whose drawing the browser dropped (memory pressure) gets the whole last frame.
  function presentAgain() {
    if (frame && frame.data.length) stage.context.putImageData(frame.image, 0, 0);
  }

  function showZoom(zoom) {
    stage.chosen = zoom;
    applyZoom();
  }

  function chooseZoom(zoom) {
    queue(Kind.zoom, Math.max(1, Math.min(zoom, largestZoom())));
  }

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if ($('game').requestFullscreen) {
      $('game').requestFullscreen().catch(() => say('This browser does not allow full screen.'));
    }
  }

  // ---- The menu bar --------------------------------------------------------------------
  const menu = { bar: null, titles: [], popups: [], items: new Map(), open: -1, active: false };
  const kZoomHome = 'Options';

  function buildMenuBar(json) {
    menu.bar = $('menubar');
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
      if (popup.text.replace('&', '') === kZoomHome) {
        list.append(separator());
        const zoom = document.createElement('div');
        zoom.className = 'zoom-items';
        list.append(zoom);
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
    if (id) {
      item.dataset.command = id;
      menu.items.set(id, item);
    }
    return item;
  }

  function refreshZoomItems() {
    const holder = document.querySelector('.zoom-items');
    if (!holder) return;
    holder.replaceChildren();
    const largest = largestZoom();
    for (let z = 1; z <= Math.max(largest, stage.zoom); ++z) {
      const item = menuItem(z <= 9 ? `&${z}x` : `${z}x`, 0, true, () => chooseZoom(z));
      item.setAttribute('role', 'menuitemradio');
      item.setAttribute('aria-checked', String(z === stage.zoom));
      holder.append(item);
    }
    holder.append(menuItem('&Full Screen', 0, false, toggleFullScreen));
  }

  function enableMenuItem(id, enabled) {
    const item = menu.items.get(id);
    if (item) item.setAttribute('aria-disabled', String(!enabled));
  }

  function checkMenuItem(id, checked) {
    const item = menu.items.get(id);
    if (item) {
      item.setAttribute('role', 'menuitemcheckbox');
      item.setAttribute('aria-checked', String(checked));
    }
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
    if (modals.length) return;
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
  function selectMenuBar() {
    if (modals.length) return;
    closeMenu();
    menu.active = true;
    menu.titles[0].focus();
  }

  function closeMenu() {
    if (menu.open >= 0) {
      menu.popups[menu.open].hidden = true;
      menu.titles[menu.open].setAttribute('aria-expanded', 'false');
    }
    menu.open = -1;
    menu.active = false;
    if (menu.bar && menu.bar.contains(document.activeElement)) document.activeElement.blur();
  }

  function popupItems(index) {
    return Array.from(menu.popups[index].querySelectorAll('button'));
  }

  // Arrows, Enter, Escape and the access letters while the menu bar has the keyboard.
  function menuKey(event) {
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
          const found = menu.titles.findIndex((title) => title.dataset.access === letter);
          if (found >= 0) openMenu(found, true);
        }
      }
    }
  }

  // ---- Panes, notices, the closed state ------------------------------------------------
  // The score changes with nearly every tick: its text is changed in place, and a text that
  // is already shown is left alone, so the page lays out again only what changed.
  const paneTexts = new Map();
  function setPaneText(pane, value) {
    let shown = paneTexts.get(pane);
    if (!shown) {
      const element = $(pane === 1 ? 'score' : 'status');
      shown = document.createTextNode('');
      element.replaceChildren(shown);
      paneTexts.set(pane, shown);
    }
    if (shown.data !== value) shown.data = value;
  }

  const said = new Set();
  function say(message) {
    if (said.has(message)) return;
    said.add(message);
    const line = document.createElement('p');
    line.textContent = message;
    $('notices').append(line);
  }

  function showVerdict(value) {
    $('verdict').textContent = value;
    $('verdict').hidden = false;
  }

  function showClosed() {
    closed = true;
    sound.stopAll();
    $('game').hidden = true;
    $('closed-kept').textContent = storage.kept ? 'Your results are kept.'
                                                : 'This browser did not let the page keep them.';
    $('closed').hidden = false;
    $('again').focus();
  }

  // ---- Boxes and dialogs ---------------------------------------------------------------
  const modals = [];
  let modalCount = 0;

  function answer(modal, value) {
    queue(Kind.answer, modal.number, value);
  }

  function placeModal(box, x, y) {
    const field = stage.canvas.getBoundingClientRect();
    const left = Math.max(0, Math.min(field.left + x, window.innerWidth - box.offsetWidth));
    const top = Math.max(0, Math.min(field.top + y, window.innerHeight - box.offsetHeight));
    box.style.left = `${left}px`;
    box.style.top = `${top}px`;
  }

  function openModal(box, title, onEnter, onEscape) {
    closeMenu();
    const modal = { number: ++modalCount, box, items: new Map(), onEnter, onEscape,
                    focusBefore: document.activeElement };
    const backdrop = document.createElement('div');
    backdrop.className = 'backdrop';
    // A click beside the box leaves the focus where it was, in the box.
    backdrop.addEventListener('mousedown', (event) => {
      if (event.target === backdrop) event.preventDefault();
    });
    box.setAttribute('aria-modal', 'true');
    box.classList.add('window');
    const bar = document.createElement('div');
    bar.className = 'title';
    bar.id = `modal-title-${modal.number}`;
    bar.textContent = title;
    box.setAttribute('aria-labelledby', bar.id);
    box.prepend(bar);
    backdrop.append(box);
    document.body.append(backdrop);
    modal.backdrop = backdrop;
    box.addEventListener('keydown', (event) => modalKey(modal, event));
    modals.push(modal);
    return modal;
  }

  function focusables(modal) {
    return Array.from(modal.box.querySelectorAll('button, input'))
      .filter((element) => !element.disabled);
  }

  function modalKey(modal, event) {
    if (modal !== modals[modals.length - 1]) return;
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
    }
  }

  function openMessageBox(message, caption, icon, yesNo) {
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
    const choices = yesNo ? [['&Yes', kIdYes], ['&No', kIdNo]] : [['OK', kIdOk]];
    const modal = openModal(box, caption, () => answer(modal, choices[0][1]),
                            () => answer(modal, yesNo ? kIdNo : kIdOk));
    for (const [label, value] of choices) {
      const button = labelled(document.createElement('button'), label);
      button.type = 'button';
      button.addEventListener('click', () => answer(modal, value));
      buttons.append(button);
      modal.items.set(value, button);
    }
    // Y and N answer as the access letters do.
    box.addEventListener('keydown', (event) => {
      const found = Array.from(buttons.children).find(
        (b) => b.dataset.access && b.dataset.access === event.key.toLowerCase());
      if (found) found.click();
    });
    placeModal(box, 40, 100);
    buttons.firstChild.focus();
    return modal.number;
  }

  function makeControl(modal, control) {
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
        element.alt = control.name || 'DRAVIK';
        break;
      case 'frame':
        element = document.createElement('div');
        element.className = 'sunken';
        break;
      case 'edit':
        element = document.createElement('input');
        element.type = 'text';
        element.maxLength = 19;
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
    element.style.left = `${control.x}px`;
    element.style.top = `${control.y}px`;
    element.style.width = `${control.width}px`;
    element.style.height = `${control.height}px`;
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

  function openDialog(layout) {
    const box = document.createElement('div');
    box.setAttribute('role', 'dialog');
    box.className = 'dialog';
    const client = document.createElement('div');
    client.className = 'client';
    client.style.width = `${layout.width}px`;
    client.style.height = `${layout.height}px`;
    box.append(client);
    const modal = openModal(box, layout.title, () => answer(modal, kIdOk),
                            () => answer(modal, kIdCancel));
    for (const control of layout.controls) client.append(makeControl(modal, control));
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
    placeModal(box, layout.x, layout.y);
    // The first control that takes the focus has it; a grayed one hands it on.
    setTimeout(() => {
      const first = focusables(modal)[0];
      if (first && modals.includes(modal)) first.focus();
    }, 0);
    return modal.number;
  }

  function findModal(number) {
    return modals.find((modal) => modal.number === number);
  }

  function closeModal(number) {
    const modal = findModal(number);
    if (!modal) return;
    modal.backdrop.remove();
    modals.splice(modals.indexOf(modal), 1);
    const top = modals[modals.length - 1];
    if (top) {
      (focusables(top)[0] ?? top.box).focus();
    } else if (modal.focusBefore && document.contains(modal.focusBefore)) {
      modal.focusBefore.focus();
    } else {
      stage.canvas.focus();
    }
  }

  function item(modal, id) {
    return findModal(modal)?.items.get(id);
  }

  function setItemText(modal, id, value) {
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

  function getItemText(modal, id) {
    const element = item(modal, id);
    if (!element) return '';
    if (element instanceof HTMLInputElement) return element.value;
    if (element instanceof HTMLFieldSetElement) return element.firstChild.textContent;
    return element.textContent;
  }

  function setItemPicture(modal, id, rgba, width, height) {
    const element = item(modal, id);
    if (!element) return;
    const picture = document.createElement('canvas');
    picture.width = width;
    picture.height = height;
    picture.getContext('2d').putImageData(
      new ImageData(new Uint8ClampedArray(rgba.buffer), width, height), 0, 0);
    element.replaceChildren(picture);
  }

  function enableItem(modal, id, enabled) {
    const element = item(modal, id);
    if (element && 'disabled' in element) element.disabled = !enabled;
  }

  function resizeItem(modal, id, width, height) {
    const element = item(modal, id);
    if (element) {
      element.style.width = `${width}px`;
      element.style.height = `${height}px`;
    }
  }

  // ---- Sound ---------------------------------------------------------------------------
  // WebAudio with the lowest latency it offers. Until the first key or click the browser
  // holds the sound back: cues of that time are dropped, not played late in a burst, and
  // music asked for then starts at the unlock.
  const sound = (() => {
    const Context = window.AudioContext || window.webkitAudioContext;
    const context = Context ? new Context({ latencyHint: 0 }) : null;
    const waves = new Map();
    const music = { buffer: null, loaded: false, playing: false, offset: 0, started: 0,
                    source: null };

    function load(name, file) {
      if (!context) return Promise.resolve();
      return fetch(file).then((r) => r.arrayBuffer())
        .then((bytes) => context.decodeAudioData(bytes))
        .then((buffer) => waves.set(name.toLowerCase(), buffer))
        .catch(() => {});
    }
    for (const name of ['Boom.wav', 'Pop.wav', 'Swish.wav']) load(name, `sounds/${name}`);
    load('music', 'sounds/dravik2.ogg');

    function running() {
      return context && context.state === 'running';
    }

    function unlock() {
      if (context && context.state !== 'running') {
        context.resume().then(() => { if (music.playing && !music.source) startMusic(); });
      }
    }

    function playWave(name) {
      const buffer = waves.get(name.toLowerCase());
      if (!running() || !buffer) return;
      const source = context.createBufferSource();
      source.buffer = buffer;
      source.connect(context.destination);
      source.start();
    }

    function startMusic() {
      const buffer = waves.get('music');
      if (!running() || !buffer || music.offset >= buffer.duration) return;
      const source = context.createBufferSource();
      source.buffer = buffer;
      source.connect(context.destination);
      source.onended = () => {
        if (music.source === source) {
          music.source = null;
          music.offset = buffer.duration;  // once through, as in the window
        }
      };
      source.start(0, music.offset);
      music.started = context.currentTime - music.offset;
      music.source = source;
    }

    function stopMusic() {
      if (music.source) {
        const source = music.source;
        music.source = null;
        music.offset = context.currentTime - music.started;
        source.stop();
      }
    }

    function command(verb) {
      switch (verb) {
        case 'open':
          music.loaded = true;
          music.offset = 0;
          break;
        case 'play':
          if (!music.loaded) return;
          music.playing = true;
          if (!music.source) startMusic();
          break;
        case 'seek': {
          const was = music.source != null;
          stopMusic();
          music.offset = 0;
          if (was) startMusic();
          break;
        }
        case 'stop':
          music.playing = false;
          stopMusic();
          break;
        case 'close':
          music.playing = false;
          stopMusic();
          music.loaded = false;
          music.offset = 0;
          break;
      }
    }

    function stopAll() {
      command('close');
    }

    return { unlock, playWave, music: command, stopAll, context };
  })();

  // ---- Storage -------------------------------------------------------------------------
  // The settings folder is emscripten's IDBFS: IndexedDB under it, read before the program
  // starts and written after each save. Refused or full, the game plays from memory.
  const storage = (() => {
    const folder = '/dravik';
    const state = { kept: false, writing: false, again: false, leaving: false };

    function mount() {
      FS.mkdir(folder);
      try {
        if (!window.indexedDB) throw new Error('no IndexedDB');
        FS.mount(IDBFS, {}, folder);
        letFsyncsGoWhileLeaving();
      } catch (error) {
        return Promise.resolve(false);
      }
      return new Promise((resolve) => {
        FS.syncfs(true, (error) => resolve(!error));
      });
    }

    function lose() {
      state.kept = false;
      say('The browser refused to keep more: your results from now on will not be kept.');
    }

    // Each fsync of the program (a save makes two) waits for a whole sync to IndexedDB, which
    // reads it before it writes. A tab that is being closed or reloaded may go before that
    // comes back, and the program would wait on it for ever, its save unfinished: while the
    // tab is leaving, an fsync returns at once, and the sync after the save writes instead.
    function letFsyncsGoWhileLeaving() {
      const syncfs = IDBFS.syncfs;
      IDBFS.syncfs = (mount, populate, callback) => {
        if (state.leaving && !populate) {
          callback(null);
          return;
        }
        syncfs(mount, populate, callback);
      };
    }

    // The folder's files put in one transaction begun at once, in the same task as the
    // hiding: the last chance a leaving tab surely has.
    function writeAtOnce() {
      try {
        const mount = FS.lookupPath(folder).node.mount;
        IDBFS.getDB(mount.mountpoint, (error, db) => {
          if (error) return;
          const transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
          const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
          IDBFS.getLocalSet(mount, (failure, local) => {
            if (failure) return;
            for (const path of Object.keys(local.entries)) {
              IDBFS.loadLocalEntry(path, (missing, entry) => {
                if (!missing) IDBFS.storeRemoteEntry(store, path, entry, () => {});
              });
            }
          });
          // Committed now, not when the task ends, which a closing tab may not see.
          transaction.commit?.();
        });
      } catch (error) {
        // The usual sync tells of a refusal.
      }
    }

    // Until the end of this task: the tab is hidden or left, and what is saved now may be the
    // last the page does.
    function leaving() {
      state.leaving = true;
      setTimeout(() => { state.leaving = false; }, 0);
    }

    function sync() {
      if (!state.kept) return;
      if (state.leaving) {
        writeAtOnce();
        // The usual sync, which also lets go of removed files, if the page is still there.
        setTimeout(sync, 0);
        return;
      }
      if (state.writing) {
        state.again = true;
        return;
      }
      state.writing = true;
      FS.syncfs(false, (error) => {
        state.writing = false;
        if (error) {
          lose();
          return;
        }
        if (state.again) {
          state.again = false;
          sync();
        }
        games.refresh();
      });
    }

    return {
      folder,
      get kept() { return state.kept; },
      start() {
        return mount().then((kept) => { state.kept = kept; });
      },
      sync,
      leaving,
      get settled() { return !state.writing && !state.again; },
    };
  })();

  // ---- Links and kept games ------------------------------------------------------------
  function toBase64Url(bytes) {
    let binary = '';
    for (const byte of bytes) binary += String.fromCharCode(byte);
    return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  function fromBase64Url(value) {
    if (!/^[A-Za-z0-9_-]*$/.test(value) || value.length % 4 === 1) return null;
    const binary = atob(value.replace(/-/g, '+').replace(/_/g, '/'));
    return Uint8Array.from(binary, (c) => c.charCodeAt(0));
  }

  function shareLink(bytes) {
    const here = new URL(location.href);
    here.hash = `watch=${toBase64Url(bytes)}`;
    return here.href;
  }

  // kind: 0 no link, 1 the game's bytes, 2 a line on why there is none.
  function takeWatchLink(kind) {
    const hash = location.hash;
    const set = (value) => { Module.HEAP32[kind >> 2] = value; };
    if (!hash.startsWith('#watch=')) {
      set(0);
      return 0;
    }
    const value = hash.slice('#watch='.length);
    if (value.length > kMaxLinkLength) {
      set(2);
      return bytesForProgram(encode('This link is far too long to hold a DRAVIK game.'));
    }
    const bytes = fromBase64Url(value);
    if (bytes === null || bytes.length === 0) {
      set(2);
      return bytesForProgram(encode('This link is damaged: it holds no DRAVIK game.'));
    }
    set(1);
    return bytesForProgram(bytes);
  }

  function download(name, bytes) {
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  const games = {
    refresh() {
      const list = $('games');
      if (!list || typeof FS === 'undefined') return;
      let names = [];
      try {
        names = FS.readdir(`${storage.folder}/replays`).filter((n) => n.endsWith('.dvr'));
      } catch (error) {
        names = [];
      }
      names.sort((a, b) => (a === 'last.dvr' ? -1 : b === 'last.dvr' ? 1 : b.localeCompare(a)));
      list.replaceChildren();
      for (const name of names) {
        const bytes = FS.readFile(`${storage.folder}/replays/${name}`);
        const row = document.createElement('li');
        const what = document.createElement('span');
        const score = /^game-\d+-(\d+)(?:-\d+)?\.dvr$/.exec(name);
        what.textContent = name === 'last.dvr' ? 'The last game'
                                               : `A table entry, score ${score ? score[1] : '?'}`;
        const share = document.createElement('button');
        share.type = 'button';
        share.textContent = 'Share this game';
        share.addEventListener('click', () => {
          const link = shareLink(bytes);
          $('share-link').value = link;
          $('share').hidden = false;
          if (navigator.clipboard) navigator.clipboard.writeText(link).catch(() => {});
        });
        const save = document.createElement('button');
        save.type = 'button';
        save.textContent = 'Download';
        save.addEventListener('click', () => download(name, bytes));
        row.append(what, share, save);
        list.append(row);
      }
      $('no-games').hidden = names.length > 0;
    },
  };

  function downloadSettings() {
    try {
      download('registry.reg', FS.readFile(`${storage.folder}/registry.reg`));
    } catch (error) {
      say('There are no settings to download yet: they are written when the game ends.');
    }
  }

  function openRecording(file) {
    file.arrayBuffer().then((buffer) => {
      location.hash = `watch=${toBase64Url(new Uint8Array(buffer))}`;
      location.reload();
    });
  }

  // ---- Input ---------------------------------------------------------------------------
  let altAlone = false;

  function onKeyDown(event) {
    if (closed || modals.length) return;
    if (event.key === 'Alt') {
      altAlone = !event.repeat;
      event.preventDefault();
      return;
    }
    altAlone = false;
    if (menu.active) {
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
      const found = menu.titles.findIndex((t) => t.dataset.access === event.key.toLowerCase());
      if (found >= 0) {
        event.preventDefault();
        openMenu(found, true);
      }
      return;
    }
    if (event.ctrlKey || event.metaKey) return;
    if (event.target instanceof HTMLInputElement || event.target instanceof HTMLButtonElement &&
        event.target.closest('#kept')) return;
    const virtualKey = keys[event.key];
    if (virtualKey !== undefined) {
      event.preventDefault();
      queue(Kind.key, virtualKey, 1);
    }
    if (event.key.length === 1) {
      event.preventDefault();
      queue(Kind.char, byteOf.get(event.key) ?? 0x3f);
    }
  }

  function onKeyUp(event) {
    if (closed) return;
    if (event.key === 'Alt') {
      if (altAlone && !modals.length) {
        if (menu.active) closeMenu(); else selectMenuBar();
      }
      altAlone = false;
      event.preventDefault();
      return;
    }
    if (modals.length || menu.active) return;
    const virtualKey = keys[event.key];
    if (virtualKey !== undefined) {
      event.preventDefault();
      queue(Kind.key, virtualKey, 0);
    }
  }

  // A hidden tab or a page without the focus pauses the game, as a lost focus does.
  function onFocusLoss() {
    queue(Kind.focusLoss);
  }

  // Closing or reloading the tab gives the program no time to end, and these are the last
  // events a browser surely sends: the program stores what an Exit would and starts the sync
  // to IndexedDB at once, in the microtasks that follow this handler.
  function onLeaving() {
    onFocusLoss();
    storage.leaving();
    queue(Kind.leaving);
  }

  function onFocusGain() {
    if (!document.hidden) queue(Kind.focusGain);
  }

  // ---- Gamepads ------------------------------------------------------------------------
  // The standard mapping: the d-pad or the left stick steers, Start pauses, Back starts a new
  // game, A answers Yes or OK and B No or Cancel. Pads come and go at any time.
  const pads = { held: { left: false, right: false, up: false, down: false, start: false,
                         back: false, accept: false, cancel: false } };

  function readPads() {
    const now = { left: false, right: false, up: false, down: false, start: false,
                  back: false, accept: false, cancel: false };
    for (const pad of navigator.getGamepads ? navigator.getGamepads() : []) {
      if (!pad || !pad.connected) continue;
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
    if (closed || document.hidden || !document.hasFocus()) return;
    const top = modals[modals.length - 1];
    if (top) {
      if (down('accept')) top.onEnter();
      else if (down('cancel')) top.onEscape();
      return;
    }
    if (menu.active) return;
    for (const [name, virtualKey] of [['left', 0x25], ['up', 0x26], ['right', 0x27],
                                      ['down', 0x28]]) {
      if (now[name]) queue(Kind.key, virtualKey, 1);
      else if (before[name]) queue(Kind.key, virtualKey, 0);
    }
    if (down('start')) queue(Kind.char, 0x70);
    if (down('back')) queue(Kind.char, 0x6e);
  }

  // ---- Start ---------------------------------------------------------------------------
  function wait(milliseconds) {
    return new Promise((resolve) => {
      if (events.length) {
        resolve();
        return;
      }
      let timer = null;
      wake = () => {
        if (timer !== null) clearTimeout(timer);
        resolve();
      };
      if (milliseconds >= 0) {
        timer = setTimeout(() => {
          wake = null;
          resolve();
        }, milliseconds);
      }
    });
  }

  function takeEvent(out) {
    if (!events.length) return 0;
    const [kind, a, b] = events.shift();
    Module.HEAP32[out >> 2] = a;
    Module.HEAP32[(out >> 2) + 1] = b;
    return kind;
  }

  function setUp() {
    stage.canvas = $('field');
    stage.context = stage.canvas.getContext('2d', { alpha: false });
    stage.canvas.addEventListener('contextrestored', presentAgain);
    applyZoom();
    window.addEventListener('resize', applyZoom);
    new ResizeObserver(alignToDevicePixels).observe(document.body);
    document.addEventListener('fullscreenchange', applyZoom);
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`)
      .addEventListener?.('change', applyZoom);
    // Any key unlocks the sound, also one that a box or dialog takes.
    document.addEventListener('keydown', () => sound.unlock(), true);
    document.addEventListener('keydown', onKeyDown);
    document.addEventListener('keyup', onKeyUp);
    document.addEventListener('pointerdown', (event) => {
      sound.unlock();
      if (menu.active && !menu.bar.contains(event.target)) closeMenu();
    });
    window.addEventListener('blur', onFocusLoss);
    window.addEventListener('focus', onFocusGain);
    document.addEventListener('visibilitychange', () => {
      if (document.hidden) onLeaving(); else onFocusGain();
    });
    window.addEventListener('pagehide', onLeaving);
    setInterval(pollPads, 50);
    $('fullscreen').addEventListener('click', toggleFullScreen);
    $('settings-download').addEventListener('click', downloadSettings);
    $('open-file').addEventListener('change', (event) => {
      if (event.target.files[0]) openRecording(event.target.files[0]);
    });
    $('again').addEventListener('click', () => {
      history.replaceState(null, '', location.pathname + location.search);
      location.reload();
    });
    if ('serviceWorker' in navigator && location.protocol !== 'file:') {
      navigator.serviceWorker.register('sw.js').catch(() => {});
    }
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

  return {
    // For the program (page.cpp).
    benchTicks, benchResult, get bench() { return bench; },
    get firstFrameAt() { return firstFrameAt; },
    text, encode, bytesForProgram, takeEvent, wait,
    buildMenuBar, enableMenuItem, checkMenuItem, setPaneText, showZoom, present,
    openDialog, openMessageBox, closeModal, setItemText, getItemText, setItemPicture,
    enableItem, resizeItem, sound, storage, takeWatchLink, showVerdict, showClosed, say,
    // For the page itself and its tests.
    setUp, games, shareLink, toBase64Url, stage, get modals() { return modals; },
    get lastFrame() { return frame && frame.data; },
    get closed() { return closed; },
  };
})();

// emscripten's module: the settings folder is read from IndexedDB before main runs.
var Module = {
  preRun: [() => {
    Module.addRunDependency('storage');
    DravikPage.storage.start().then(() => {
      DravikPage.games.refresh();
      Module.removeRunDependency('storage');
    });
  }],
  print: (line) => console.log(line),
  printErr: (line) => console.warn(line),
};

DravikPage.setUp();
