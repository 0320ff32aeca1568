// A phone's short vibration at a crash: an Options item of the page's own, off unless the
// player turns it on, shown only on a touch screen that can vibrate (a desktop browser may
// have the call but no motor). The program keeps the choice with its settings.
import { Kind, queue } from './program.js';
import { addPageItem } from './menubar.js';
import { NC_ } from './language.js';

const texts = {
  // TRANSLATORS: the page's Options menu, on a phone: a switch, checked while on, that makes the
  // phone vibrate when the ship hits a rock.
  item: NC_('Options menu', '&Vibrate at a Crash'),
};

const kCrashMilliseconds = 200;
let on = false;

export function showVibrationOption(stored) {
  on = stored;
  if (!navigator.vibrate || !matchMedia('(pointer: coarse)').matches) return;
  addPageItem(texts.item, on, (chosen) => {
    on = chosen;
    queue(Kind.vibration, chosen ? 1 : 0);
  });
}

export function vibrateAtCrash() {
  if (on && navigator.vibrate) navigator.vibrate(kCrashMilliseconds);
}
