// The page's sound: the program's cues and its music, in WebAudio with the lowest latency it
// offers. Until the first key, click or touch the browser holds the sound back: cues of that
// time are dropped, not played late in a burst, and music asked for then starts at the unlock.
// While nothing plays the context is suspended, which spares a phone's battery, and it is
// resumed for the next cue or the music.

const Context = window.AudioContext || window.webkitAudioContext;
const context = Context ? new Context({ latencyHint: 0 }) : null;
const waves = new Map();
const music = { buffer: null, loaded: false, playing: false, offset: 0, started: 0,
                source: null };
const cues = new Set();  // the cues still sounding
// A browser that lets the page sound from the start has a running context at once; it rests
// until the first cue or the music.
let unlocked = context?.state === 'running';
restWhenSilent();

function load(name, file) {
  if (!context) return Promise.resolve();
  return fetch(file).then((r) => r.arrayBuffer())
    .then((bytes) => context.decodeAudioData(bytes))
    .then((buffer) => waves.set(name.toLowerCase(), buffer))
    .catch(() => {});
}
for (const name of ['Boom.wav', 'Pop.wav', 'Swish.wav']) load(name, `sounds/${name}`);
load('music', 'sounds/dravik2.ogg');

export function unlockSound() {
  if (!context || unlocked) return;
  context.resume().then(() => {
    unlocked = true;
    if (music.playing && !music.source) startMusic();
    restWhenSilent();
  });
}

function awake() {
  return context.state === 'running' ? Promise.resolve() : context.resume();
}

function restWhenSilent() {
  if (unlocked && !cues.size && !music.source && context.state === 'running') context.suspend();
}

export function playWave(name) {
  const buffer = waves.get(name.toLowerCase());
  if (!unlocked || !buffer) return;
  const source = context.createBufferSource();
  source.buffer = buffer;
  source.connect(context.destination);
  source.onended = () => {
    cues.delete(source);
    restWhenSilent();
  };
  cues.add(source);
  awake().then(() => source.start());
}

function startMusic() {
  const buffer = waves.get('music');
  if (!unlocked || !buffer || music.offset >= buffer.duration) return;
  const source = context.createBufferSource();
  source.buffer = buffer;
  source.connect(context.destination);
  source.onended = () => {
    if (music.source === source) {
      music.source = null;
      music.offset = buffer.duration;  // once through, as in the window
      restWhenSilent();
    }
  };
  music.source = source;
  awake().then(() => {
    if (music.source !== source) return;  // stopped before the context woke
    source.start(0, music.offset);
    source.begun = true;
    music.started = context.currentTime - music.offset;
  });
}

function stopMusic() {
  if (music.source) {
    const source = music.source;
    music.source = null;
    // Not begun when the context had not woken yet: the music starts where it would have.
    if (source.begun) {
      music.offset = context.currentTime - music.started;
      source.stop();
    }
    restWhenSilent();
  }
}

export function commandMusic(verb) {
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

export function stopAllSound() {
  commandMusic('close');
}

// The context, for the page's tests.
export function audioContext() {
  return context;
}

export function soundUnlocked() {
  return unlocked;
}
