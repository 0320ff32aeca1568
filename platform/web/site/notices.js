// The lines below the game's window: the page's notices (each said once) and the verdict of a
// watched game.

const said = new Set();

export function say(message) {
  if (said.has(message)) return;
  said.add(message);
  const line = document.createElement('p');
  line.textContent = message;
  document.getElementById('notices').append(line);
}

export function showVerdict(value) {
  const verdict = document.getElementById('verdict');
  verdict.textContent = value;
  verdict.hidden = false;
}

export function hideVerdict() {
  document.getElementById('verdict').hidden = true;
}
