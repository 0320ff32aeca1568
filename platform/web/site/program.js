// The page's side of the program: the queue of the player's input that the program takes in
// its own loop, the waits it sleeps in between, and the bytes that pass between the two: the
// program shows its texts in UTF-8, and takes back what the player typed in its own code page,
// Windows-1252, in which it keeps it.

export const Kind = { key: 1, char: 2, command: 3, focusLoss: 4, focusGain: 5, answer: 6, zoom: 7,
                      leaving: 8, vibration: 9, watchFile: 10, storedElsewhere: 11,
                      language: 12 };

const decoder = new TextDecoder('utf-8');
const codePage = new TextDecoder('windows-1252');
const byteOf = new Map();
for (let byte = 0; byte < 256; ++byte) {
  byteOf.set(codePage.decode(new Uint8Array([byte])), byte);
}

const events = [];
let wake = null;
let closed = false;

export function queue(kind, a = 0, b = 0) {
  if (closed) return;
  events.push([kind, a | 0, b | 0]);
  if (wake) {
    const resume = wake;
    wake = null;
    resume();
  }
}

export function eventsQueued() {
  return events.length > 0;
}

export function takeEvent(out) {
  if (!events.length) return 0;
  const [kind, a, b] = events.shift();
  Module.HEAP32[out >> 2] = a;
  Module.HEAP32[(out >> 2) + 1] = b;
  return kind;
}

// The program waits with a timeout only while its ticks matter (a game in play, an
// explosion, a game watched); at rest it waits for the next event alone.
let ticking = false;
let tickingChanged = () => {};

export function whenTickingChanges(changed) {
  tickingChanged = changed;
}

export function wait(milliseconds) {
  if ((milliseconds >= 0) !== ticking) {
    ticking = milliseconds >= 0;
    tickingChanged(ticking);
  }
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
      // The browser cuts a delay down to whole milliseconds, which would wake the program a
      // fraction early, only to wait again for the rest: rounded up, it wakes once a tick.
      timer = setTimeout(() => {
        wake = null;
        resolve();
      }, Math.ceil(milliseconds));
    }
  });
}

// The program has ended: what the player does from now on reaches it no more.
export function closeProgram() {
  closed = true;
}

export function programClosed() {
  return closed;
}

// A short text of plain ASCII (the score, every tick) is read without the decoder, which
// costs more than the text itself; UTF-8 is ASCII below 0x80.
export function text(pointer, length) {
  const bytes = Module.HEAPU8.subarray(pointer, pointer + length);
  if (length <= 32 && bytes.every((byte) => byte < 0x80)) {
    return String.fromCharCode.apply(null, bytes);
  }
  return decoder.decode(bytes);
}

export function encode(string) {
  return Uint8Array.from(Array.from(string), (c) => byteOf.get(c) ?? 0x3f);
}

// The program's byte for one typed character, '?' for one it cannot hold.
export function charByte(character) {
  return byteOf.get(character) ?? 0x3f;
}

// A malloc'd buffer for the program: four bytes of length, then the bytes.
export function bytesForProgram(bytes) {
  const pointer = Module._malloc(bytes.length + 4);
  new DataView(Module.HEAPU8.buffer).setUint32(pointer, bytes.length, true);
  Module.HEAPU8.set(bytes, pointer + 4);
  return pointer;
}
