// The lines below the game's window: the notices (each said once) and the verdict of a
// watched game. A notice keeps what it says, not its words: the page's own notices their
// messages and values, shown again in the page's language at each change of it, and the
// program's under its key, which the program says again in the new language.
import { filled, followLanguage, t } from './language.js';

const lines = new Map();  // key -> { line, words }

function show(key, words) {
  const known = lines.get(key);
  if (known) {
    known.words = words;
    known.line.textContent = words();
    return;
  }
  const line = document.createElement('p');
  line.textContent = words();
  lines.set(key, { line, words });
  document.getElementById('notices').append(line);
}

// One of the page's own notices: its message as marked (N_), with the values of its
// placeholders, each a value as it stands or { marked: english }, a marked text said in the
// language too; said once.
export function say(message, ...values) {
  const key = JSON.stringify(['page', message, ...values]);
  const shown = () => values.map((value) => (value?.marked ? t(value.marked) : value));
  if (!lines.has(key)) show(key, () => filled(t(message), ...shown()));
}

// One of the program's, as it says it in the language shown; said again under the same key,
// it takes the place of what was said before.
export function sayShown(key, text) {
  show(JSON.stringify(['program', key]), () => text);
}

followLanguage(() => {
  for (const known of lines.values()) known.line.textContent = known.words();
});

export function showVerdict(value) {
  const verdict = document.getElementById('verdict');
  verdict.textContent = value;
  verdict.hidden = false;
}

export function hideVerdict() {
  document.getElementById('verdict').hidden = true;
}
