// The settings folder is emscripten's IDBFS: IndexedDB under it, read before the program
// starts and written after each save. Refused or full, the game plays from memory.
import { say } from './notices.js';

const texts = {
  refused: 'The browser refused to keep more: your results from now on will not be kept.',
};

export const keptFolder = '/dravik';
const state = { kept: false, writing: false, again: false, leaving: false, synced: () => {} };

function mount() {
  FS.mkdir(keptFolder);
  try {
    if (!window.indexedDB) throw new Error('no IndexedDB');
    FS.mount(IDBFS, {}, keptFolder);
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
  say(texts.refused);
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
    const mount = FS.lookupPath(keptFolder).node.mount;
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
export function storageLeaving() {
  state.leaving = true;
  setTimeout(() => { state.leaving = false; }, 0);
}

export function storeFiles() {
  if (!state.kept) return;
  if (state.leaving) {
    writeAtOnce();
    // The usual sync, which also lets go of removed files, if the page is still there.
    setTimeout(storeFiles, 0);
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
      storeFiles();
    }
    state.synced();
  });
}

// Reads the folder from IndexedDB; onSynced runs after each write that succeeded.
export function startStorage(onSynced) {
  state.synced = onSynced;
  return mount().then((kept) => { state.kept = kept; });
}

export function storageKept() {
  return state.kept;
}

// No write is under way or asked for.
export function storageSettled() {
  return !state.writing && !state.again;
}
