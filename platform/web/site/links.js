// The games a player keeps and shares: the kept recordings listed below the game with their
// share links and downloads, a link that brings a game to watch, a recording opened from a
// file, and the settings to download.
import { bytesForProgram, encode } from './program.js';
import { keptFolder } from './storage.js';
import { say } from './notices.js';
import { N_, filled, t } from './language.js';

const texts = {
  // Handed to the program in English, which shows them in a box in the player's language.
  tooLong: N_('This link is far too long to hold a DRAVIK game.'),
  damaged: N_('This link is damaged: it holds no DRAVIK game.'),
  // TRANSLATORS: in the list of kept games below the playfield: the last game played.
  lastGame: N_('The last game'),
  // TRANSLATORS: a game kept below the playfield; %s is its score.
  tableEntry: N_('A table entry, score %s'),
  // TRANSLATORS: a button beside a kept game below the playfield: share a link to it.
  share: N_('Share this game'),
  // TRANSLATORS: the title a shared link to a kept game is sent with.
  shareTitle: N_('A game of DRAVIK'),
  // TRANSLATORS: a button beside a kept game below the playfield: download its recording (a
  // command).
  download: N_('Download'),
  noSettings: N_('There are no settings to download yet: they are written once a game enters '
                 + 'the table or a setting is changed.'),
  // Handed to the program, which shows them in the player's language as its own.
  tooLarge: (name, size) => `${name}: too large: ${size} bytes, at most ${kMaxRecordingBytes}`,
  unreadable: (name) => `${name}: cannot be read`,
};

// The longest recording, a day of play (docs/recording-format.md); a larger file is refused
// before it is read.
const kMaxRecordingBytes = 864084;

// The base64 of the longest recording, a day of play, with room to spare; longer is refused
// before it is decoded.
const kMaxLinkLength = 1200000;

const $ = (id) => document.getElementById(id);

export function toBase64Url(bytes) {
  let binary = '';
  for (const byte of bytes) binary += String.fromCharCode(byte);
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function fromBase64Url(value) {
  if (!/^[A-Za-z0-9_-]*$/.test(value) || value.length % 4 === 1) return null;
  const binary = atob(value.replace(/-/g, '+').replace(/_/g, '/'));
  return Uint8Array.from(binary, (c) => c.charCodeAt(0));
}

export function shareLink(bytes) {
  const here = new URL(location.href);
  here.hash = `watch=${toBase64Url(bytes)}`;
  return here.href;
}

// kind: 0 no link, 1 the game's bytes, 2 a line on why there is none.
export function takeWatchLink(kind) {
  const hash = location.hash;
  const set = (value) => { Module.HEAP32[kind >> 2] = value; };
  if (!hash.startsWith('#watch=')) {
    set(0);
    return 0;
  }
  const value = hash.slice('#watch='.length);
  if (value.length > kMaxLinkLength) {
    set(2);
    return bytesForProgram(encode(texts.tooLong));
  }
  const bytes = fromBase64Url(value);
  if (bytes === null || bytes.length === 0) {
    set(2);
    return bytesForProgram(encode(texts.damaged));
  }
  set(1);
  return bytesForProgram(bytes);
}

// In the hand, a kept game goes to the phone's share sheet as its recording's file, to be
// kept among the phone's files or sent on; where the browser cannot share such a file, and on
// a desktop, it is downloaded. A share the player cancels leaves the page as it was.
const inTheHand = matchMedia('(pointer: coarse)');
const kRecordingType = 'application/octet-stream';

function saveGame(name, bytes) {
  const file = inTheHand.matches && navigator.share && navigator.canShare
    ? new File([bytes], name, { type: kRecordingType }) : null;
  if (!file || !navigator.canShare({ files: [file] })) {
    download(name, bytes);
    return;
  }
  navigator.share({ files: [file], title: t(texts.shareTitle) }).catch((error) => {
    if (error?.name !== 'AbortError') download(name, bytes);
  });
}

function download(name, bytes) {
  const url = URL.createObjectURL(new Blob([bytes], { type: kRecordingType }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

export function refreshGames() {
  const list = $('games');
  if (!list || typeof FS === 'undefined') return;
  let names = [];
  try {
    names = FS.readdir(`${keptFolder}/replays`).filter((n) => n.endsWith('.dvr'));
  } catch (error) {
    names = [];
  }
  names.sort((a, b) => (a === 'last.dvr' ? -1 : b === 'last.dvr' ? 1 : b.localeCompare(a)));
  list.replaceChildren();
  for (const name of names) {
    const bytes = FS.readFile(`${keptFolder}/replays/${name}`);
    const row = document.createElement('li');
    const what = document.createElement('span');
    const score = /^game-\d+-(\d+)(?:-\d+)?\.dvr$/.exec(name);
    what.textContent = name === 'last.dvr' ? t(texts.lastGame)
                                           : filled(t(texts.tableEntry), score ? score[1] : '?');
    const share = document.createElement('button');
    share.type = 'button';
    share.textContent = t(texts.share);
    share.addEventListener('click', () => offerLink(shareLink(bytes)));
    const save = document.createElement('button');
    save.type = 'button';
    save.textContent = t(texts.download);
    save.addEventListener('click', () => saveGame(name, bytes));
    row.append(what, share, save);
    list.append(row);
  }
  $('no-games').hidden = names.length > 0;
}

// A phone shares a link through its own share sheet (the Web Share API); elsewhere the link
// is shown and copied. A share the player cancels leaves the page as it was.
function offerLink(link) {
  $('share-link').value = link;
  $('share').hidden = false;
  if (navigator.share && navigator.canShare?.({ url: link }) !== false) {
    navigator.share({ title: t(texts.shareTitle), url: link }).catch(() => {});
  } else if (navigator.clipboard) {
    navigator.clipboard.writeText(link).catch(() => {});
  }
}

function downloadSettings() {
  try {
    download('registry.reg', FS.readFile(`${keptFolder}/registry.reg`));
  } catch (error) {
    say(texts.noSettings);
  }
}

// The recording opened from a file, until the program takes it: { name, bytes } or
// { name, problem }.
let opened = null;

function openRecording(file, onOpened) {
  if (file.size > kMaxRecordingBytes) {
    opened = { name: file.name, problem: texts.tooLarge(file.name, file.size) };
    onOpened();
    return;
  }
  file.arrayBuffer().then((buffer) => {
    opened = { name: file.name, bytes: new Uint8Array(buffer) };
  }, () => {
    opened = { name: file.name, problem: texts.unreadable(file.name) };
  }).then(onOpened);
}

// The file's name and what is wrong with it go to the program in UTF-8, so that its box keeps
// every letter of the name.
const utf8 = new TextEncoder();

export function openedFileName() {
  return bytesForProgram(utf8.encode(opened ? opened.name : ''));
}

// kind: as for takeWatchLink.
export function takeOpenedFile(kind) {
  const file = opened;
  opened = null;
  Module.HEAP32[kind >> 2] = file === null ? 0 : file.bytes ? 1 : 2;
  if (file === null) return 0;
  return bytesForProgram(file.bytes ?? utf8.encode(file.problem));
}

// The buttons below the game that download the settings and open a recording; onOpened
// runs when a recording from a file waits to be watched.
export function setUpKeptGames(onOpened) {
  $('settings-download').addEventListener('click', downloadSettings);
  $('open-file').addEventListener('change', (event) => {
    const file = event.target.files[0];
    // The same file chosen again is a change too.
    event.target.value = '';
    if (file) openRecording(file, onOpened);
  });
}
