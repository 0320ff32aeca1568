// The settings folder (/dravik) lives in the page's memory and is kept in the browser's
// IndexedDB, in the database and layout of emscripten's IDBFS, where earlier visits kept it.
// Each tab has a copy of its own. The program changes it only inside a change of its
// settings lock (beginChange .. endChange), which is a Web Lock that every tab of the site
// shares: a change first takes in what other tabs stored meanwhile, and ends by storing what
// this tab changed, and only that, so that nothing another tab wrote is ever undone or
// removed. The other tabs hear of it on a BroadcastChannel. Refused or full, the game plays
// from memory, says so once, and tries again at the next change. A tab that keeps the lock
// too long (frozen or stopped in a change) is waited for in the background.
import { say } from './notices.js';
import { N_ } from './language.js';
import { isQuotaExceeded, reasonOf } from './reasons.js';

const texts = {
  refused: N_('The browser refused to keep more: your results from now on will not be kept.'),
  // TRANSLATORS: %s is the browser's reason, such as "Input/output error".
  notKept: N_('The browser did not keep your results (%s): from now on they will not be kept.'),
  waited: N_('Another tab of DRAVIK has been keeping its results for several seconds (it may '
             + 'be frozen or stopped): this tab goes on, and keeps its own results as soon as '
             + 'that tab is done.'),
};

export const keptFolder = '/dravik';
const kStoreName = 'FILE_DATA';
const kDatabaseVersion = 21;
const kChangeLock = 'dravik-settings';
const kRunningLock = 'dravik-running';
const kChannel = 'dravik-storage';
// A change takes milliseconds; a tab that holds the lock far longer is frozen or stopped in
// the middle of one, and must not stop the others for ever (as long as a copy of the game
// waits for another on the desktop).
const kLockPatienceMs = 3000;

const state = {
  db: null,           // the open database; none: the game plays from memory
  kept: false,        // the last change reached the database
  known: new Map(),   // path -> time of each entry as last read from or stored to it
  release: null,      // lets go of the lock of the change under way
  locked: true,       // the change under way holds the lock
  waiting: false,     // another tab held it too long: this one waits in the background
  starting: false,    // the lock is held from the first reading to the program's first wait
  busy: 0,            // changes begun and not yet stored
  othersRunning: true,
  channel: null,
  changed: () => {},  // the folder changed
  heard: () => {},    // another tab stored a change
};

function request(operation) {
  return new Promise((resolve, reject) => {
    operation.onsuccess = () => resolve(operation.result);
    operation.onerror = () => reject(operation.error);
  });
}

function openDatabase() {
  let opening;
  try {
    opening = indexedDB.open(keptFolder, kDatabaseVersion);
  } catch (error) {
    return Promise.resolve(null);
  }
  opening.onupgradeneeded = () => {
    const db = opening.result;
    const files = db.objectStoreNames.contains(kStoreName)
      ? opening.transaction.objectStore(kStoreName) : db.createObjectStore(kStoreName);
    if (!files.indexNames.contains('timestamp')) {
      files.createIndex('timestamp', 'timestamp', { unique: false });
    }
  };
  return request(opening).catch(() => null);
}

const timeOf = (value) => (value instanceof Date ? value.getTime() : Number(value));

// Every entry of the folder here, with the time it was last changed.
function localTimes() {
  const times = new Map();
  const look = (folder) => {
    for (const name of FS.readdir(folder)) {
      if (name === '.' || name === '..') continue;
      const path = `${folder}/${name}`;
      const stat = FS.stat(path);
      times.set(path, stat.mtime.getTime());
      if (FS.isDir(stat.mode)) look(path);
    }
  };
  look(keptFolder);
  return times;
}

function changedHere(path, local) {
  return local.get(path) !== state.known.get(path);
}

// The database's paths with their times, and the entries whose times differ from those known
// here, read whole; in one transaction, so that the view is one that a whole change left.
function readStored(db) {
  return new Promise((resolve, reject) => {
    const transaction = db.transaction([kStoreName], 'readonly');
    const files = transaction.objectStore(kStoreName);
    const times = new Map();
    const entries = new Map();
    files.index('timestamp').openKeyCursor().onsuccess = (event) => {
      const cursor = event.target.result;
      if (!cursor) return;
      const path = cursor.primaryKey;
      const time = timeOf(cursor.key);
      times.set(path, time);
      if (state.known.get(path) !== time) {
        files.get(path).onsuccess = (got) => entries.set(path, got.target.result);
      }
      cursor.continue();
    };
    transaction.oncomplete = () => resolve({ times, entries });
    transaction.onabort = () => reject(transaction.error);
  });
}

// What other tabs stored since, made here too, but where this tab changed the same file
// and has not stored it yet: that change is stored next.
function takeIn({ times, entries }) {
  const local = localTimes();
  for (const path of [...entries.keys()].sort()) {
    if (changedHere(path, local)) continue;
    const entry = entries.get(path);
    const time = times.get(path);
    try {
      if (FS.isDir(entry.mode)) {
        FS.mkdirTree(path, entry.mode);
      } else {
        FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
        FS.writeFile(path, entry.contents);
        FS.chmod(path, entry.mode);
      }
      FS.utime(path, time, time);
      state.known.set(path, time);
    } catch (error) {
      // What cannot be made here stays in the database.
    }
  }
  for (const path of [...state.known.keys()].sort().reverse()) {
    if (times.has(path) || changedHere(path, local)) continue;
    try {
      if (FS.isDir(FS.stat(path).mode)) FS.rmdir(path); else FS.unlink(path);
      state.known.delete(path);
    } catch (error) {
      // A folder that still holds files of this tab.
    }
  }
}

// The entries this tab made or changed, as they are now, and those it removed.
function changesHere() {
  const local = localTimes();
  const put = [];
  for (const [path, time] of local) {
    if (!changedHere(path, local)) continue;
    const stat = FS.stat(path);
    const entry = { timestamp: new Date(time), mode: stat.mode };
    if (FS.isFile(stat.mode)) entry.contents = FS.readFile(path);
    put.push([path, entry]);
  }
  const removed = [...state.known.keys()].filter((path) => !local.has(path));
  return { put, removed };
}

// Null once stored; otherwise why not.
function store(db, { put, removed }) {
  return new Promise((resolve) => {
    let transaction;
    try {
      transaction = db.transaction([kStoreName], 'readwrite');
      const files = transaction.objectStore(kStoreName);
      for (const [path, entry] of put) files.put(entry, path);
      for (const path of removed) files.delete(path);
    } catch (error) {
      resolve(error);
      return;
    }
    transaction.oncomplete = () => {
      for (const [path, entry] of put) state.known.set(path, entry.timestamp.getTime());
      for (const path of removed) state.known.delete(path);
      resolve(null);
    };
    // A full quota aborts the transaction; nothing of it is stored.
    transaction.onabort = () => resolve(transaction.error);
  });
}

// A full quota is what the refusal says (so is an abort that names no reason); another reason
// is named.
function sayNotKept(error) {
  if (!error || isQuotaExceeded(error)) say(texts.refused);
  else say(texts.notKept, reasonOf(error));
}

// The lock's release, or null where another tab has held it past patience: this tab then
// says so, once, and goes on without it, storing nothing until that tab is done (the program
// keeps what it has not stored meanwhile), and does not wait at each change again.
function takeLock() {
  if (!navigator.locks) return Promise.resolve(() => {});
  if (state.waiting) return Promise.resolve(null);
  return new Promise((resolve) => {
    const options = typeof AbortSignal.timeout === 'function'
      ? { signal: AbortSignal.timeout(kLockPatienceMs) } : {};
    navigator.locks.request(kChangeLock, options, () => new Promise((release) => {
      resolve(release);
    })).catch((error) => {
      if (error?.name === 'TimeoutError' || error?.name === 'AbortError') {
        waitInBackground();
        resolve(null);
      } else {
        resolve(() => {});
      }
    });
  });
}

// Once the other tab is done, the program stores what it kept meanwhile, as when another tab
// has stored a change.
function waitInBackground() {
  state.waiting = true;
  say(texts.waited);
  navigator.locks.request(kChangeLock, () => {
    state.waiting = false;
    state.heard();
  }).catch(() => {
    state.waiting = false;
  });
}

async function otherTabsRunning() {
  if (!navigator.locks) return true;
  try {
    const { held, pending } = await navigator.locks.query();
    return [...held, ...pending].filter((lock) => lock.name === kRunningLock).length > 1;
  } catch (error) {
    return true;
  }
}

// While the page is open it is known to the other tabs as running.
function holdWhileRunning() {
  navigator.locks?.request(kRunningLock, { mode: 'shared' }, () => new Promise(() => {}))
    .catch(() => {});
}

function listenToOtherTabs() {
  if (typeof BroadcastChannel !== 'function') return;
  state.channel = new BroadcastChannel(kChannel);
  state.channel.onmessage = () => state.heard();
}

// The program's change of the folder begins: once no other tab changes it, with what they
// stored meanwhile. While the program starts, the folder read before is still as stored,
// and the change begins at once: no event of the page comes between the program's start
// and its first wait.
export async function beginChange() {
  ++state.busy;
  if (state.starting) return;
  const release = await takeLock();
  state.locked = release !== null;
  state.release = release;
  if (state.db) {
    try {
      takeIn(await readStored(state.db));
    } catch (error) {
      // Read again at the next change.
    }
  }
  state.othersRunning = await otherTabsRunning();
}

// ... and ends: what this tab changed is stored, and the lock is let go once it is.
export function endChange() {
  const release = state.starting ? () => {} : state.release ?? (() => {});
  if (!state.starting) state.release = null;
  const changes = changesHere();
  const done = (stored) => {
    release();
    --state.busy;
    if (stored) state.channel?.postMessage('stored');
    state.changed();
  };
  if (!changes.put.length && !changes.removed.length) {
    done(false);
    return;
  }
  // Without the lock, what changed stays here, for the next change that has it to store.
  if (!state.db || !state.locked) {
    done(false);
    return;
  }
  store(state.db, changes).then((failure) => {
    const stored = failure === null;
    if (stored) {
      state.kept = true;
    } else if (state.kept) {
      state.kept = false;
      sayNotKept(failure);
    }
    done(stored);
  });
}

// The program has started and waits for the page's events: the lock goes to other tabs.
export function programWaits() {
  if (!state.starting) return;
  state.starting = false;
  const release = state.release;
  state.release = null;
  release?.();
}

export function otherTabsMayRun() {
  return state.othersRunning;
}

// Whether the change under way holds the lock; whether this tab waits for another to be done.
export function changeLocked() {
  return state.locked;
}

export function waitingForOtherTab() {
  return state.waiting;
}

// Reads the folder from IndexedDB, under the lock, which is kept until the program waits
// for the first time. onChanged runs after each change of the folder; onHeard when another
// tab stored one.
export async function startStorage(onChanged, onHeard) {
  state.changed = onChanged;
  state.heard = onHeard;
  FS.mkdir(keptFolder);
  holdWhileRunning();
  listenToOtherTabs();
  const release = await takeLock();
  state.locked = release !== null;
  state.release = release;
  state.starting = true;
  state.othersRunning = await otherTabsRunning();
  state.db = window.indexedDB ? await openDatabase() : null;
  if (!state.db) return;
  try {
    takeIn(await readStored(state.db));
    state.kept = true;
  } catch (error) {
    state.db = null;
  }
}

export function storageKept() {
  return state.kept;
}

// No change is under way or being stored.
export function storageSettled() {
  return state.busy === 0;
}
