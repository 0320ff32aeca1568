// New releases of the site. The service worker keeps the site for offline play; a new site
// that it finds waits beside the old one and takes over at the next start of the page,
// before the player has done anything, so that no game is ever cut short by it.
import { say } from './notices.js';
import { N_ } from './language.js';

const texts = {
  ready: N_('A new version of DRAVIK is ready: it starts the next time this page is opened or '
            + 'reloaded.'),
};

let playerActed = false;

function notePlayerActing() {
  for (const type of ['keydown', 'pointerdown']) {
    document.addEventListener(type, () => { playerActed = true; }, { capture: true, once: true });
  }
}

// The page starts again under the new site, unless the player was quicker.
function takeOver(waiting) {
  if (playerActed) {
    say(texts.ready);
    return;
  }
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (playerActed) say(texts.ready); else location.reload();
  }, { once: true });
  waiting.postMessage('take-over');
}

function sayWhenInstalled(registration) {
  registration.addEventListener('updatefound', () => {
    const worker = registration.installing;
    worker?.addEventListener('statechange', () => {
      if (worker.state === 'installed' && navigator.serviceWorker.controller) {
        say(texts.ready);
      }
    });
  });
}

export function keepSiteUpToDate() {
  if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
  notePlayerActing();
  navigator.serviceWorker.register('sw.js').then((registration) => {
    if (registration.waiting && navigator.serviceWorker.controller) {
      takeOver(registration.waiting);
    }
    sayWhenInstalled(registration);
  }).catch(() => {});
}
